/*
 * Builds and applies the font that windows share. screenDpi reads the screen's vertical
 * resolution, windowFont makes a font of windowFontPixels(dpi) pixels in the first of kFontFaces,
 * textHeightOf measures that font in a window's context, and setChildrenFont gives it to the
 * window's controls.
 */
#include "win32/window_font.h"

#include <string>

#include "form/form_controls.h"
#include "win32/wide_text.h"

namespace geocalc::win32 {

int screenDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

HFONT windowFont(int dpi) {
    LOGFONTW font{};
    // A negative height sets the character height rather than the cell height.
    font.lfHeight = -windowFontPixels(dpi);
    font.lfCharSet = RUSSIAN_CHARSET;
    const std::wstring face = wideFromUtf8(kFontFaces.front());
    // The face name is cut to LF_FACESIZE characters, including its terminator.
    lstrcpynW(font.lfFaceName, face.c_str(), LF_FACESIZE);
    return CreateFontIndirectW(&font);
}

int textHeightOf(HWND window, HFONT font) {
    const HDC dc = GetDC(window);
    const HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return metrics.tmHeight;
}

// EnumChildWindows reaches descendants at every depth, not only direct children. WM_SETFONT does
// not hand over the font, so the caller must keep it alive while the controls use it.
void setChildrenFont(HWND window, HFONT font) {
    EnumChildWindows(
        window,
        [](HWND child, LPARAM chosen) {
            SendMessageW(child, WM_SETFONT, WPARAM(chosen), TRUE);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(font));
}

}  // namespace geocalc::win32
