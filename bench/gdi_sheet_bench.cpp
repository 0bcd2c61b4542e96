// The GDI sheet painter's pace (Windows, or Wine): every sheet of the
// 100,000-point drawing made (the description alone), made and written as
// SVG, and made and painted with GDI on a bitmap at 4 pixels a millimetre,
// side by side in one run; medians of three. Google Benchmark is not built
// for Windows here, hence the small harness.
#include <windows.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

#include "form/parcel_dialog.h"
#include "parcel/drawing/sheet_svg.h"
#include "wavy_lists.h"
#include "win32/sheet_painter.h"

namespace {

enum class Work { Description, Svg, Gdi };

double millisecondsFor(const geocalc::ParcelDrawing& drawing, Work work, HDC page) {
    const auto start = std::chrono::steady_clock::now();
    std::size_t made = 0;
    for (std::size_t k = 0; k < drawing.sheetCount(); ++k) {
        const geocalc::Sheet sheet = drawing.sheet(k);
        if (work == Work::Svg) made += geocalc::sheetSvg(sheet).size();
        if (work == Work::Gdi) geocalc::win32::paintSheet(page, sheet, 4);
        made += sheet.parts.size();
    }
    const std::chrono::duration<double, std::milli> taken =
        std::chrono::steady_clock::now() - start;
    if (made == 0) std::puts("nothing made");
    return taken.count();
}

double median(std::array<double, 3> runs) {
    std::sort(runs.begin(), runs.end());
    return runs[1];
}

// The drawings' face, from the font file beside the benchmark's sources'
// machine (Debian's fonts-dejavu-core, seen through Wine's Z: drive).
void addFonts() {
    for (const char* name : {"Z:\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSans.ttf",
                             "Z:\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSans-Bold.ttf"}) {
        std::ifstream file(name, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                      std::istreambuf_iterator<char>());
        if (bytes.empty() || !geocalc::win32::addSheetFont(bytes.data(), bytes.size()))
            std::printf("font %s not added: texts in a substitute face\n", name);
    }
}

}  // namespace

int main() {
    addFonts();
    const geocalc::ParcelDialog dialog(geocalc::wavyLists(100000));
    const geocalc::ParcelDrawing& drawing = dialog.drawing();
    const HDC screen = GetDC(nullptr);
    const HDC page = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, 297 * 4, 297 * 4);
    ReleaseDC(nullptr, screen);
    const HGDIOBJ old = SelectObject(page, bitmap);

    std::printf("%zu sheets\n", drawing.sheetCount());
    const std::array<const char*, 3> names = {"description", "svg", "gdi painter"};
    std::array<double, 3> medians{};
    for (std::size_t w = 0; w < names.size(); ++w) {
        std::array<double, 3> runs{};
        for (double& run : runs) run = millisecondsFor(drawing, Work(w), page);
        medians[w] = median(runs);
    }
    for (std::size_t w = 0; w < names.size(); ++w)
        std::printf("%-12s %9.1f ms  %6.2fx the svg writer\n", names[w], medians[w],
                    medians[w] / medians[1]);

    SelectObject(page, old);
    DeleteObject(bitmap);
    DeleteDC(page);
    return 0;
}
