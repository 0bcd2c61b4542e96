/*
 * Centres a window on its owner within the work area, disables the owner and pumps messages until
 * the caller's `closed` flag turns true. The flag is read only between messages, so it must be set
 * by a handler that runs inside this loop.
 */
#include "win32/modal_window.h"

#include <algorithm>

namespace geocalc::win32 {

void runModal(HWND window, HWND owner, const bool& closed, HWND firstFocus) {
    RECT ownerRect, outer;
    GetWindowRect(owner, &ownerRect);
    GetWindowRect(window, &outer);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int width = std::min(outer.right - outer.left, work.right - work.left);
    const int height = std::min(outer.bottom - outer.top, work.bottom - work.top);
    // The owner's centre minus half the width, clamped into the work area: an owner spanning
    // 100..900 and a width of 400 give 300. The width is capped at the work area's width above, so
    // the clamp's upper bound never falls below its lower one.
    const int left = std::clamp(int(ownerRect.left + ownerRect.right - width) / 2, int(work.left),
                                int(work.right) - width);
    const int top = std::clamp(int(ownerRect.top + ownerRect.bottom - height) / 2, int(work.top),
                               int(work.bottom) - height);
    SetWindowPos(window, nullptr, left, top, width, height, SWP_NOZORDER);
    EnableWindow(owner, FALSE);
    ShowWindow(window, SW_SHOWNORMAL);
    SetFocus(firstFocus);
    MSG message{};
    bool quit = false;
    while (!closed) {
        // GetMessageW returns 0 for WM_QUIT and -1 on failure, and either ends the loop; for
        // WM_QUIT, wParam holds the exit code passed on below.
        if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
            quit = true;
            break;
        }
        // IsDialogMessageW consumes Tab, Esc and Enter for the window's dialog navigation; every
        // other message is dispatched as usual.
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    EnableWindow(owner, TRUE);  // before the window goes, so that the owner is activated
    ShowWindow(window, SW_HIDE);
    SetActiveWindow(owner);
    if (quit) PostQuitMessage(int(message.wParam));
}

}  // namespace geocalc::win32
