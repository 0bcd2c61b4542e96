// A sheet written as SVG: its size in millimetres, one user unit a
// millimetre, so that it prints true to scale; each named part carries its
// name as the id of its element.
#pragma once

#include <string>

#include "parcel/documents/document_sink.h"
#include "parcel/drawing/sheet.h"

namespace geocalc {

// Handed to the sink in pieces: a first sheet that marks a million corners
// is never held whole as text.
void writeSheetSvg(const Sheet& sheet, const DocumentSink& sink);
std::string sheetSvg(const Sheet& sheet);

}  // namespace geocalc
