/*
 * Maps format names to ParcelFormat, writes one format's document through a sink, and names and
 * writes the files. The first sheet takes the given path, and sheet k+1 gets -k+1 before the
 * extension. writeParcelFiles writes every path as one set through writeFileSet. For a drawing in
 * sheets, it then removes the extra sheets left by an earlier, longer drawing at the same path.
 */
#include "parcel/parcel_formats.h"

#include <charconv>
#include <filesystem>

#include "charset/code_page.h"
#include "core/error.h"
#include "core/native_path.h"
#include "output/file_set.h"
#include "parcel/documents/parcel_documents.h"
#include "parcel/drawing/parcel_dxf.h"
#include "parcel/drawing/sheet_svg.h"

namespace geocalc {

std::optional<ParcelFormat> parcelFormatNamed(std::string_view name) {
    if (name == "text") return ParcelFormat::Text;
    if (name == "json") return ParcelFormat::Json;
    if (name == "csv") return ParcelFormat::Csv;
    if (name == "svg") return ParcelFormat::Svg;
    if (name == "dxf") return ParcelFormat::Dxf;
    return std::nullopt;
}

ParcelDocuments::ParcelDocuments(const Parcel& parcel, ParcelFormat format,
                                 const Handover& handover)
    : parcel_(parcel), format_(format), handover_(handover) {
    // drawing_ is built only for the two drawing formats, and write dereferences it only in those
    // cases.
    if (format == ParcelFormat::Svg || format == ParcelFormat::Dxf)
        drawing_.emplace(parcel, handover);
}

void ParcelDocuments::write(std::size_t k, const DocumentSink& sink) const {
    switch (format_) {
        case ParcelFormat::Text:
            writeParcelText(parcel_, handover_, sink);
            break;
        case ParcelFormat::Json:
            writeParcelJson(parcel_, handover_, sink);
            break;
        case ParcelFormat::Csv:
            writeParcelCsv(parcel_, handover_, sink);
            break;
        case ParcelFormat::Svg:
            // Only SVG uses k; every other format writes the same document whatever k is.
            writeSheetSvg(drawing_->sheet(k), sink);
            break;
        case ParcelFormat::Dxf:
            writeParcelDxf(parcel_, *drawing_, handover_, sink);
            break;
    }
}

std::string sheetFileName(const std::string& path, std::size_t k) {
    if (k == 0) return path;
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.rfind('.');
    // A dot counts as an extension only after the last slash and not as the name's first
    // character. So plan.svg at k = 1 gives plan-2.svg, while dir/.hidden gives dir/.hidden-2.
    const bool extended =
        dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    const std::string number = std::string("-").append(std::to_string(k + 1));
    return extended ? path.substr(0, dot) + number + path.substr(dot) : path + number;
}

namespace {

// Sheets of an earlier drawing at `path` beyond the `sheets` the new one
// has: files named as sheetFileName names them, and no others.
void removeOlderSheets(const std::string& path, std::size_t sheets) {
    namespace fs = std::filesystem;
    const fs::path folder = pathFromUtf8(path).parent_path();
    const std::string first = utf8FromPath(pathFromUtf8(sheetFileName(path, 1)).filename());
    // Marks where the sheet number starts in sheet 2's file name. Names sharing everything up to
    // and including the '-' are candidates.
    const std::size_t number = first.rfind("-2");  // where the sheet's number stands
    std::error_code error;
    fs::directory_iterator entries(folder.empty() ? fs::path(".") : folder, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const std::string name = utf8FromPath(entries->path().filename());
        if (name.size() <= number + 1 || name.compare(0, number + 1, first, 0, number + 1) != 0)
            continue;
        std::size_t sheet = 0;
        const char* digits = name.data() + number + 1;
        const auto [end, failed] = std::from_chars(digits, name.data() + name.size(), sheet);
        // Skips names with a leading zero, sheets the new drawing keeps, and names that differ
        // from the one sheetFileName would give, for example in their extension. With 2 new
        // sheets, an old plan-3.svg passes every test and is removed.
        if (failed != std::errc() || *digits == '0' || sheet <= sheets ||
            utf8FromPath(pathFromUtf8(sheetFileName(path, sheet - 1)).filename()) != name)
            continue;
        std::error_code removed;
        // fs::remove returns false without an error when the file is already gone, and that is not
        // a failure.
        if (!fs::remove(entries->path(), removed) && removed) {
            throw Error("Cannot remove '" + ansiFromUtf8(utf8FromPath(entries->path())) +
                        "', a sheet of the drawing written there before: " +
                        ansiFromUtf8(removed.message()));
        }
    }
}

}  // namespace

void writeParcelFiles(const ParcelDocuments& documents, const std::string& path, FileOps& ops) {
    std::vector<std::string> paths;
    for (std::size_t k = 0; k < documents.size(); ++k) paths.push_back(sheetFileName(path, k));
    // A drawing's sheets are one set: all are written before any is put in
    // place, and the set replaces an earlier one whole.
    writeFileSet(
        paths,
        [&](std::size_t k, ReplacingFile& file) {
            documents.write(k, [&file](std::string_view bytes) { file.write(bytes); });
        },
        ops);
    // Old extra sheets are removed only after the new set has been written.
    if (documents.inSheets()) removeOlderSheets(path, documents.size());
}

}  // namespace geocalc
