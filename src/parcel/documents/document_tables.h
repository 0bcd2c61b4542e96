// The parcel's two tables as the practice's forms have them: the catalogue
// of its points and the parts of its boundary, in the reader's language.
// The text, the CSV and the drawings each set them out their own way.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "parcel/documents/handover.h"
#include "parcel/figure/parcel.h"

namespace geocalc {

// A caption, the columns' headings and a row of texts (UTF-8) a point or a
// side; numbers stand right-aligned. The cells are kept one after another
// in a few large texts, so that a table of a million rows takes little
// more than its characters.
class DocumentTable {
public:
    DocumentTable(std::string tableCaption, std::vector<std::string> columnHeadings,
                  std::vector<bool> rightAlignedColumns);

    std::string caption;
    std::vector<std::string> heading;
    std::vector<bool> rightAligned;

    std::size_t rowCount() const { return cellSizes_.size() / heading.size(); }
    std::string_view cell(std::size_t row, std::size_t column) const;
    // A row's cells, one a column, into `cells`.
    void rowCells(std::size_t row, std::vector<std::string_view>& cells) const;
    // The next cell, row by row, from a text in the core's code page. Fails
    // for a cell of over 65,535 bytes (a table's texts are at most 254
    // characters).
    void addAnsiCell(std::string_view ansi);
    void reserveRows(std::size_t rows);

private:
    // The texts in pieces of about a megabyte, a row never split, so that
    // the text is never copied as it grows.
    std::vector<std::string> pieces_;
    std::vector<std::size_t> rowStarts_;    // the piece times kPieceStride, plus the offset
    std::vector<std::uint16_t> cellSizes_;  // bytes, row by row
    std::size_t pieceReserve_;              // bytes a new piece is made room for
};

// The two tables.
enum class ParcelTable { Catalogue, BoundaryParts };

// A table's rows made one at a time, their cells' texts in the core's code
// page (the tables hold them in UTF-8): for measuring the columns of a
// million rows without making the table.
class RowCells {
public:
    RowCells(const Parcel& parcel, const Handover& handover, ParcelTable table);
    // Row i's cells, one a column; valid until the next row is asked for.
    const std::vector<std::string>& of(std::size_t i);

private:
    const Parcel& parcel_;
    const Handover& handover_;
    const ParcelTable table_;
    const std::string mt_;
    const bool printed_;  // the coordinates as the catalogue prints them already
    std::vector<std::string> cells_;
};

// A point a row: its number (by which a crowded drawing labels it), its
// name, X and Y with the handover's decimals; then Mt where stated and the
// point's marking where the parcel has them.
DocumentTable catalogueTable(const Parcel& parcel, const Handover& handover);
// A side a row: the points it goes from and to, its length S with the
// handover's decimals, its direction angle.
DocumentTable boundaryPartsTable(const Parcel& parcel, const Handover& handover);
// A table's caption and headings, no rows: for a drawing, whose sheets
// make their rows from RowCells.
DocumentTable tableHead(const Parcel& parcel, const Handover& handover, ParcelTable table);

}  // namespace geocalc
