#include "parcel/documents/document_tables.h"

#include "charset/code_page.h"
#include "parcel/documents/document_lines.h"
#include "parcel/documents/document_words.h"
#include "parcel/documents/parcel_numbers.h"
#include "parcel/figure/printed_coordinate.h"

namespace geocalc {

DocumentTable::DocumentTable(std::string tableCaption, std::vector<std::string> columnHeadings,
                             std::vector<bool> rightAlignedColumns)
    : caption(std::move(tableCaption)),
      heading(std::move(columnHeadings)),
      rightAligned(std::move(rightAlignedColumns)) {}

std::string_view DocumentTable::cell(std::size_t row, std::size_t column) const {
    const std::size_t k = row * heading.size() + column;
    const std::size_t start = k == 0 ? 0 : cellEnds_[k - 1];
    return std::string_view(cells_).substr(start, cellEnds_[k] - start);
}

void DocumentTable::addAnsiCell(std::string_view ansi) {
    appendUtf8FromAnsi(cells_, ansi);
    cellEnds_.push_back(cells_.size());
}

DocumentTable catalogueTable(const Parcel& parcel, const Handover& handover) {
    const Language language = handover.language;
    DocumentTable table{std::string(word<"Catalogue of coordinates">(language)),
                        {"№", std::string(word<"Point">(language)),
                         std::string(word<"X, m">(language)), std::string(word<"Y, m">(language))},
                        {true, false, true, true}};
    const std::string mt = mtText(handover);
    if (handover.mt) {
        table.heading.emplace_back(
            word<"Mean square error of the point's position (Mt), m">(language));
        table.rightAligned.push_back(true);
    }
    if (handover.markings) {
        table.heading.emplace_back(word<"Description of the point's marking">(language));
        table.rightAligned.push_back(false);
    }
    table.reserveRows(parcel.points.size());
    for (std::size_t i = 0; i < parcel.points.size(); ++i) {
        const BoundaryPoint& p = parcel.points[i];
        table.addAnsiCell(std::to_string(i + 1));
        table.addAnsiCell(p.name);
        table.addAnsiCell(coordinateText(p.x, handover.decimals));
        table.addAnsiCell(coordinateText(p.y, handover.decimals));
        if (handover.mt) table.addAnsiCell(mt);
        if (handover.markings) table.addAnsiCell(p.marking);
    }
    return table;
}

DocumentTable boundaryPartsTable(const Parcel& parcel, const Handover& handover) {
    const Language language = handover.language;
    DocumentTable table{
        std::string(word<"Parts of the boundary">(language)),
        {std::string(word<"From point">(language)), std::string(word<"To point">(language)),
         std::string(word<"Horizontal distance (S), m">(language)),
         std::string(word<"Direction">(language))},
        {false, false, true, true}};
    const std::size_t n = parcel.points.size();
    table.reserveRows(n);
    for (std::size_t i = 0; i < n; ++i) {
        table.addAnsiCell(parcel.points[i].name);
        table.addAnsiCell(parcel.points[(i + 1) % n].name);
        table.addAnsiCell(decimalsText(parcel.sides[i].length, handover.decimals));
        table.addAnsiCell(parcel.sides[i].direction);
    }
    return table;
}

}  // namespace geocalc
