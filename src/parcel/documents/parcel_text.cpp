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
std::size_t characters(std::string_view utf8) {
    return std::size_t(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The caption, then the heading and the rows in columns two blanks apart.
void appendTable(std::string& out, const DocumentTable& table) {
    const std::size_t columns = table.heading.size(), rows = table.rowCount();
    std::vector<std::size_t> widths(columns);
    std::size_t multibyte = 0;  // the bytes beyond one a character
    for (std::size_t c = 0; c < columns; ++c) {
        widths[c] = characters(table.heading[c]);
        multibyte += table.heading[c].size() - widths[c];
    }
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t c = 0; c < columns; ++c) {
            const std::string_view cell = table.cell(r, c);
            const std::size_t shown = characters(cell);
            widths[c] = std::max(widths[c], shown);
            multibyte += cell.size() - shown;
        }
    }
    std::size_t lineBytes = columns;  // the blanks between the columns and the line's end
    for (const std::size_t width : widths) lineBytes += width + 1;
    out.reserve(out.size() + table.caption.size() + 1 + (rows + 1) * lineBytes + multibyte);
    auto append = [&](auto cellOf) {
        const std::size_t start = out.size();
        for (std::size_t c = 0; c < columns; ++c) {
            const std::string_view cell = cellOf(c);
            const std::size_t pad = widths[c] - characters(cell);
            if (c > 0) out += "  ";
            if (table.rightAligned[c]) out.append(pad, ' ');
            out += cell;
            if (!table.rightAligned[c]) out.append(pad, ' ');
        }
        const std::size_t end = out.find_last_not_of(' ');
        out.resize(end == std::string::npos || end < start ? start : end + 1);
        out += '\n';
    };
    out += table.caption;
    out += '\n';
    append([&](std::size_t c) { return std::string_view(table.heading[c]); });
    for (std::size_t r = 0; r < rows; ++r) append([&](std::size_t c) { return table.cell(r, c); });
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
