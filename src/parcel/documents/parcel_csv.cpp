// The parcel's tables for spreadsheets (RFC 4180), in the user's locale and
// language, each under its caption; its totals: the perimeter, the area
// and, with Mt, its permitted error and Mt, a label and a number each; then
// what the title block says (its lines, the surveyor, the date, the
// coordinate system) and any crossing's warning.
#include <vector>

#include "charset/code_page.h"
#include "numtext/format_settings.h"
#include "parcel/documents/document_lines.h"
#include "parcel/documents/document_tables.h"
#include "parcel/documents/document_words.h"
#include "parcel/documents/parcel_documents.h"
#include "parcel/documents/parcel_numbers.h"

namespace geocalc {

namespace {

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// Appends a field. One holding the field separator or the decimal separator
// is quoted: spreadsheets whose import splits at several separators at once
// (comma, semicolon and tab) keep a quoted field whole.
void appendField(std::string& out, std::string_view utf8, std::string_view quoteFor) {
    if (utf8.find_first_of(quoteFor) == std::string_view::npos) {
        out += utf8;
        return;
    }
    out += '"';
    for (const char c : utf8) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

void writeParcelCsv(const Parcel& parcel, const Handover& handover, const DocumentSink& sink) {
    // Where "," is the decimal separator, spreadsheets expect ";" between fields.
    const char separator = numberFormat().decimalSeparator;
    const char delimiter = separator == ',' ? ';' : ',';
    const std::string quoteFor = std::string("\"\r\n,;\t") + delimiter + separator;
    auto appendLine = [&](std::string& to, const auto& fields) {
        bool first = true;
        for (const std::string_view field : fields) {
            if (!first) to += delimiter;
            first = false;
            appendField(to, field, quoteFor);
        }
        to += "\r\n";
    };
    using Fields = std::initializer_list<std::string_view>;
    PieceWriter writer(sink);
    std::string& out = writer.text();
    out += kByteOrderMark;
    // One table at a time: a million rows' texts are not held twice over.
    for (const auto makeTable : {catalogueTable, boundaryPartsTable}) {
        const DocumentTable table = makeTable(parcel, handover);
        appendLine(out, Fields{table.caption});
        appendLine(out, table.heading);
        std::vector<std::string_view> row;
        for (std::size_t r = 0; r < table.rowCount(); ++r) {
            table.rowCells(r, row);
            appendLine(out, row);
            writer.mayHandOver();
        }
        out += "\r\n";
    }
    // The totals, a label and a number each.
    const Language language = handover.language;
    const std::string m(word<"m">(language)), squareMetres(word<"m²">(language));
    auto total = [&](std::string_view label, std::string_view unit, const std::string& number) {
        const std::string labelled = std::string(label) + ", " + std::string(unit);
        appendLine(out, Fields{labelled, utf8FromAnsi(number)});
    };
    total(word<"Perimeter">(language), m, decimalsText(parcel.perimeter, handover.decimals));
    total(word<"Area">(language), squareMetres, areaText(parcel.exactArea, areaDecimals(handover)));
    total(word<"Area">(language), word<"ha">(language),
          areaText(parcel.exactArea.hectares(), hectareDecimals(handover)));
    if (const auto error = permittedAreaError(parcel, handover)) {
        total(word<"Permitted error of the area">(language), squareMetres,
              decimalsText(*error, areaDecimals(handover)));
    }
    if (handover.mt) total("Mt", m, mtText(handover));
    // What the title block says, a label and a text each where it has one.
    std::string stated;
    for (const std::string& titleLine : handover.title) appendLine(stated, Fields{titleLine});
    if (!handover.surveyor.empty())
        appendLine(stated, Fields{word<"Surveyor">(language), handover.surveyor});
    if (!handover.date.empty())
        appendLine(stated, Fields{word<"Date">(language), documentDate(handover)});
    if (!handover.crs.empty())
        appendLine(stated, Fields{word<"Coordinate system">(language), handover.crs});
    if (parcel.crossing)
        appendLine(stated, Fields{utf8FromAnsi(crossingWarning(parcel, language))});
    if (!stated.empty()) out.append("\r\n").append(stated);
    writer.handOver();
}

std::string parcelCsv(const Parcel& parcel, const Handover& handover) {
    return wholeDocument([&](const DocumentSink& sink) { writeParcelCsv(parcel, handover, sink); });
}

}  // namespace geocalc
