// The import preview ("Импорт точек") as a native window: a view of the
// form's ImportPreview. The file's first rows in a list view under a box
// with each column's role, what was found, why the file cannot be read so,
// the encoding, and "Открыть" (Enter) and "Отмена" (Esc). Modal to the main
// window while it shows.
#pragma once

#include <windows.h>

#include <vector>

#include "form/import_preview.h"

namespace geocalc::win32 {

class ImportPreviewWindow {
public:
    static void registerClass(HINSTANCE instance);

    // Shows `preview` over `owner`, which takes no input meanwhile, until
    // the user answers: true to open the file as shown.
    static bool ask(HWND owner, ImportPreview& preview);

private:
    ImportPreviewWindow(HWND owner, ImportPreview& preview);
    ~ImportPreviewWindow();
    ImportPreviewWindow(const ImportPreviewWindow&) = delete;
    ImportPreviewWindow& operator=(const ImportPreviewWindow&) = delete;

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void makeControls();
    void placeControls();
    void showState();
    void command(int id, int notification);
    void answer(bool open);

    ImportPreview& preview_;
    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    int textHeight_ = 0;
    bool closed_ = false;
    bool opened_ = false;
    bool showing_ = false;  // the boxes are being set, not changed by the user
    HWND grid_ = nullptr;
    std::vector<HWND> roles_;
    HWND found_ = nullptr, failure_ = nullptr, encodingLabel_ = nullptr, encoding_ = nullptr;
    HWND open_ = nullptr, cancel_ = nullptr;
};

}  // namespace geocalc::win32
