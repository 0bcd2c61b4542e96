#include "parcel/documents/document_tables.h"

#include "charset/code_page.h"
#include "parcel/documents/document_lines.h"
#include "parcel/documents/document_words.h"
#include "parcel/documents/parcel_numbers.h"
#include "parcel/figure/printed_coordinate.h"

namespace geocalc {

DocumentTable catalogueTable(const Parcel& parcel, const Handover& handover) {
    const Language language = handover.language;
    DocumentTable table{std::string(word<"Catalogue of coordinates">(language)),
                        {"№", std::string(word<"Point">(language)),
                         std::string(word<"X, m">(language)), std::string(word<"Y, m">(language))},
                        {true, false, true, true},
                        {}};
    const std::string mt = utf8FromAnsi(mtText(handover));
    if (handover.mt) {
        table.heading.emplace_back(
            word<"Mean square error of the point's position (Mt), m">(language));
        table.rightAligned.push_back(true);
    }
    if (handover.markings) {
        table.heading.emplace_back(word<"Description of the point's marking">(language));
        table.rightAligned.push_back(false);
    }
    for (std::size_t i = 0; i < parcel.points.size(); ++i) {
        const BoundaryPoint& p = parcel.points[i];
        std::vector<std::string> row = {std::to_string(i + 1), utf8FromAnsi(p.name),
                                        utf8FromAnsi(coordinateText(p.x, handover.decimals)),
                                        utf8FromAnsi(coordinateText(p.y, handover.decimals))};
        if (handover.mt) row.push_back(mt);
        if (handover.markings) row.push_back(utf8FromAnsi(p.marking));
        table.rows.push_back(std::move(row));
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
        {false, false, true, true},
        {}};
    const std::size_t n = parcel.points.size();
    for (std::size_t i = 0; i < n; ++i) {
        table.rows.push_back({utf8FromAnsi(parcel.points[i].name),
                              utf8FromAnsi(parcel.points[(i + 1) % n].name),
                              utf8FromAnsi(decimalsText(parcel.sides[i].length, handover.decimals)),
                              utf8FromAnsi(parcel.sides[i].direction)});
    }
    return table;
}

}  // namespace geocalc
