// A drawing's sheet painted with GDI, on the screen and on the printer alike:
// a thin renderer of the sheet's description, its texts in DejaVu Sans, the
// face the layout measured, added to the program as a private font.
#pragma once

#include <windows.h>

#include <cstddef>
#include <initializer_list>

#include "parcel/drawing/sheet.h"

namespace geocalc::win32 {

// The face the sheets' texts are drawn in.
inline constexpr wchar_t kSheetFontFace[] = L"DejaVu Sans";
// Adds a face from a font file's bytes for this process alone; false where
// the system takes none from them.
bool addSheetFont(const void* bytes, std::size_t size);
// Adds the faces the executable carries as the resources `ids` (RCDATA);
// false where one is missing or not taken.
bool addSheetFonts(HINSTANCE instance, std::initializer_list<int> ids);

// Paints `sheet` with its top left corner at the device context's origin,
// a millimetre of the sheet `pixelsPerMillimetre` device pixels: on a
// printer at its resolution, the sheet at its true scale.
void paintSheet(HDC dc, const Sheet& sheet, double pixelsPerMillimetre);

}  // namespace geocalc::win32
