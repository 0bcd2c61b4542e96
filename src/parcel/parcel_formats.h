// A parcel's documents by the name of their format, as the command line and
// the window ask for them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "parcel/documents/handover.h"
#include "parcel/figure/parcel.h"

namespace geocalc {

enum class ParcelFormat { Text, Json, Csv, Svg, Dxf };

// "text", "json", "csv", "svg", "dxf"; nothing for another name.
std::optional<ParcelFormat> parcelFormatNamed(std::string_view name);

// The documents for people (text, CSV headings, the drawing, DXF texts) are
// in the handover's language; JSON is the same in every language and locale.
// One document, or for the drawing one a sheet.
std::vector<std::string> formatParcel(const Parcel& parcel, ParcelFormat format,
                                      const Handover& handover);

}  // namespace geocalc
