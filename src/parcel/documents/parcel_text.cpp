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
    // Counts bytes that are not of the form 10xxxxxx, so "м²" (four bytes) counts as two
    // characters, which is what the column widths need.
    return std::size_t(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The caption, then the heading and the rows in columns two blanks apart,
// each line made in place at its full width, then its blanks at the end
// taken off.
void appendTable(PieceWriter& writer, const DocumentTable& table) {
    const std::size_t columns = table.heading.size(), rows = table.rowCount();
    std::vector<std::string_view> cells(table.heading.begin(), table.heading.end());
    std::vector<std::size_t> widths(columns), shown(columns);
    // Widths are taken over the heading and every row before any line is written, so every line
    // pads to the same final widths.
    auto widen = [&] {
        for (std::size_t c = 0; c < columns; ++c)
            widths[c] = std::max(widths[c], characters(cells[c]));
    };
    widen();
    for (std::size_t r = 0; r < rows; ++r) {
        // rowCells overwrites the reused views in cells with row r's texts.
        table.rowCells(r, cells);
        widen();
    }
    std::string& out = writer.text();
    auto appendLine = [&] {
        // Bytes differ from shown characters where cells hold multibyte letters; for example, with
        // columns 5 and 3 wide, "м²" (4 bytes, 2 shown) and "12": 3 + (5 + 4 - 2) + (3 + 2 - 2) =
        // 13 bytes.
        std::size_t bytes = 2 * (columns - 1) + 1;  // the blanks between the columns, the end
        for (std::size_t c = 0; c < columns; ++c) {
            shown[c] = characters(cells[c]);
            bytes += widths[c] + cells[c].size() - shown[c];
        }
        const std::size_t start = out.size();
        // Filling with blanks leaves the gaps and the padding already written, so the loop below
        // only moves past them.
        out.resize(start + bytes, ' ');
        char* at = out.data() + start;
        for (std::size_t c = 0; c < columns; ++c) {
            const std::size_t pad = widths[c] - shown[c];
            if (c > 0) at += 2;
            // Right-aligned cells take their padding before the text, the others after it.
            if (table.rightAligned[c]) at += pad;
            std::copy(cells[c].begin(), cells[c].end(), at);
            at += cells[c].size();
            if (!table.rightAligned[c]) at += pad;
        }
        char* const first = out.data() + start;
        while (at > first && at[-1] == ' ') --at;
        *at = '\n';
        out.resize(std::size_t(at - out.data()) + 1);
        // Each finished line may go to the sink, so a long table is not held whole.
        writer.mayHandOver();
    };
    out += table.caption;
    out += '\n';
    cells.assign(table.heading.begin(), table.heading.end());
    appendLine();
    for (std::size_t r = 0; r < rows; ++r) {
        table.rowCells(r, cells);
        appendLine();
    }
}

}  // namespace

void writeParcelText(const Parcel& parcel, const Handover& handover, const DocumentSink& sink) {
    const Language language = handover.language;
    PieceWriter writer(sink);
    std::string& out = writer.text();
    for (const std::string& line : handover.title) out += line + "\n";
    if (!handover.crs.empty())
        out += std::string(word<"Coordinate system">(language)) + ": " + handover.crs + "\n";
    // Nothing has been handed over yet, so out holds just the title and coordinate system lines;
    // the blank line follows them only if there are any.
    if (!out.empty()) out += "\n";
    appendTable(writer, catalogueTable(parcel, handover));
    out += '\n';
    appendTable(writer, boundaryPartsTable(parcel, handover));
    out += word<"The perimeter is computed from the coordinates, not from the rounded lengths.">(
        language);
    out += "\n\n";
    out += perimeterLine(parcel, handover);
    out += '\n';
    out += areaLine(parcel, handover);
    out += '\n';
    if (handover.mt) out += mtLine(handover) + "\n";
    out += orientationLine(parcel, language) + "\n";
    // The warning comes in Windows-1251 and is converted, as the whole text is UTF-8.
    if (parcel.crossing) out += utf8FromAnsi(crossingWarning(parcel, language)) + "\n";
    // Hands over whatever the last mayHandOver left.
    writer.handOver();
}

std::string parcelText(const Parcel& parcel, const Handover& handover) {
    return wholeDocument(
        [&](const DocumentSink& sink) { writeParcelText(parcel, handover, sink); });
}

}  // namespace geocalc
