// Where the parts of a parcel's drawing go on its sheets: the figure with its
// labels, the catalogue (in blocks of rows side by side where one column of
// rows is too long) and the title block, all within the printable area.
//
// One sheet where it holds them all: A4 (portrait or landscape, the
// catalogue and the title block beside the figure, below it side by side, or
// below it one above the other) at the scale the figure alone would have on
// A4; else A3 at the largest scale it holds them all at. Where neither
// does, the first sheet is A4 with the figure at that scale, the title block
// and as many of the catalogue's rows as fit, and further A4 sheets carry
// the rest of the catalogue, each with a short title block.
#pragma once

#include <vector>

#include "parcel/drawing/drawing_geometry.h"

namespace geocalc {

struct DrawingParts {
    double figureEast = 0, figureNorth = 0;  // m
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

// The sheets, the first with the figure. A catalogue too wide for any
// sheet is left out: no sheet has catalogue blocks then.
std::vector<PageLayout> layOutSheets(const DrawingParts& parts);

}  // namespace geocalc
