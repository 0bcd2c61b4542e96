// The parcel for CAD: the drawing's sheets in the coordinate system's
// metres, ASCII DXF R12 in Windows-1251, which it declares, as CAD programs
// read it.
#pragma once

#include <string>

#include "parcel/documents/document_sink.h"
#include "parcel/documents/handover.h"
#include "parcel/drawing/parcel_drawing.h"
#include "parcel/figure/parcel.h"

namespace geocalc {

// The boundary and its corners at their exact coordinates, the texts the
// catalogue prints (CAD x = Y, east; CAD y = X, north), and everything else the drawing's sheets
// show — names, lengths, tables, title block, frame — where the sheets place them at their scale,
// further sheets to the right of the first. Written to `sink` in pieces as the sheets are painted,
// a few at once.
void writeParcelDxf(const Parcel& parcel, const ParcelDrawing& drawing, const Handover& handover,
                    const DocumentSink& sink);
// The same, whole.
std::string parcelDxf(const Parcel& parcel, const Handover& handover);

}  // namespace geocalc
