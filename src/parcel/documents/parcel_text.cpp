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
void appendTable(PieceWriter& writer, const DocumentTable& table) {
    const std::size_t columns = table.heading.size(), rows = table.rowCount();
    std::vector<std::size_t> widths(columns);
    for (std::size_t c = 0; c < columns; ++c) widths[c] = characters(table.heading[c]);
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t c = 0; c < columns; ++c)
            widths[c] = std::max(widths[c], characters(table.cell(r, c)));
    }
    std::string& out = writer.text();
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
        writer.mayHandOver();
    };
    out += table.caption;
    out += '\n';
    append([&](std::size_t c) { return std::string_view(table.heading[c]); });
    for (std::size_t r = 0; r < rows; ++r) append([&](std::size_t c) { return table.cell(r, c); });
}

}  // namespace

void writeParcelText(const Parcel& parcel, const Handover& handover, const DocumentSink& sink) {
    const Language language = handover.language;
    PieceWriter writer(sink);
    std::string& out = writer.text();
    for (const std::string& line : handover.title) out += line + "\n";
    if (!handover.crs.empty())
        out += std::string(word<"Coordinate system">(language)) + ": " + handover.crs + "\n";
    if (!out.empty()) out += "\n";
    appendTable(writer, catalogueTable(parcel, handover));
    out += '\n';
    appendTable(writer, boundaryPartsTable(parcel, handover));
    out += '\n';
    out += perimeterLine(parcel, handover);
    out += '\n';
    out += areaLine(parcel, handover);
    out += '\n';
    if (handover.mt) out += mtLine(handover) + "\n";
    out += orientationLine(parcel, language) + "\n";
    if (parcel.crossing) out += utf8FromAnsi(crossingWarning(parcel, language)) + "\n";
    writer.handOver();
}

std::string parcelText(const Parcel& parcel, const Handover& handover) {
    return wholeDocument(
        [&](const DocumentSink& sink) { writeParcelText(parcel, handover, sink); });
}

}  // namespace geocalc
