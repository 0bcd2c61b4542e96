// The sheet painted with GDI, under Wine: its texts in the face the layout
// measured, and the figure where the plan puts it.
#include "win32/sheet_painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "charset/code_page.h"
#include "core/native_path.h"
#include "form/parcel_dialog.h"
#include "listed_points.h"
#include "parcel/drawing/text_measure.h"

namespace geocalc::win32 {
namespace {

// The face's files as Debian installs them, through Wine's drive for "/".
std::vector<char> fontFile(const char* name) {
    // Under Wine, Z: maps "/", so this reads the font straight from the Linux tree; a missing file
    // leaves the stream failed and the vector empty, which SetUpTestSuite asserts against.
    std::ifstream in(std::string("Z:/usr/share/fonts/truetype/dejavu/") + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SheetPainterTest : public ::testing::Test {
protected:
    // Runs once before any test, so every CreateFontW below can resolve kSheetFontFace to the
    // added DejaVu files.
    static void SetUpTestSuite() {
        for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
            const std::vector<char> bytes = fontFile(name);
            ASSERT_FALSE(bytes.empty()) << name;
            ASSERT_TRUE(addSheetFont(bytes.data(), bytes.size())) << name;
        }
    }
    // Each test gets a fresh memory DC, deleted in TearDown.
    void SetUp() override { dc_ = CreateCompatibleDC(nullptr); }
    void TearDown() override { DeleteDC(dc_); }
    HDC dc_ = nullptr;
};

TEST_F(SheetPainterTest, TextsAreDrawnInTheFaceTheLayoutMeasured) {
    for (const bool bold : {false, true}) {
        // A negative height asks for an em, not a cell, of 1000 logical units; OUT_TT_ONLY_PRECIS
        // keeps GDI to TrueType faces.
        const HFONT font =
            CreateFontW(-1000, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                        DEFAULT_CHARSET, OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS,
                        ANTIALIASED_QUALITY, DEFAULT_PITCH, kSheetFontFace);
        const HGDIOBJ before = SelectObject(dc_, font);
        wchar_t face[LF_FACESIZE] = {};
        // GetTextFaceW reports the face GDI actually chose, so a silent fallback to another face
        // fails the next check.
        GetTextFaceW(dc_, LF_FACESIZE, face);
        EXPECT_EQ(std::wstring(face), kSheetFontFace);
        // Each byte from space to 0xFF goes through the ANSI code page to UTF-8, then to UTF-16,
        // so the layout and GDI measure the same character.
        for (int byte = 0x20; byte <= 0xFF; ++byte) {
            const std::string utf8 = utf8FromAnsi(std::string(1, char(byte)));
            const std::wstring wide = wideFromUtf8(utf8);
            SIZE size{};
            // A GDI extent of 550 units is 5.5 mm, and it may exceed the layout's 10 mm width by
            // at most 0.01 mm.
            GetTextExtentPoint32W(dc_, wide.c_str(), int(wide.size()), &size);
            // 1000 units are an em: at 10 mm a unit is a hundredth of a millimetre.
            EXPECT_LE(size.cx / 100.0, textWidth(utf8, 10, bold) + 0.01)
                << byte << (bold ? " bold" : "");
        }
        // The old font goes back into the DC before the new one is deleted.
        SelectObject(dc_, before);
        DeleteObject(font);
    }
}

// A 100 m square at 1:1000 painted at 10 pixels a millimetre: ink along
// its sides, none inside it.
TEST_F(SheetPainterTest, TheFigureIsPaintedWhereThePlanPutsIt) {
    // The coordinates differ by 100, so the square is 100 m a side, 100 mm on the page at 1:1000.
    const PointLists lists = listedPoints({{"1", "6000000", "500000"},
                                           {"2", "6000000", "500100"},
                                           {"3", "6000100", "500100"},
                                           {"4", "6000100", "500000"}});
    const ParcelDialog dialog(lists);
    const Sheet sheet = dialog.sheet();
    ASSERT_EQ(sheet.plan->scale, 1000);
    constexpr double kPixels = 10;
    const int width = int(sheet.width * kPixels), height = int(sheet.height * kPixels);
    BITMAPINFO info{};
    // The negative height makes the DIB top-down, so row 0 is the top, as dark indexes it; 32 bits
    // give one uint32 per pixel.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    const HGDIOBJ before = SelectObject(dc_, bitmap);
    paintSheet(dc_, sheet, kPixels);
    // Pending GDI drawing must reach the bits before they are read.
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    auto dark = [&](double x, double y) {
        const std::uint32_t p = pixels[std::lround(y * kPixels) * width + std::lround(x * kPixels)];
        // Dark means the mean of the three colour bytes is below 128.
        return ((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF)) / 3 < 128;
    };
    const PagePoint corner = sheet.plan->firstCorner;
    // The sides are probed at their midpoints, 50 mm along from firstCorner, with the square lying
    // toward larger x and smaller y.
    EXPECT_TRUE(dark(corner.x + 50, corner.y));
    EXPECT_TRUE(dark(corner.x + 100, corner.y - 50));
    EXPECT_TRUE(dark(corner.x + 50, corner.y - 100));
    // The centre and a point 20 mm outside must stay light.
    EXPECT_FALSE(dark(corner.x + 50, corner.y - 50));
    EXPECT_FALSE(dark(corner.x + 50, corner.y + 20));
    SelectObject(dc_, before);
    DeleteObject(bitmap);
}

}  // namespace
}  // namespace geocalc::win32
