// The parcel drawn at a standard scale, true to scale when printed: the
// figure with its point marks, names and side lengths, placed so that no two
// labels overlap; the catalogue; the title block; a north arrow and a scale
// bar; everything within the printable area. A catalogue the first sheet
// cannot hold goes on on further sheets (see layOutSheets).
#pragma once

#include <vector>

#include "parcel/handover.h"
#include "parcel/parcel.h"
#include "parcel/sheet.h"

namespace geocalc {

std::vector<Sheet> parcelDrawing(const Parcel& parcel, const Handover& handover);

}  // namespace geocalc
