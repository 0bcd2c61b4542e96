// The parcel dialog ("Участок") as a native window: a view of the form's
// ParcelDialog. The sheet shown fitted to its pane, the options with what
// each refuses beside it, the read-outs, and the buttons that save and print
// the documents. Modal to the main window while it shows.
#pragma once

#include <windows.h>

#include <array>

#include "form/parcel_dialog.h"

namespace geocalc::win32 {

class ParcelDialogWindow {
public:
    static void registerClass(HINSTANCE instance);

    // Shows `dialog` over `owner`, which takes no input meanwhile, until
    // the user closes it.
    static void show(HWND owner, ParcelDialog& dialog);

private:
    ParcelDialogWindow(HWND owner, ParcelDialog& dialog);
    ~ParcelDialogWindow();
    ParcelDialogWindow(const ParcelDialogWindow&) = delete;
    ParcelDialogWindow& operator=(const ParcelDialogWindow&) = delete;

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK viewProcedure(HWND view, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void makeControls();
    void placeControls();
    void showState();
    void paintView(HDC dc, const RECT& area);
    void command(int id, int notification);
    void optionEdited(std::size_t k);
    AskQuestion asker() const;
    void saveClick();
    void printClick();

    static constexpr std::size_t kOptionCount = ParcelDialog::kOptions.size();

    ParcelDialog& dialog_;
    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    int textHeight_ = 0;
    bool closed_ = false;
    bool showing_ = false;  // the fields' texts are being set, not typed
    HWND lastFocus_ = nullptr;
    Sheet sheet_;
    HWND view_ = nullptr;
    HWND previous_ = nullptr, next_ = nullptr, sheetLabel_ = nullptr;
    std::array<HWND, kOptionCount> labels_{}, fields_{}, refusals_{};
    HWND area_ = nullptr, perimeter_ = nullptr, orientation_ = nullptr, crossing_ = nullptr;
    HWND save_ = nullptr, print_ = nullptr, close_ = nullptr;
};

}  // namespace geocalc::win32
