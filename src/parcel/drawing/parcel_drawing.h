// The parcel drawn at a standard scale, true to scale when printed: the
// figure with its point marks, names and side lengths, placed so that no two
// labels overlap; the catalogue; the title block; a north arrow and a scale
// bar; everything within the printable area. A catalogue the first sheet
// cannot hold goes on on further sheets (see layOutSheets).
#pragma once

#include <string>
#include <vector>

#include "parcel/documents/handover.h"
#include "parcel/drawing/sheet.h"
#include "parcel/figure/parcel.h"

namespace geocalc {

std::vector<Sheet> parcelDrawing(const Parcel& parcel, const Handover& handover);
// The drawing's sheets, an SVG document each.
std::vector<std::string> parcelSvg(const Parcel& parcel, const Handover& handover);

}  // namespace geocalc
