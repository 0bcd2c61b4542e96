// The parcel for people: its title, its tables aligned, then its totals.
#include <algorithm>
#include <vector>

#include "charset/code_page.h"
#include "parcel/documents/document_lines.h"
#include "parcel/documents/document_tables.h"
#include "parcel/documents/document_words.h"
#include "parcel/documents/parcel_documents.h"

namespace geocalc {

namespace {

// Characters of well-formed UTF-8: the bytes that are no continuation bytes.
std::size_t characters(const std::string& utf8) {
    return std::size_t(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The caption, then the heading and the rows in columns two blanks apart.
void appendTable(std::string& out, const DocumentTable& table) {
    std::vector<std::size_t> widths(table.heading.size());
    auto widen = [&widths](const std::vector<std::string>& row) {
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], characters(row[c]));
    };
    widen(table.heading);
    for (const auto& row : table.rows) widen(row);
    std::size_t lineBytes = 0;  // about: a Cyrillic character takes two
    for (const std::size_t width : widths) lineBytes += 2 * width + 2;
    out.reserve(out.size() + table.caption.size() + (table.rows.size() + 2) * lineBytes);
    auto append = [&](const std::vector<std::string>& row) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            const std::size_t pad = widths[c] - characters(row[c]);
            if (c > 0) line += "  ";
            if (table.rightAligned[c]) line.append(pad, ' ');
            line += row[c];
            if (!table.rightAligned[c]) line.append(pad, ' ');
        }
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + "\n";
    };
    out += table.caption + "\n";
    append(table.heading);
    for (const auto& row : table.rows) append(row);
}

std::string_view orientationName(Orientation orientation, Language language) {
    switch (orientation) {
        case Orientation::Clockwise:
            return word<"clockwise">(language);
        case Orientation::CounterClockwise:
            return word<"counter-clockwise">(language);
        case Orientation::None:
            return word<"none (the figure has no area)">(language);
    }
    return {};
}

}  // namespace

std::string parcelText(const Parcel& parcel, const Handover& handover) {
    const Language language = handover.language;
    std::string out;
    for (const std::string& line : handover.title) out += line + "\n";
    if (!handover.crs.empty())
        out += std::string(word<"Coordinate system">(language)) + ": " + handover.crs + "\n";
    if (!out.empty()) out += "\n";
    appendTable(out, catalogueTable(parcel, handover));
    out += '\n';
    appendTable(out, boundaryPartsTable(parcel, handover));
    out += '\n';
    out += perimeterLine(parcel, handover);
    out += '\n';
    out += areaLine(parcel, handover);
    out += '\n';
    if (handover.mt) out += mtLine(handover) + "\n";
    out += std::string(word<"Orientation">(language)) + ": " +
           std::string(orientationName(parcel.orientation, language)) + "\n";
    if (parcel.crossing) out += utf8FromAnsi(crossingWarning(parcel, language)) + "\n";
    return out;
}

}  // namespace geocalc
