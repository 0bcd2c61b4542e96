// A sheet written as SVG: its size in millimetres, one user unit a
// millimetre, so that it prints true to scale; each named part carries its
// name as the id of its element.
#pragma once

#include <string>

#include "parcel/drawing/sheet.h"

namespace geocalc {

std::string sheetSvg(const Sheet& sheet);

}  // namespace geocalc
