/*
 * Stores parcel tables compactly and makes their rows. DocumentTable keeps cells back to back in
 * large string pieces, with one packed start per row and a 16-bit size per cell, so a cell is
 * found by summing the sizes before it in its row. Cells must be added row by row and column by
 * column. The heading must already have its final number of columns, since rows are counted by
 * dividing cells by columns. RowCells formats one row at a time in the core's code page, and
 * wholeTable feeds those rows through addAnsiCell, which converts them to UTF-8.
 */
#include "parcel/documents/document_tables.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "charset/code_page.h"
#include "core/error.h"
#include "parcel/documents/document_lines.h"
#include "parcel/documents/document_words.h"
#include "parcel/documents/parcel_numbers.h"
#include "parcel/figure/printed_coordinate.h"

namespace geocalc {

namespace {

constexpr std::size_t kPiece = std::size_t(1) << 20;  // bytes a piece is made for
// A new row starts a new piece where less than this is left.
constexpr std::size_t kRowRoom = std::size_t(1) << 16;
// A row's start as one number: its piece, then where in it.
constexpr std::size_t kPieceStride = std::size_t(1) << 32;
// Packing needs the piece index above bit 32: piece 2 at offset 300 is stored as 2 × 2^32 + 300,
// and division and remainder by kPieceStride recover 2 and 300.
static_assert(sizeof(std::size_t) >= 8, "a row's start holds its piece above 32 bits");

}  // namespace

DocumentTable::DocumentTable(std::string tableCaption, std::vector<std::string> columnHeadings,
                             std::vector<bool> rightAlignedColumns)
    : caption(std::move(tableCaption)),
      heading(std::move(columnHeadings)),
      rightAligned(std::move(rightAlignedColumns)),
      pieceReserve_(kPiece) {}

std::string_view DocumentTable::cell(std::size_t row, std::size_t column) const {
    const std::size_t first = row * heading.size();
    std::size_t start = rowStarts_[row] % kPieceStride;
    // Walks the row's earlier cells to turn the row's start into this cell's offset.
    for (std::size_t k = first; k < first + column; ++k) start += cellSizes_[k];
    return std::string_view(pieces_[rowStarts_[row] / kPieceStride])
        .substr(start, cellSizes_[first + column]);
}

void DocumentTable::rowCells(std::size_t row, std::vector<std::string_view>& cells) const {
    const std::string_view piece = pieces_[rowStarts_[row] / kPieceStride];
    std::size_t start = rowStarts_[row] % kPieceStride;
    // Resizing keeps the caller's vector and its room across rows, each view pointing into the
    // table's piece.
    cells.resize(heading.size());
    for (std::size_t c = 0, k = row * heading.size(); c < cells.size(); ++c, ++k) {
        cells[c] = piece.substr(start, cellSizes_[k]);
        start += cellSizes_[k];
    }
}

void DocumentTable::addAnsiCell(std::string_view ansi) {
    // A cell count that is a whole number of rows means this cell opens a new row. That is the
    // only point where a new piece may start, so a row never spans two pieces.
    if (cellSizes_.size() % heading.size() == 0) {
        // With less than 64 KiB left, a new piece begins. A piece holding 1,000,000 bytes reaches
        // 1,065,536 with the room added, which exceeds 1,048,576, so the row goes to a fresh
        // piece.
        if (pieces_.empty() || pieces_.back().size() + kRowRoom > kPiece) {
            pieces_.emplace_back().reserve(pieceReserve_);
        }
        rowStarts_.push_back((pieces_.size() - 1) * kPieceStride + pieces_.back().size());
    }
    std::string& piece = pieces_.back();
    const std::size_t start = piece.size();
    appendUtf8FromAnsi(piece, ansi);
    const std::size_t size = piece.size() - start;
    if (size > std::numeric_limits<std::uint16_t>::max()) {
        // Cutting the piece back drops the cell's bytes before the throw, so later offsets in the
        // piece are not shifted by a cell with no recorded size.
        piece.resize(start);
        throw Error("A text of " + std::to_string(size) + " bytes is too long for a table's cell");
    }
    cellSizes_.push_back(std::uint16_t(size));
}

void DocumentTable::reserveRows(std::size_t rows) {
    // A small parcel's rows need a few kilobytes, not a megabyte; a piece
    // may grow past its reserve.
    constexpr std::size_t kTypicalCell = 16;  // bytes
    // For 100 rows of 6 columns, this reserves 9,600 bytes for each new piece instead of a
    // megabyte. The reserve applies only to pieces made after the call.
    pieceReserve_ = std::min(kPiece, rows * heading.size() * kTypicalCell);
    rowStarts_.reserve(rows);
    cellSizes_.reserve(rows * heading.size());
}

// Mt's text is made once here and shared by every catalogue row. The parcel's own coordinate texts
// are used as they stand only when they were printed with the handover's decimals.
RowCells::RowCells(const Parcel& parcel, const Handover& handover, ParcelTable table)
    : parcel_(parcel),
      handover_(handover),
      table_(table),
      mt_(mtText(handover)),
      printed_(parcel.printedDecimals == handover.decimals) {}

const std::vector<std::string>& RowCells::of(std::size_t i) {
    // Each row has as many cells: their strings, and their room, are reused.
    std::size_t column = 0;
    auto next = [&]() -> std::string& {
        if (column == cells_.size()) cells_.emplace_back();
        return cells_[column++];
    };
    if (table_ == ParcelTable::Catalogue) {
        const BoundaryPoint& p = parcel_.points[i];
        char number[24];
        // to_chars writes the 1-based row number into the buffer, and ptr marks its end; 24 bytes
        // hold any std::size_t.
        next().assign(number, std::to_chars(number, number + sizeof number, i + 1).ptr);
        next() = p.name;
        next() = printed_ ? p.x : coordinateText(p.x, handover_.decimals);
        next() = printed_ ? p.y : coordinateText(p.y, handover_.decimals);
        // These two conditions match catalogueHead's, so a row has as many cells as the heading
        // has columns.
        if (handover_.mt) next() = mt_;
        if (!parcel_.markings.empty()) next() = parcel_.markings[i];
    } else {
        next() = parcel_.points[i].name;
        // The last side closes the boundary by wrapping back to point 0.
        next() = parcel_.points[(i + 1) % parcel_.points.size()].name;
        next() = decimalsText(parcel_.sides[i].length, handover_.decimals);
        next() = parcel_.sides[i].direction;
    }
    // Dropping extra strings keeps only this row's cells where an earlier row had more.
    cells_.resize(column);
    return cells_;
}

namespace {

DocumentTable catalogueHead(const Parcel& parcel, const Handover& handover) {
    const Language language = handover.language;
    DocumentTable table{std::string(word<"Catalogue of coordinates">(language)),
                        {"№", std::string(word<"Point">(language)),
                         std::string(word<"X, m">(language)), std::string(word<"Y, m">(language))},
                        {true, false, true, true}};
    if (handover.mt) {
        table.heading.emplace_back(
            word<"Mean square error of the point's position (Mt), m">(language));
        table.rightAligned.push_back(true);
    }
    if (!parcel.markings.empty()) {
        table.heading.emplace_back(word<"Description of the point's marking">(language));
        table.rightAligned.push_back(false);
    }
    return table;
}

DocumentTable boundaryPartsHead(const Handover& handover) {
    const Language language = handover.language;
    return DocumentTable{
        std::string(word<"Parts of the boundary">(language)),
        {std::string(word<"From point">(language)), std::string(word<"To point">(language)),
         std::string(word<"Horizontal distance (S), m">(language)),
         std::string(word<"Direction">(language))},
        {false, false, true, true}};
}

DocumentTable wholeTable(const Parcel& parcel, const Handover& handover, ParcelTable which) {
    DocumentTable table = tableHead(parcel, handover, which);
    RowCells cells(parcel, handover, which);
    // Reserving before the first cell lets the first piece take the smaller reserve for a small
    // parcel.
    table.reserveRows(parcel.points.size());
    for (std::size_t i = 0; i < parcel.points.size(); ++i) {
        for (const std::string& cell : cells.of(i)) table.addAnsiCell(cell);
    }
    return table;
}

}  // namespace

DocumentTable tableHead(const Parcel& parcel, const Handover& handover, ParcelTable table) {
    return table == ParcelTable::Catalogue ? catalogueHead(parcel, handover)
                                           : boundaryPartsHead(handover);
}

DocumentTable catalogueTable(const Parcel& parcel, const Handover& handover) {
    return wholeTable(parcel, handover, ParcelTable::Catalogue);
}

DocumentTable boundaryPartsTable(const Parcel& parcel, const Handover& handover) {
    return wholeTable(parcel, handover, ParcelTable::BoundaryParts);
}

}  // namespace geocalc
