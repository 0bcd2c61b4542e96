// The drawing's paper, scale and sheets as the layout chooses them, or as
// the surveyor asks for them.
#include "parcel/drawing/page_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace geocalc {
namespace {

using Paper = SheetChoice::Paper;

// A parcel's parts: the figure's extent and median side in metres, the
// catalogue's rows, and a usual title block (95 mm by `titleHeight`).
DrawingParts parts(double east, double north, double side, int rows, double titleHeight = 45) {
    // Only the extent, median side, row count and title height vary between cases; the other
    // members stay fixed, so each case differs from a plain plot only in what it names.
    return {east, north, side, 110, 2, rows, 95, titleHeight, 10};
}

// Sums up a layout by the first sheet's width and height in whole millimetres, its scale and the
// sheet count, e.g. "297x210 1:500 sheets 1"; the list must not be empty, and later sheets' paper
// goes unchecked.
std::string described(const std::vector<PageLayout>& sheets) {
    return std::to_string(int(sheets.front().width)) + "x" +
           std::to_string(int(sheets.front().height)) +
           " 1:" + std::to_string(int(sheets.front().scale)) + " sheets " +
           std::to_string(sheets.size());
}

TEST(PageLayoutTest, PaperAndScaleAsChosenOrAskedFor) {
    struct Case {
        const char* what;
        DrawingParts parts;
        SheetChoice choice;
        std::string sheets;
    };
    // An empty choice leaves paper and scale to the layout, which here gives a landscape A4
    // (297x210), while an A4 or A3 asked for comes out portrait; a 300-row catalogue at 1:2000
    // fills 5 sheets.
    const std::vector<Case> cases = {
        {"a 60 x 80 m plot: A4", parts(60, 80, 30, 8), {}, "297x210 1:500 sheets 1"},
        {"a 2 ha parcel of 20 corners: A4", parts(160, 160, 25, 20), {}, "297x210 1:2000 sheets 1"},
        {"a long catalogue goes on on further A4 sheets",
         parts(160, 160, 25, 300),
         {},
         "297x210 1:2000 sheets 5"},
        {"a figure too small to read on A4 goes to A3, larger",
         parts(250, 250, 4, 30),
         {},
         "420x297 1:1000 sheets 1"},
        {"unless A4 is asked for",
         parts(250, 250, 4, 30),
         {Paper::A4, {}},
         "210x297 1:2000 sheets 2"},
        {"A3 asked for", parts(60, 80, 30, 8), {Paper::A3, {}}, "297x420 1:500 sheets 1"},
        {"a scale asked for", parts(60, 80, 30, 8), {Paper::Auto, 1000}, "297x210 1:1000 sheets 1"},
        {"on A3", parts(60, 80, 30, 8), {Paper::A3, 2000}, "297x420 1:2000 sheets 1"},
        {"a tall title block keeps the scale where it fits beside the figure",
         parts(60, 80, 30, 8, 120),
         {},
         "297x210 1:500 sheets 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(described(layOutSheets(c.parts, c.choice)), c.sheets) << c.what;
}

// The 60 x 80 m plot fits at 1:500 at most, on A4 and on A3 alike, so 1:100 is refused on both
// with that scale named.
TEST(PageLayoutTest, AScaleTheFigureDoesNotFitIsRefused) {
    EXPECT_ERROR(layOutSheets(parts(60, 80, 30, 8), {Paper::Auto, 100}),
                 "At 1:100 the figure does not fit an A4 sheet: 1:500 is the largest scale it "
                 "fits at");
    EXPECT_ERROR(layOutSheets(parts(60, 80, 30, 8), {Paper::A3, 100}),
                 "At 1:100 the figure does not fit an A3 sheet: 1:500 is the largest scale it "
                 "fits at");
}

}  // namespace
}  // namespace geocalc
