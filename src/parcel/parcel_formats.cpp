#include "parcel/parcel_formats.h"

#include "core/parallel_work.h"
#include "output/named_file.h"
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
    const bool extended =
        dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    const std::string number = std::string("-").append(std::to_string(k + 1));
    return extended ? path.substr(0, dot) + number + path.substr(dot) : path + number;
}

void writeParcelFiles(const ParcelDocuments& documents, const std::string& path) {
    // A drawing's sheets are files of their own, written side by side.
    inParallel(documents.size(), [&](std::size_t k) {
        writeNamedFile(sheetFileName(path, k), [&](ReplacingFile& file) {
            documents.write(k, [&file](std::string_view bytes) { file.write(bytes); });
        });
    });
}

}  // namespace geocalc
