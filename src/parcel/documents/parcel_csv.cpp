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

// A field holding the field separator or the decimal separator is quoted:
// spreadsheets whose import splits at several separators at once (comma,
// semicolon and tab) keep a quoted field whole.
std::string field(std::string_view utf8, char delimiter, char decimalSeparator) {
    if (utf8.find_first_of(std::string("\"\r\n,;\t") + delimiter + decimalSeparator) ==
        std::string::npos) {
        return std::string(utf8);
    }
    std::string quoted = "\"";
    for (char c : utf8) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

}  // namespace

void writeParcelCsv(const Parcel& parcel, const Handover& handover, const DocumentSink& sink) {
    // Where "," is the decimal separator, spreadsheets expect ";" between fields.
    const char separator = numberFormat().decimalSeparator;
    const char delimiter = separator == ',' ? ';' : ',';
    auto line = [delimiter, separator](const std::vector<std::string_view>& fields) {
        std::string out;
        for (std::size_t k = 0; k < fields.size(); ++k) {
            if (k > 0) out += delimiter;
            out += field(fields[k], delimiter, separator);
        }
        return out + "\r\n";
    };
    PieceWriter writer(sink);
    std::string& out = writer.text();
    out += kByteOrderMark;
    // One table at a time: a million rows' texts are not held twice over.
    for (const auto makeTable : {catalogueTable, boundaryPartsTable}) {
        const DocumentTable table = makeTable(parcel, handover);
        out += line({table.caption});
        out += line(std::vector<std::string_view>(table.heading.begin(), table.heading.end()));
        std::vector<std::string_view> row(table.heading.size());
        for (std::size_t r = 0; r < table.rowCount(); ++r) {
            for (std::size_t c = 0; c < row.size(); ++c) row[c] = table.cell(r, c);
            out += line(row);
            writer.mayHandOver();
        }
        out += "\r\n";
    }
    // The totals, a label and a number each.
    const Language language = handover.language;
    const std::string m(word<"m">(language)), squareMetres(word<"m²">(language));
    auto total = [&](std::string_view label, std::string_view unit, const std::string& number) {
        const std::string labelled = std::string(label) + ", " + std::string(unit);
        const std::string utf8 = utf8FromAnsi(number);
        return line({labelled, utf8});
    };
    out += total(word<"Perimeter">(language), m, decimalsText(parcel.perimeter, handover.decimals));
    out += total(word<"Area">(language), squareMetres,
                 areaText(parcel.exactArea, areaDecimals(handover)));
    out += total(word<"Area">(language), word<"ha">(language),
                 areaText(parcel.exactArea.hectares(), hectareDecimals(handover)));
    if (const auto error = permittedAreaError(parcel, handover)) {
        out += total(word<"Permitted error of the area">(language), squareMetres,
                     decimalsText(*error, areaDecimals(handover)));
    }
    if (handover.mt) out += total("Mt", m, mtText(handover));
    // What the title block says, a label and a text each where it has one.
    auto labelled = [&](std::string_view label, const std::string& text) {
        return line({label, text});
    };
    std::string stated;
    for (const std::string& titleLine : handover.title) stated += line({titleLine});
    if (!handover.surveyor.empty())
        stated += labelled(word<"Surveyor">(language), handover.surveyor);
    if (!handover.date.empty()) stated += labelled(word<"Date">(language), documentDate(handover));
    if (!handover.crs.empty())
        stated += labelled(word<"Coordinate system">(language), handover.crs);
    if (parcel.crossing) {
        const std::string warning = utf8FromAnsi(crossingWarning(parcel, language));
        stated += line({warning});
    }
    if (!stated.empty()) out += "\r\n" + stated;
    writer.handOver();
}

std::string parcelCsv(const Parcel& parcel, const Handover& handover) {
    return wholeDocument([&](const DocumentSink& sink) { writeParcelCsv(parcel, handover, sink); });
}

}  // namespace geocalc
