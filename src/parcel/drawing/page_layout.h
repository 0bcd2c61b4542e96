// Where the parts of a parcel's drawing go on its sheets: the figure with its
// labels, the catalogue (in blocks of rows side by side where one column of
// rows is too long) and the title block, all within the printable area.
//
// The paper is A4 unless the surveyor asks for A3, or the figure would be
// too small to read on A4 (its sides' median shorter than kReadableSide on
// paper) and A3 draws it larger with everything on one sheet. The scale is
// the largest standard one at which the figure fits the paper with the
// title block (portrait or landscape; beside the figure or below it), or the
// one asked for: the title block never makes the figure smaller where it
// fits beside or below it. The catalogue takes the room left (beside the
// figure, below it beside the title block, or below it above the title
// block); where the sheet does not hold it all, further sheets of that paper
// carry the rest, each with a short title block.
#pragma once

#include <optional>
#include <vector>

#include "parcel/documents/handover.h"
#include "parcel/drawing/drawing_geometry.h"

namespace geocalc {

struct DrawingParts {
    double figureEast = 0, figureNorth = 0;  // m
    double medianSide = 0;                   // m
    double catalogueWidth = 0;               // mm, one block of rows
    double headingRows = 1;                  // the heading's height in rows
    int catalogueRows = 0;                   // data rows, without the heading
    double titleWidth = 0, titleHeight = 0;  // mm
    double shortTitleHeight = 0;             // mm, the further sheets' title block
};

struct PageLayout {
    double width = 0, height = 0;  // mm
    Box frame;
    double scale = 0;            // the denominator: 500 for 1:500
    Box figure;                  // the figure and its labels; empty on further sheets
    Box catalogue;               // the captions' row, then the blocks; empty when none here
    int catalogueBlocks = 0;     // 0: no catalogue on this sheet
    int rowsPerBlock = 0;        // data rows, each block with the heading above them
    int firstRow = 0, rows = 0;  // the catalogue's data rows on this sheet
    double catalogueRow = 0;     // mm: its rows' height, its texts in proportion
    Box title;
};

// Every sheet's frame: 20 mm from the left edge, room to bind the sheets,
// and 5 mm from the others; the parts keep 5 mm inside it.
inline constexpr double kBindingMargin = 20, kFrameMargin = 5, kInsideFrame = 5;  // mm
inline constexpr double kPartsGap = 5;      // mm between the parts, and between blocks of rows
inline constexpr double kCatalogueRow = 4;  // mm
inline constexpr double kCompactCatalogueRow = 3;  // mm, for catalogues too long for A3 otherwise
inline constexpr double kLabelRoom = 12;           // mm kept round the figure for its labels

inline constexpr double kReadableSide = 8;  // mm: a side that holds its length's label

// What the surveyor chose: the paper, and the scale (its denominator).
struct SheetChoice {
    using Paper = Handover::Paper;
    Paper paper = Paper::Auto;
    std::optional<double> scale;
};

// The sheets, the first with the figure. A catalogue too wide for any
// sheet is left out: no sheet has catalogue blocks then. Fails where the
// figure does not fit the paper at the scale asked for ("At 1:500 the
// figure does not fit an A4 sheet: 1:2000 is the largest scale it fits
// at"), or the title block leaves it no room there.
std::vector<PageLayout> layOutSheets(const DrawingParts& parts, const SheetChoice& choice = {});

}  // namespace geocalc
