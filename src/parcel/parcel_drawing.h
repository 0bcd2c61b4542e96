// The parcel drawn on a page at a standard scale, true to scale when
// printed: the figure with its point marks, names and side lengths, placed so
// that no two labels overlap; the catalogue; the title block; a north arrow
// and a scale bar; everything within the printable area.
#pragma once

#include "parcel/handover.h"
#include "parcel/parcel.h"
#include "parcel/sheet.h"

namespace geocalc {

Sheet parcelDrawing(const Parcel& parcel, const Handover& handover);

}  // namespace geocalc
