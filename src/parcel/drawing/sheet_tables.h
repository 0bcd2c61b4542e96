// The catalogue and the boundary's parts as a drawing's sheets show them:
// side by side, a point's row level with the side leaving it, each table
// under its caption with its headings wrapped in their columns. A block of
// rows goes on a sheet where its layout says (see PageLayout). The rows'
// texts are made as a sheet needs them, from the parcel, which must outlive
// the tables: a catalogue of a million rows is never held as text.
#pragma once

#include <array>
#include <vector>

#include "parcel/documents/document_tables.h"
#include "parcel/drawing/page_layout.h"
#include "parcel/drawing/sheet.h"

namespace geocalc {

class SheetTables {
public:
    SheetTables(const Parcel& parcel, const Handover& handover);

    // mm, a block of both tables at the layout's usual row height.
    double blockWidth() const { return blockWidth_; }
    // The heading's height in rows: its lines are smaller.
    double headingRows() const;
    int rows() const { return int(parcel_.points.size()); }

    // The layout's rows in its blocks, texts and rules in proportion to its
    // row height: the catalogue's part, then the boundary parts'.
    std::vector<SheetPart> on(const PageLayout& layout) const;

private:
    struct Measured {
        DocumentTable head;                                 // the caption and headings, no rows
        std::vector<double> widths;                         // mm, a column's
        std::vector<std::vector<std::string>> headingText;  // a column's lines
        double width = 0;
    };
    // The widest cell of each column of a table's rows from `first` up to
    // `last`, in mm.
    std::vector<double> widestCells(std::size_t table, std::size_t first, std::size_t last) const;
    // The columns' widths and headings' lines, the widest cells given.
    static void measure(Measured& m, const std::vector<double>& cellWidths);
    void addBlock(SheetPart& part, const PageLayout& layout, std::size_t table, RowCells& cells,
                  int block) const;

    const Parcel& parcel_;
    Handover handover_;
    std::array<Measured, 2> tables_;  // the catalogue, the parts of the boundary
    double blockWidth_ = 0;
    int headingLines_ = 1;
};

}  // namespace geocalc
