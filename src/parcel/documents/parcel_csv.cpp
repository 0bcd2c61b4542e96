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
std::string field(const std::string& utf8, char delimiter, char decimalSeparator) {
    if (utf8.find_first_of(std::string("\"\r\n,;\t") + delimiter + decimalSeparator) ==
        std::string::npos) {
        return utf8;
    }
    std::string quoted = "\"";
    for (char c : utf8) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

}  // namespace

std::string parcelCsv(const Parcel& parcel, const Handover& handover) {
    // Where "," is the decimal separator, spreadsheets expect ";" between fields.
    const char separator = numberFormat().decimalSeparator;
    const char delimiter = separator == ',' ? ';' : ',';
    auto line = [delimiter, separator](const std::vector<std::string>& fields) {
        std::string out;
        for (const std::string& f : fields) {
            if (&f != &fields.front()) out += delimiter;
            out += field(f, delimiter, separator);
        }
        return out + "\r\n";
    };
    std::string out = kByteOrderMark;
    for (const DocumentTable& table :
         {catalogueTable(parcel, handover), boundaryPartsTable(parcel, handover)}) {
        out += line({table.caption});
        out += line(table.heading);
        for (const auto& row : table.rows) out += line(row);
        out += "\r\n";
    }
    // The totals, a label and a number each.
    const Language language = handover.language;
    const std::string m(word<"m">(language)), squareMetres(word<"m²">(language));
    auto total = [&](std::string_view label, std::string_view unit, const std::string& number) {
        return line({std::string(label) + ", " + std::string(unit), utf8FromAnsi(number)});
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
        return line({std::string(label), text});
    };
    std::string stated;
    for (const std::string& titleLine : handover.title) stated += line({titleLine});
    if (!handover.surveyor.empty())
        stated += labelled(word<"Surveyor">(language), handover.surveyor);
    if (!handover.date.empty()) stated += labelled(word<"Date">(language), documentDate(handover));
    if (!handover.crs.empty())
        stated += labelled(word<"Coordinate system">(language), handover.crs);
    if (parcel.crossing) stated += line({utf8FromAnsi(crossingWarning(parcel, language))});
    if (!stated.empty()) out += "\r\n" + stated;
    return out;
}

}  // namespace geocalc
