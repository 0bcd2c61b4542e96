// A parcel written for its readers: people, programs, spreadsheets and CAD.
// Every format but DXF is UTF-8; DXF is in Windows-1251, which it declares,
// as CAD programs read it. (The drawing is in parcel/drawing.)
#pragma once

#include <string>

#include "parcel/documents/handover.h"
#include "parcel/figure/parcel.h"

namespace geocalc {

// The title lines and the coordinate system, the catalogue as an aligned
// table, then the perimeter, the area (± its permitted error), Mt, the
// orientation and any warning; numbers with the run's decimal separator.
std::string parcelText(const Parcel& parcel, const Handover& handover);
// {"points": [{"name", "x", "y", "direction", "length"}...], "perimeter",
// "area", "area_error", "orientation", "crossing", "title", "crs"}: the
// table's texts as strings, the measures as numbers unrounded, sides counted
// from 0; every key always there, null where it has nothing.
std::string parcelJson(const Parcel& parcel, const Handover& handover);
// The catalogue for spreadsheets: a byte-order mark, a header row, ";"
// between fields where the decimal separator is ",", else ","; then the
// perimeter, the area and its permitted error as rows of a label and a number.
std::string parcelCsv(const Parcel& parcel, const Handover& handover);
// ASCII DXF R12: the boundary, the points and their names, the catalogue and
// the totals, in metres with CAD x = Y (east) and CAD y = X (north).
std::string parcelDxf(const Parcel& parcel, const Handover& handover);

}  // namespace geocalc
