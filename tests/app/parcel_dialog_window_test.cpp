// The parcel dialog drawn with Qt: the sheet painted as its description
// says, printed at its true scale, and the options typed with real key
// events.
#include "app/parcel_dialog_window.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <variant>

#include "app/sheet_painter.h"
#include "charset/code_page.h"
#include "listed_points.h"
#include "parcel/drawing/text_measure.h"
#include "temp_folder.h"
#include "window_fixture.h"

namespace geocalc::app {
namespace {

using Option = ParcelDialog::Option;

// A 100 m square with Cyrillic names: at 1:1000 on the page, 100 mm a side.
PointLists square() {
    return listedPoints({{"\xD2\xEE\xF7\xEA\xE0 1", "6000000", "500000"},
                         {"\xD2\xEE\xF7\xEA\xE0 2", "6000000", "500100"},
                         {"\xD2\xEE\xF7\xEA\xE0 3", "6000100", "500100"},
                         {"\xD2\xEE\xF7\xEA\xE0 4", "6000100", "500000"}});
}

// The layout measures every text with its estimate of DejaVu Sans: the
// face the painter draws in is that face, and no character of the code
// page, nor any text of a sheet, comes out wider than its estimate.
TEST(SheetPainterTest, TextsAreDrawnInTheFaceTheLayoutMeasured) {
    EXPECT_EQ(sheetFontFamily(), "DejaVu Sans");
    for (const bool bold : {false, true}) {
        QFont font(sheetFontFamily());
        font.setPixelSize(1000);
        font.setBold(bold);
        const QFontMetricsF metrics(font);
        for (int byte = 0x20; byte <= 0xFF; ++byte) {
            const std::string utf8 = utf8FromAnsi(std::string(1, char(byte)));
            EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(utf8)) / 100,
                      textWidth(utf8, 10, bold))
                << utf8 << (bold ? " bold" : "");
        }
    }
    const ParcelDialog dialog(square());
    const ParcelDrawing drawing(dialog.parcel(), Handover{});
    int texts = 0;
    for (const SheetPart& part : drawing.sheet(0).parts) {
        for (const SheetShape& shape : part.shapes) {
            const auto* text = std::get_if<SheetText>(&shape);
            if (!text) continue;
            QFont font(sheetFontFamily());
            font.setPixelSize(int(std::lround(text->size * 100)));
            font.setBold(text->bold);
            const double drawn =
                QFontMetricsF(font).horizontalAdvance(QString::fromStdString(text->utf8)) / 100;
            EXPECT_LE(drawn, textWidth(text->utf8, text->size, text->bold)) << text->utf8;
            ++texts;
        }
    }
    EXPECT_GT(texts, 20);
}

// Painted at 10 pixels a millimetre: the boundary's sides where the plan
// puts them, ink along them and none inside the figure.
TEST(SheetPainterTest, TheFigureIsPaintedWhereThePlanPutsIt) {
    const ParcelDialog dialog(square());
    const Sheet sheet = dialog.sheet();
    ASSERT_TRUE(sheet.plan.has_value());
    EXPECT_EQ(sheet.plan->scale, 1000);
    constexpr double kPixels = 10;
    QImage image(int(sheet.width * kPixels), int(sheet.height * kPixels), QImage::Format_RGB32);
    QPainter painter(&image);
    paintSheet(painter, sheet, kPixels);
    painter.end();
    // The first corner is the south-west one; the sides run 100 mm east and
    // 100 mm north of it on the page.
    const PagePoint corner = sheet.plan->firstCorner;
    auto dark = [&](double x, double y) {
        return qGray(image.pixel(int(std::lround(x * kPixels)), int(std::lround(y * kPixels)))) <
               128;
    };
    EXPECT_TRUE(dark(corner.x + 50, corner.y));        // the south side
    EXPECT_TRUE(dark(corner.x + 100, corner.y - 50));  // the east side
    EXPECT_TRUE(dark(corner.x + 50, corner.y - 100));  // the north side
    EXPECT_FALSE(dark(corner.x + 50, corner.y - 50));  // inside
    EXPECT_FALSE(dark(corner.x + 50, corner.y + 20));  // beyond
}

// Printed to a PDF: a page a sheet on its paper, a side of 100 m at 1:1000
// 100 mm on the page, the catalogue's texts there as text.
TEST(SheetPainterTest, PrintsEverySheetAtItsTrueScale) {
    TempFolder folder;
    std::vector<std::array<std::string, 3>> points;
    for (int i = 0; i < 200; ++i) {
        const double angle = 2 * 3.141592653589793 * i / 200;
        points.push_back({"P" + std::to_string(i + 1),
                          std::to_string(6000000 + 300 * std::cos(angle)),
                          std::to_string(500000 + 300 * std::sin(angle))});
    }
    for (const auto& [lists, sheets] :
         {std::pair{square(), 1}, std::pair{listedPoints(points), 0}}) {
        const ParcelDialog dialog(lists);
        const std::string pdf = folder.file("sheets.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        printDrawing(printer, dialog.drawing());
        auto run = [](const std::string& command) {
            std::string out;
            FILE* pipe = popen(command.c_str(), "r");
            char buffer[4096];
            while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
            pclose(pipe);
            return out;
        };
        const std::string info = run("pdfinfo '" + pdf + "'");
        auto field = [&info](const std::string& name) {
            const std::size_t at = info.find(name + ":");
            if (at == std::string::npos) return std::string();
            const std::size_t start = info.find_first_not_of(' ', at + name.size() + 1);
            return info.substr(start, info.find('\n', start) - start);
        };
        const std::size_t count = sheets > 0 ? std::size_t(sheets) : dialog.sheetCount();
        EXPECT_EQ(field("Pages"), std::to_string(count));
        const Sheet first = dialog.drawing().sheet(0);
        // The page's size in points, 72 an inch.
        auto pdfPoints = [](double mm) { return std::to_string(int(std::lround(mm / 25.4 * 72))); };
        EXPECT_EQ(field("Page size"),
                  pdfPoints(first.width) + " x " + pdfPoints(first.height) + " pts (A" +
                      (std::max(first.width, first.height) > 300 ? "3" : "4") + ")");
        const std::string text = run("pdftotext -layout '" + pdf + "' -");
        EXPECT_NE(text.find(dialog.parcel().points[0].x), std::string::npos) << text;
        if (sheets == 1) {
            // The page rendered at 10 pixels a millimetre: the east side
            // stands 100 mm from the west one (±0.5 mm), as 1:1000 says.
            run("pdftoppm -r 254 -gray -png -singlefile '" + pdf + "' '" + folder.file("page") +
                "'");
            const QImage page(QString::fromStdString(folder.file("page.png")));
            ASSERT_FALSE(page.isNull());
            const PagePoint corner = first.plan->firstCorner;
            auto darkColumns = [&](double fromMm, double toMm) {
                int dark = 0;
                const int row = int(std::lround((corner.y - 50) * 10));
                for (int x = int(std::lround(fromMm * 10)); x <= int(std::lround(toMm * 10)); ++x)
                    dark += qGray(page.pixel(x, row)) < 128;
                return dark;
            };
            EXPECT_GT(darkColumns(corner.x - 0.5, corner.x + 0.5), 0);
            EXPECT_GT(darkColumns(corner.x + 99.5, corner.x + 100.5), 0);
            EXPECT_EQ(darkColumns(corner.x + 1, corner.x + 99), 0);
        }
    }
}

TEST(ParcelDialogWindowTest, OptionsAreTypedAndRefusedBesideTheirFields) {
    ParcelDialog dialog(square());
    ParcelDialogWindow window(dialog);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), "Участок");
    EXPECT_EQ(QApplication::focusWidget(), window.field(Option::Title));
    auto* title = qobject_cast<QPlainTextEdit*>(window.field(Option::Title));
    ASSERT_NE(title, nullptr);
    typeText(title, "Участок 5");
    QTest::keyClick(title, Qt::Key_Return);
    typeText(title, "ул. Мира, 1");
    QTest::keyClick(title, Qt::Key_Tab);  // goes on to the next field
    EXPECT_EQ(QApplication::focusWidget(), window.field(Option::Surveyor));
    EXPECT_EQ(window.state().handover().title,
              (std::vector<std::string>{"Участок 5", "ул. Мира, 1"}));

    auto* mt = qobject_cast<QLineEdit*>(window.field(Option::Mt));
    QTest::keyClicks(mt, "x");
    EXPECT_TRUE(window.refusalLabel(Option::Mt)->isVisible());
    EXPECT_EQ(window.refusalLabel(Option::Mt)->text().toStdString(),
              "--mt takes the points' mean square error in metres, from 0.01 to 5 (0.1)");
    EXPECT_FALSE(window.saveButton()->isEnabled());
    EXPECT_FALSE(window.printButton()->isEnabled());
    QTest::keyClick(mt, Qt::Key_Backspace);
    QTest::keyClicks(mt, "0.1");
    EXPECT_FALSE(window.refusalLabel(Option::Mt)->isVisible());
    EXPECT_TRUE(window.saveButton()->isEnabled());
    EXPECT_EQ(window.state().handover().mt, 0.1);

    auto* date = qobject_cast<QLineEdit*>(window.field(Option::Date));
    date->setFocus();
    QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(date, "2026-12-10");
    EXPECT_EQ(window.state().handover().date, "2026-12-10");
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace geocalc::app
