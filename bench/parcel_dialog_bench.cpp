// The parcel dialog's pace: opening on 10,000 points and laying the sheets
// out again as an option changes, and on 100,000 points the sheets'
// descriptions, the SVG written from them and the Qt painter drawing them,
// side by side.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <string>

#include "app/sheet_painter.h"
#include "form/parcel_dialog.h"
#include "parcel/drawing/sheet_svg.h"
#include "wavy_lists.h"

namespace {

using geocalc::ParcelDialog;
using geocalc::wavyLists;

void BM_DialogOpens_10k(benchmark::State& state) {
    const geocalc::PointLists lists = wavyLists(10000);
    for (auto _ : state) {
        const ParcelDialog dialog(lists);
        benchmark::DoNotOptimize(dialog.sheetCount());
    }
}

void BM_TitleTyped_10k(benchmark::State& state) {
    ParcelDialog dialog(wavyLists(10000));
    int typed = 0;
    for (auto _ : state) {
        dialog.setText(ParcelDialog::Option::Title, "Участок " + std::to_string(++typed));
        benchmark::DoNotOptimize(dialog.sheet().parts.size());
    }
}

// Every sheet of the 100,000-point drawing: made (0), made and written as
// SVG (1), made and painted by Qt at 4 pixels a millimetre (2).
void BM_Sheets_100k(benchmark::State& state) {
    static const ParcelDialog dialog(wavyLists(100000));
    const geocalc::ParcelDrawing& drawing = dialog.drawing();
    QImage page(int(297 * 4), int(297 * 4), QImage::Format_RGB32);
    for (auto _ : state) {
        std::size_t made = 0;
        for (std::size_t k = 0; k < drawing.sheetCount(); ++k) {
            const geocalc::Sheet sheet = drawing.sheet(k);
            if (state.range(0) == 1) {
                made += geocalc::sheetSvg(sheet).size();
            } else if (state.range(0) == 2) {
                QPainter painter(&page);
                geocalc::app::paintSheet(painter, sheet, 4);
            }
            made += sheet.parts.size();
        }
        benchmark::DoNotOptimize(made);
    }
    static const char* const kNames[] = {"description", "svg", "qt painter"};
    state.SetLabel(std::string(kNames[state.range(0)])
                       .append(", ")
                       .append(std::to_string(drawing.sheetCount()))
                       .append(" sheets"));
}

}  // namespace

BENCHMARK(BM_DialogOpens_10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleTyped_10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sheets_100k)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
