// The window font the program's windows share, and the measures taken of it.
#pragma once

#include <windows.h>

namespace geocalc::win32 {

// The resolution of the screen the program starts on.
int screenDpi();
// The form's window font for a screen of `dpi`.
HFONT windowFont(int dpi);
// The height of the font's text, as the designed places were scaled by.
int textHeightOf(HWND window, HFONT font);
// Every child control of `window` drawn in `font` from now on.
void setChildrenFont(HWND window, HFONT font);

}  // namespace geocalc::win32
