#include "parcel/drawing/page_layout.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <span>
#include <string>

#include "core/error.h"

namespace geocalc {

namespace {

struct Paper {
    double width, height;
};
constexpr Paper kA4Portrait{210, 297}, kA4Landscape{297, 210}, kA3Portrait{297, 420},
    kA3Landscape{420, 297};
constexpr double kSmallestFigure = 60;  // mm a figure's part is at least, its label room included
constexpr double kLargestScale = 100;
constexpr double kLastListedScale = 100000;
constexpr double kListedScales[] = {100, 200, 500, 1000, 2000, 5000, 10000, 25000, 50000, 100000};
constexpr double kFactorsBeyond[] = {2, 2.5, 2};  // 1:200000, 1:500000, 1:1000000, ...

double nextScale(double scale) {
    for (std::size_t i = 0; i + 1 < std::size(kListedScales); ++i) {
        if (kListedScales[i] == scale) return kListedScales[i + 1];
    }
    int step = 0;
    for (double s = kLastListedScale; s < scale; ++step) s *= kFactorsBeyond[step % 3];
    return scale * kFactorsBeyond[step % 3];
}

// The largest standard scale (1:100, 1:200, 1:500, 1:1000 ... 1:100000, then
// 1:200000, 1:500000, 1:1000000 and on) at which `east` × `north` metres fit
// `width` × `height` millimetres.
double fittingScale(double east, double north, double width, double height) {
    double scale = kLargestScale;
    while (east * kMillimetresPerMetre / scale > width ||
           north * kMillimetresPerMetre / scale > height) {
        scale = nextScale(scale);
    }
    return scale;
}

Box frameOf(const Paper& paper) {
    return {kBindingMargin, kFrameMargin, paper.width - kFrameMargin, paper.height - kFrameMargin};
}

// Where the parts go: inside the frame.
Box printableOf(const Paper& paper) {
    const Box frame = frameOf(paper);
    return {frame.left + kInsideFrame, frame.top + kInsideFrame, frame.right - kInsideFrame,
            frame.bottom - kInsideFrame};
}

bool figureFits(const DrawingParts& parts, const Box& figure, double scale) {
    const double paper = kMillimetresPerMetre / scale;
    return figure.width() >= kSmallestFigure && figure.height() >= kSmallestFigure &&
           parts.figureEast * paper + 2 * kLabelRoom <= figure.width() &&
           parts.figureNorth * paper + 2 * kLabelRoom <= figure.height();
}

int blocksFor(int rows, int rowsPerBlock) { return (rows + rowsPerBlock - 1) / rowsPerBlock; }

double blockWidth(const DrawingParts& parts, double row) {
    return parts.catalogueWidth * row / kCatalogueRow;
}

// Blocks side by side, with the gaps between them.
double blocksWidth(const DrawingParts& parts, double row, int blocks) {
    return blocks > 0 ? blocks * blockWidth(parts, row) + (blocks - 1) * kPartsGap : 0;
}

PageLayout sheetOf(const Paper& paper, double scale, double row, int rows) {
    PageLayout layout;
    layout.width = paper.width;
    layout.height = paper.height;
    layout.frame = frameOf(paper);
    layout.scale = scale;
    layout.catalogueRow = row;
    layout.rows = rows;
    return layout;
}

// The height of `rows` in blocks of `rowsPerBlock`, the caption and the
// heading above them.
double catalogueHeight(const DrawingParts& parts, int rows, int rowsPerBlock, double row) {
    return rows > 0 ? (std::min(rows, rowsPerBlock) + 1 + parts.headingRows) * row : 0;
}

// How many rows a block `height` mm tall holds below the caption and the heading.
int rowsWithin(const DrawingParts& parts, double height, double row) {
    return int(height / row - 1 - parts.headingRows);
}

// `rows` of the catalogue in blocks of `rowsPerBlock` from the top left
// corner `at`.
void placeCatalogue(PageLayout& layout, const DrawingParts& parts, PagePoint at, int rowsPerBlock) {
    if (layout.rows == 0) return;
    const double row = layout.catalogueRow;
    layout.rowsPerBlock = rowsPerBlock;
    layout.catalogueBlocks = blocksFor(layout.rows, rowsPerBlock);
    layout.catalogue = {at.x, at.y, at.x + blocksWidth(parts, row, layout.catalogueBlocks),
                        at.y + catalogueHeight(parts, layout.rows, rowsPerBlock, row)};
}

// The catalogue and the title block in a column right of the figure, one
// above the other.
std::optional<PageLayout> beside(const DrawingParts& parts, const Paper& paper, double scale,
                                 double row, int rows) {
    const Box printable = printableOf(paper);
    const int rowsPerBlock =
        rowsWithin(parts, printable.height() - parts.titleHeight - kPartsGap, row);
    if (rows > 0 && rowsPerBlock < 1) return std::nullopt;
    const int blocks = rows > 0 ? blocksFor(rows, rowsPerBlock) : 0;
    const double column = std::max(blocksWidth(parts, row, blocks), parts.titleWidth);
    PageLayout layout = sheetOf(paper, scale, row, rows);
    layout.figure = {printable.left, printable.top, printable.right - column - kPartsGap,
                     printable.bottom};
    placeCatalogue(layout, parts, {printable.right - column, printable.top}, rowsPerBlock);
    layout.title = {printable.right - parts.titleWidth, printable.bottom - parts.titleHeight,
                    printable.right, printable.bottom};
    if (!figureFits(parts, layout.figure, scale)) return std::nullopt;
    return layout;
}

// Below the figure: the catalogue and the title block side by side, or
// (`stacked`) the catalogue across the sheet and the title block under it.
std::optional<PageLayout> below(const DrawingParts& parts, const Paper& paper, double scale,
                                double row, int rows, bool stacked) {
    const Box printable = printableOf(paper);
    const double room =
        stacked ? printable.width() : printable.width() - parts.titleWidth - kPartsGap;
    const int blocks = int((room + kPartsGap) / (blockWidth(parts, row) + kPartsGap));
    if (rows > 0 && blocks < 1) return std::nullopt;
    const int rowsPerBlock = rows > 0 ? blocksFor(rows, blocks) : 0;
    const double catalogue = catalogueHeight(parts, rows, rowsPerBlock, row);
    const double strip = stacked ? catalogue + (rows > 0 ? kPartsGap : 0) + parts.titleHeight
                                 : std::max(catalogue, parts.titleHeight);
    PageLayout layout = sheetOf(paper, scale, row, rows);
    layout.figure = {printable.left, printable.top, printable.right,
                     printable.bottom - strip - kPartsGap};
    placeCatalogue(layout, parts, {printable.left, printable.bottom - strip}, rowsPerBlock);
    layout.title = {printable.right - parts.titleWidth, printable.bottom - parts.titleHeight,
                    printable.right, printable.bottom};
    if (!figureFits(parts, layout.figure, scale)) return std::nullopt;
    return layout;
}

// The layout of a paper size (either orientation, any arrangement) that
// draws the figure at `scale` with `rows` of the catalogue, the one leaving
// the figure the most room.
std::optional<PageLayout> layOutAt(const DrawingParts& parts, std::span<const Paper> papers,
                                   double scale, double row, int rows) {
    std::optional<PageLayout> best;
    auto consider = [&best](const std::optional<PageLayout>& layout) {
        if (layout && (!best || layout->figure.width() * layout->figure.height() >
                                    best->figure.width() * best->figure.height())) {
            best = layout;
        }
    };
    for (const Paper& paper : papers) {
        consider(beside(parts, paper, scale, row, rows));
        consider(below(parts, paper, scale, row, rows, false));
        consider(below(parts, paper, scale, row, rows, true));
    }
    return best;
}

// The largest scale at which the figure alone, with its label room, fits
// the printable area of either orientation of a paper size.
double largestScaleOn(const DrawingParts& parts, std::span<const Paper> papers) {
    double scale = std::numeric_limits<double>::infinity();
    for (const Paper& paper : papers) {
        const Box printable = printableOf(paper);
        scale = std::min(scale, fittingScale(parts.figureEast, parts.figureNorth,
                                             printable.width() - 2 * kLabelRoom,
                                             printable.height() - 2 * kLabelRoom));
    }
    return scale;
}

// A further sheet: as many of the catalogue's rows from `firstRow` as it
// holds, in blocks side by side, the short title block at the bottom right.
std::optional<PageLayout> continued(const DrawingParts& parts, const Paper& paper, double row,
                                    int firstRow, double scale) {
    const Box printable = printableOf(paper);
    const int rowsPerBlock =
        rowsWithin(parts, printable.height() - parts.shortTitleHeight - kPartsGap, row);
    const int blocks = int((printable.width() + kPartsGap) / (blockWidth(parts, row) + kPartsGap));
    if (rowsPerBlock < 1 || blocks < 1) return std::nullopt;
    PageLayout layout =
        sheetOf(paper, scale, row, std::min(parts.catalogueRows - firstRow, blocks * rowsPerBlock));
    layout.firstRow = firstRow;
    placeCatalogue(layout, parts, {printable.left, printable.top}, rowsPerBlock);
    layout.title = {printable.right - parts.titleWidth, printable.bottom - parts.shortTitleHeight,
                    printable.right, printable.bottom};
    return layout;
}

// The largest scale from `scale` on at which the figure fits a sheet of
// `papers` with the title block beside or below it; only `scale` where it
// is fixed. The catalogue's rows take the room left, and go on on further
// sheets: they never make the figure smaller.
std::optional<double> firstSheetScale(const DrawingParts& parts, std::span<const Paper> papers,
                                      double scale, bool fixed) {
    for (double s = scale; s <= scale * 1000; s = nextScale(s)) {
        if (layOutAt(parts, papers, s, kCatalogueRow, 0)) return s;
        if (fixed) break;
    }
    return std::nullopt;
}

// The first sheet of several at `scale`, with the most rows of the
// catalogue that fit beside the figure (fewer rows never leave less room).
PageLayout firstOfSeveral(const DrawingParts& parts, std::span<const Paper> papers, double scale) {
    std::optional<PageLayout> best = layOutAt(parts, papers, scale, kCatalogueRow, 0);
    int fits = 0, fails = parts.catalogueRows + 1;
    while (fails - fits > 1) {
        const int rows = fits + (fails - fits) / 2;
        if (auto layout = layOutAt(parts, papers, scale, kCatalogueRow, rows)) {
            fits = rows;
            best = layout;
        } else {
            fails = rows;
        }
    }
    return *best;
}

// The sheets on paper of one size: one where it holds the figure at its
// scale and the whole catalogue, else a first sheet with the figure and the
// catalogue going on on further sheets of the orientation holding more rows.
std::vector<PageLayout> sheetsOn(const DrawingParts& parts, std::span<const Paper> papers,
                                 double scale, const char* paperName, bool fixed) {
    const std::optional<double> first = firstSheetScale(parts, papers, scale, fixed);
    if (!first) {
        throw Error("The title block leaves the figure no room on an " + std::string(paperName) +
                    " sheet at 1:" + std::to_string(std::llround(scale)));
    }
    const int all = parts.catalogueRows;
    if (auto one = layOutAt(parts, papers, *first, kCatalogueRow, all)) return {*one};
    std::optional<Paper> further;
    int most = 0;
    for (const Paper& paper : papers) {
        const std::optional<PageLayout> sheet = continued(parts, paper, kCatalogueRow, 0, *first);
        if (sheet && sheet->rows > most) {
            further = paper;
            most = sheet->rows;
        }
    }
    DrawingParts alone = parts;
    if (!further) alone.catalogueRows = 0;
    std::vector<PageLayout> sheets{firstOfSeveral(alone, papers, *first)};
    if (!further) return sheets;
    for (int row = sheets.front().rows; row < all; row += sheets.back().rows)
        sheets.push_back(*continued(parts, *further, kCatalogueRow, row, *first));
    return sheets;
}

// The scale asked for, where the figure fits the paper at it.
double askedScale(const DrawingParts& parts, std::span<const Paper> papers, double asked,
                  const char* paperName) {
    const double largest = largestScaleOn(parts, papers);
    if (asked < largest) {
        throw Error("At 1:" + std::to_string(std::llround(asked)) + " the figure does not fit an " +
                    paperName + " sheet: 1:" + std::to_string(std::llround(largest)) +
                    " is the largest scale it fits at");
    }
    return asked;
}

}  // namespace

std::vector<PageLayout> layOutSheets(const DrawingParts& parts, const SheetChoice& choice) {
    static constexpr Paper kA4[] = {kA4Portrait, kA4Landscape}, kA3[] = {kA3Portrait, kA3Landscape};
    if (choice.paper == SheetChoice::Paper::A3) {
        const double scale =
            choice.scale ? askedScale(parts, kA3, *choice.scale, "A3") : largestScaleOn(parts, kA3);
        return sheetsOn(parts, kA3, scale, "A3", choice.scale.has_value());
    }
    const double scale =
        choice.scale ? askedScale(parts, kA4, *choice.scale, "A4") : largestScaleOn(parts, kA4);
    std::vector<PageLayout> onA4 = sheetsOn(parts, kA4, scale, "A4", choice.scale.has_value());
    if (choice.paper == SheetChoice::Paper::A4 || choice.scale || onA4.size() == 1) return onA4;
    // A3 only where A4 draws the figure too small to read (its sides shorter
    // than a length's label), and A3 draws it larger, all on one sheet.
    const double a4Side = parts.medianSide * kMillimetresPerMetre / onA4.front().scale;
    if (a4Side >= kReadableSide) return onA4;
    for (double s = largestScaleOn(parts, kA3); s < onA4.front().scale; s = nextScale(s)) {
        for (const double row : {kCatalogueRow, kCompactCatalogueRow}) {
            if (auto one = layOutAt(parts, kA3, s, row, parts.catalogueRows)) return {*one};
        }
    }
    return onA4;
}

}  // namespace geocalc
