// A drawing printed with the system's print dialog and GDI: a page a sheet,
// each on its paper (A4 or A3, turned as the sheet is), at its true scale
// from the paper's corner.
#pragma once

#include <windows.h>

#include "parcel/drawing/parcel_drawing.h"

namespace geocalc::win32 {

// Shows the print dialog modal to `owner`, then prints every sheet on the
// printer chosen; nothing when the user cancels. Fails with the printer's
// reason, naming the sheet it did not take.
void printDrawing(HWND owner, const ParcelDrawing& drawing);

}  // namespace geocalc::win32
