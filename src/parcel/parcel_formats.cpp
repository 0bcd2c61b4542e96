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
    switch (format) {
        case ParcelFormat::Text:
            return {parcelText(parcel, handover)};
        case ParcelFormat::Json:
            return {parcelJson(parcel, handover)};
        case ParcelFormat::Csv:
            return {parcelCsv(parcel, handover)};
        case ParcelFormat::Svg:
            return parcelSvg(parcel, handover);
        case ParcelFormat::Dxf:
            return {parcelDxf(parcel, handover)};
    }
    return {};
}

}  // namespace geocalc
