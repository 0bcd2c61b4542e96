// A window of the program's own shown modally over another, as a dialog is.
#pragma once

#include <windows.h>

namespace geocalc::win32 {

// Shows `window` centred on `owner` within the work area (no larger than
// it), `firstFocus` focused, with `owner` taking no input, and dispatches
// messages, dialog navigation included, until `closed` is set; `owner` is
// active again, with its focus back, afterwards. A WM_QUIT met on the way
// is posted again for the caller's loop.
void runModal(HWND window, HWND owner, const bool& closed, HWND firstFocus);

}  // namespace geocalc::win32
