#include "parcel/parcel_formats.h"

#include "parcel/documents/parcel_documents.h"
#include "parcel/drawing/parcel_drawing.h"
#include "parcel/drawing/parcel_dxf.h"

namespace geocalc {

std::optional<ParcelFormat> parcelFormatNamed(std::string_view name) {
    if (name == "text") return ParcelFormat::Text;
    if (name == "json") return ParcelFormat::Json;
    if (name == "csv") return ParcelFormat::Csv;
    if (name == "svg") return ParcelFormat::Svg;
    if (name == "dxf") return ParcelFormat::Dxf;
    return std::nullopt;
}

std::vector<std::string> formatParcel(const Parcel& parcel, ParcelFormat format,
                                      const Handover& handover) {
    if (format == ParcelFormat::Svg) return parcelSvg(parcel, handover);
    // One document, moved in: a list initializer would copy it.
    std::vector<std::string> documents(1);
    switch (format) {
        case ParcelFormat::Text:
            documents.front() = parcelText(parcel, handover);
            break;
        case ParcelFormat::Json:
            documents.front() = parcelJson(parcel, handover);
            break;
        case ParcelFormat::Csv:
            documents.front() = parcelCsv(parcel, handover);
            break;
        case ParcelFormat::Svg:
            break;
        case ParcelFormat::Dxf:
            documents.front() = parcelDxf(parcel, handover);
            break;
    }
    return documents;
}

}  // namespace geocalc
