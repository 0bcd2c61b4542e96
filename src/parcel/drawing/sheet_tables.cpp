/*
 * Lays out the catalogue and boundary-parts tables for a drawing's sheets. The constructor
 * measures both tables once. First the widest cells are gathered over all points in parallel. Then
 * measure() fixes each column's width and its heading's wrapped lines, and the block width and the
 * tallest heading follow from both tables. on() then draws each of a layout's blocks of each table
 * into that table's sheet part, scaling every size by the layout's row height over kCatalogueRow.
 */
#include "parcel/drawing/sheet_tables.h"

#include <algorithm>
#include <mutex>

#include "charset/code_page.h"
#include "parcel/drawing/text_measure.h"

namespace geocalc {

namespace {

constexpr double kTextSize = 2.5;      // mm at the usual row height
constexpr double kHeadingSize = 2;     // mm
constexpr double kHeadingLine = 0.75;  // of a row, a heading's line
constexpr double kPadding = 1;         // mm between a text and its cell's sides
constexpr double kHeadingCell = 24;    // mm a heading may widen its column to, wrapping beyond
constexpr double kTableGap = 5;        // mm between the two tables of a block
constexpr double kBaselineLift = 1.1;  // mm a text's baseline stands above its row's bottom
constexpr double kRule = 0.2;          // mm

// The widest space-separated word of a heading, in bold at heading size, so that no column is
// narrower than a word. Letting start reach size() also measures the last word, and an empty text
// gives 0.
double longestWord(std::string_view utf8) {
    double longest = 0;
    for (std::size_t start = 0; start <= utf8.size();) {
        std::size_t end = std::min(utf8.find(' ', start), utf8.size());
        longest = std::max(longest, textWidth(utf8.substr(start, end - start), kHeadingSize, true));
        start = end + 1;
    }
    return longest;
}

}  // namespace

std::vector<double> SheetTables::widestCells(std::size_t table, std::size_t first,
                                             std::size_t last) const {
    // Widths start at zero and only grow, so an empty row range gives zeros, which the caller's
    // max ignores.
    std::vector<double> widths(tables_[table].head.heading.size());
    // Row by row from the parcel: a million rows are never made a table.
    RowCells cells(parcel_, handover_, ParcelTable(table));
    for (std::size_t r = first; r < last; ++r) {
        // Cells stay in the code page and are measured in the regular face at text size, without
        // converting them.
        const std::vector<std::string>& row = cells.of(r);
        for (std::size_t c = 0; c < widths.size(); ++c)
            widths[c] = std::max(widths[c], ansiTextWidth(row[c], kTextSize));
    }
    return widths;
}

void SheetTables::measure(Measured& m, const std::vector<double>& cellWidths) {
    const std::vector<std::string>& heading = m.head.heading;
    for (std::size_t c = 0; c < heading.size(); ++c) {
        // A column holds its widest cell and its longest heading word, and lets a heading run on
        // one line only up to kHeadingCell. For example, a 40 mm heading over 10 mm cells gets a
        // 24 mm column and wraps.
        const double width =
            std::max({cellWidths[c], longestWord(heading[c]),
                      std::min(textWidth(heading[c], kHeadingSize, true), kHeadingCell)});
        // Padding goes into the stored width, but the heading wraps to the inner width, which
        // leaves kPadding on each side.
        m.widths.push_back(width + 2 * kPadding);
        m.headingText.push_back(wrapped(heading[c], width, kHeadingSize, true));
        m.width += m.widths.back();
    }
}

// The first heading line takes a whole row and each further line kHeadingLine of a row: three
// lines give 3 × 0.75 + 0.25 = 2.5 rows.
double SheetTables::headingRows() const { return headingLines_ * kHeadingLine + 1 - kHeadingLine; }

SheetTables::SheetTables(const Parcel& parcel, const Handover& handover)
    : parcel_(parcel),
      handover_(handover),
      tables_{Measured{tableHead(parcel, handover, ParcelTable::Catalogue), {}, {}, 0},
              Measured{tableHead(parcel, handover, ParcelTable::BoundaryParts), {}, {}, 0}} {
    for (std::size_t t = 0; t < tables_.size(); ++t) {
        // The widest cells, a few thousand rows a task.
        std::vector<double> cellWidths(tables_[t].head.heading.size());
        // Each task scans its own range without locking and takes the lock only to merge its
        // maxima.
        std::mutex widest;
        forPointsInParallel(parcel.points.size(), [&](std::size_t first, std::size_t last) {
            const std::vector<double> widths = widestCells(t, first, last);
            const std::lock_guard lock(widest);
            for (std::size_t c = 0; c < widths.size(); ++c)
                cellWidths[c] = std::max(cellWidths[c], widths[c]);
        });
        measure(tables_[t], cellWidths);
    }
    for (const Measured& table : tables_) {
        // The gap falls only between tables: widths of 80 and 60 mm give a block of 145 mm.
        blockWidth_ += table.width + (&table == &tables_.front() ? 0 : kTableGap);
        // The tallest heading over both tables sets one heading height that both tables share.
        for (const auto& lines : table.headingText)
            headingLines_ = std::max(headingLines_, int(lines.size()));
    }
}

void SheetTables::addBlock(SheetPart& part, const PageLayout& layout, std::size_t t,
                           RowCells& cells, int block) const {
    const Measured& table = tables_[t];
    // share scales every millimetre constant from the usual row height to this layout's.
    const double row = layout.catalogueRow, share = row / kCatalogueRow;
    const double padding = kPadding * share, size = kTextSize * share;
    const double baseline = row - kBaselineLift * share;
    // Blocks take consecutive runs of rowsPerBlock rows, and the last run is cut at the end of the
    // layout's rows.
    const int first = layout.firstRow + block * layout.rowsPerBlock;
    const int last = std::min(first + layout.rowsPerBlock, layout.firstRow + layout.rows);
    // The first row is kept for the caption, and the heading starts below it.
    const double top = layout.catalogue.top + row, headingBottom = top + headingRows() * row;
    const double bottom = headingBottom + (last - first) * row;
    // Each block starts a whole scaled block width plus kPartsGap right of the block before it,
    // and within the block a table follows the earlier tables and their gaps.
    double left = layout.catalogue.left + block * (blockWidth_ * share + kPartsGap);
    for (std::size_t before = 0; before < t; ++before)
        left += (tables_[before].width + kTableGap) * share;
    if (block == 0) {  // the caption once, over the first block
        part.add(
            SheetText{{left, layout.catalogue.top + baseline}, table.head.caption, size, true});
    }
    const double width = table.width * share;
    part.add(boxOutline({left, top, left + width, bottom}, kRule));
    part.add(SheetLine{{left, headingBottom}, {left + width, headingBottom}, kRule});
    std::vector<double> cellLefts{left};
    for (std::size_t c = 0; c < table.widths.size(); ++c) {
        const double cellLeft = cellLefts.back();
        // The outline already draws the outer sides, so separators go only between columns.
        if (c > 0) part.add(SheetLine{{cellLeft, top}, {cellLeft, bottom}, kRule});
        for (std::size_t k = 0; k < table.headingText[c].size(); ++k) {
            part.add(
                SheetText{{cellLeft + padding, top + double(k) * kHeadingLine * row + baseline},
                          table.headingText[c][k],
                          kHeadingSize * share,
                          true});
        }
        // cellLefts ends with one more entry than there are columns, so a right-aligned cell c
        // anchors at cellLefts[c + 1].
        cellLefts.push_back(cellLeft + table.widths[c] * share);
    }
    for (int r = first; r < last; ++r) {  // row by row, as they are read
        const double y = headingBottom + (r - first) * row + baseline;
        const std::vector<std::string>& rowCells = cells.of(std::size_t(r));
        for (std::size_t c = 0; c < table.widths.size(); ++c) {
            const bool right = table.head.rightAligned[c];
            std::string utf8;
            // Converted to UTF-8 here, one cell at a time, only for the rows that are drawn.
            appendUtf8FromAnsi(utf8, rowCells[c]);
            part.add(SheetText{{right ? cellLefts[c + 1] - padding : cellLefts[c] + padding, y},
                               std::move(utf8),
                               size,
                               false,
                               right ? Anchor::End : Anchor::Start});
        }
    }
}

std::vector<SheetPart> SheetTables::on(const PageLayout& layout) const {
    std::vector<SheetPart> parts = {{"catalogue", {}}, {"boundary-parts", {}}};
    for (std::size_t t = 0; t < tables_.size(); ++t) {
        // Each cell a text, each column its heading's lines and a rule, each
        // block its outline: room for them all, so the shapes are not moved.
        const std::size_t columns = tables_[t].widths.size();
        parts[t].shapes.reserve(std::size_t(layout.rows) * columns +
                                std::size_t(layout.catalogueBlocks) *
                                    (columns * (std::size_t(headingLines_) + 1) + 3));
        // One reader per table, which all its blocks use in order.
        RowCells cells(parcel_, handover_, ParcelTable(t));
        for (int block = 0; block < layout.catalogueBlocks; ++block)
            addBlock(parts[t], layout, t, cells, block);
    }
    return parts;
}

}  // namespace geocalc
