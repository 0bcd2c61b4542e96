/*
 * Builds a native window over a ParcelDialog model and shows it modally. The constructor creates
 * the window and its controls, fills them from the model with showState and sizes them with
 * placeControls; show then hands the window to runModal, and the destructor destroys it once
 * closed_ is set. Every edit, button press or sheet change goes from handle through command into
 * the model, and showState then copies the model's texts, enabled states and sheet back into the
 * controls. The sheet pane is a window of its own class, painted from that copied sheet.
 */
#include "win32/parcel_dialog_window.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "core/error.h"
#include "form/form_layout.h"
#include "win32/failure_box.h"
#include "win32/file_dialogs.h"
#include "win32/modal_window.h"
#include "win32/sheet_painter.h"
#include "win32/sheet_printer.h"
#include "win32/wide_text.h"
#include "win32/window_class.h"
#include "win32/window_font.h"

namespace geocalc::win32 {

namespace {

constexpr const wchar_t* kClassName = L"GeocalcParcelDialog";
constexpr const wchar_t* kViewClassName = L"GeocalcSheetView";

// Control ids: above IDOK and IDCANCEL, which dialog navigation sends; an
// option's field is kFirstField plus its index.
enum ControlIds : int { kPrevious = 100, kNext, kSave, kPrint, kClose, kFirstField = 200 };

// Designed sizes at the form's text height, scaled as the main window's.
constexpr int kMargin = 8, kGap = 4, kLabelWidth = 150, kFieldWidth = 260;
constexpr int kEditHeight = 21, kTitleHeight = 47, kRefusalHeight = 26, kLineHeight = 15;
constexpr int kButtonWidth = 100, kButtonHeight = 25, kPageButtonWidth = 40;
constexpr int kWidth = 1000, kHeight = 680;  // the first outer size
constexpr int kMinWidth = 640, kMinHeight = 560;
constexpr COLORREF kRed = RGB(255, 0, 0);

std::wstring wide(std::string_view utf8) { return wideFromUtf8(std::string(utf8)); }

// The buffer is one longer than the text for the terminating null; GetWindowTextW returns the
// count copied without it, so the resize trims the null off, and an empty control gives an empty
// string.
std::string textOf(HWND control) {
    std::wstring text(std::size_t(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(control, text.data(), int(text.size()))));
    return utf8FromWide(text);
}

// The option fields: Tab and Esc are the dialog's, also in the multi-line
// title (where Enter starts a new line); Ctrl+A selects the whole text.
LRESULT CALLBACK fieldProcedure(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR) {
    // lParam points to the message the dialog manager is asking about. Clearing the want-flags for
    // Tab and Esc stops the edit, especially the ES_WANTRETURN title that wants every key, from
    // swallowing them, so IsDialogMessageW in runModal can move the focus or close.
    if (message == WM_GETDLGCODE && lParam) {
        const auto* pending = reinterpret_cast<const MSG*>(lParam);
        LRESULT code = DefSubclassProc(field, message, wParam, lParam);
        if (pending->message == WM_KEYDOWN &&
            (pending->wParam == VK_TAB || pending->wParam == VK_ESCAPE))
            code &= ~(DLGC_WANTALLKEYS | DLGC_WANTMESSAGE | DLGC_WANTTAB);
        return code;
    }
    // Ctrl+A arrives as character code 1; it is consumed here so it never reaches the edit's own
    // handling.
    if (message == WM_CHAR && wParam == 1) {  // Ctrl+A
        SendMessageW(field, EM_SETSEL, 0, -1);
        return 0;
    }
    return DefSubclassProc(field, message, wParam, lParam);
}

}  // namespace

void ParcelDialogWindow::registerClass(HINSTANCE instance) {
    registerWindowClass(instance,
                        {kClassName, procedure, 0, GetSysColorBrush(COLOR_BTNFACE), true});
    // CS_HREDRAW and CS_VREDRAW repaint the whole sheet pane on every resize, since the fit
    // depends on both sides.
    registerWindowClass(instance, {kViewClassName, viewProcedure, CS_HREDRAW | CS_VREDRAW});
}

// The window lives only for the modal run; its destructor destroys it once runModal returns. The
// first option field gets the focus.
void ParcelDialogWindow::show(HWND owner, ParcelDialog& dialog) {
    ParcelDialogWindow window(owner, dialog);
    runModal(window.window_, owner, window.closed_, window.fields_.front());
}

ParcelDialogWindow::ParcelDialogWindow(HWND owner, ParcelDialog& dialog) : dialog_(dialog) {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE));
    const int dpi = screenDpi();
    // `this` goes as the creation parameter that procedure passes to windowOwner. Until this call
    // returns, window_ is null, so procedure sends the creation messages straight to
    // DefWindowProcW.
    window_ = CreateWindowExW(
        WS_EX_CONTROLPARENT | WS_EX_DLGMODALFRAME, kClassName, wide(ParcelDialog::kCaption).c_str(),
        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CLIPCHILDREN,
        CW_USEDEFAULT, CW_USEDEFAULT, layout::outerAtDpi(kWidth, dpi),
        layout::outerAtDpi(kHeight, dpi), owner, nullptr, instance, this);
    if (!window_) throw Error("Cannot create the parcel dialog");
    font_ = windowFont(dpi);
    // textHeight_ drives every scaled size; WM_GETMINMAXINFO ignores messages until it is set.
    textHeight_ = textHeightOf(window_, font_);
    // Order matters: the controls must exist before showState fills them and placeControls sizes
    // them. WM_SIZE sent before makeControls finishes is skipped because view_ is still null.
    makeControls();
    showState();
    placeControls();
}

ParcelDialogWindow::~ParcelDialogWindow() {
    if (window_) DestroyWindow(window_);
    if (font_) DeleteObject(font_);
}

void ParcelDialogWindow::makeControls() {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE));
    auto make = [&](const wchar_t* kind, std::string_view utf8, DWORD style, int id = 0,
                    DWORD extendedStyle = 0) {
        HWND made = CreateWindowExW(extendedStyle, kind, wide(utf8).c_str(),
                                    WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, window_,
                                    reinterpret_cast<HMENU>(INT_PTR(id)), instance, nullptr);
        // WM_SETFONT with FALSE sets the font without a redraw; placeControls invalidates the
        // whole window afterwards.
        SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        return made;
    };
    // In the tab order: the options first, then the buttons, then the pages.
    showing_ = true;
    for (std::size_t k = 0; k < kOptionCount; ++k) {
        const ParcelDialog::OptionField& option = ParcelDialog::kOptions[k];
        labels_[k] = make(L"STATIC", option.label, SS_LEFT);
        const DWORD lines = option.multiLine
                                ? ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL
                                : ES_AUTOHSCROLL;
        // The control id kFirstField + k lets command map a field's EN_CHANGE back to its index,
        // so the third field, id 202, maps to k = 2.
        fields_[k] = make(L"EDIT", dialog_.text(option.option), WS_TABSTOP | lines,
                          kFirstField + int(k), WS_EX_CLIENTEDGE);
        SetWindowSubclass(fields_[k], fieldProcedure, 0, 0);
        refusals_[k] = make(L"STATIC", "", SS_LEFT);
    }
    // From here on, EN_CHANGE from a field reaches the model through optionEdited.
    showing_ = false;
    area_ = make(L"STATIC", "", SS_LEFT);
    perimeter_ = make(L"STATIC", "", SS_LEFT);
    orientation_ = make(L"STATIC", "", SS_LEFT);
    crossing_ = make(L"STATIC", "", SS_LEFT);
    save_ = make(L"BUTTON", ParcelDialog::kSaveCaption, WS_TABSTOP | BS_PUSHBUTTON, kSave);
    print_ = make(L"BUTTON", ParcelDialog::kPrintCaption, WS_TABSTOP | BS_PUSHBUTTON, kPrint);
    close_ = make(L"BUTTON", ParcelDialog::kCloseCaption, WS_TABSTOP | BS_PUSHBUTTON, kClose);
    previous_ =
        make(L"BUTTON", ParcelDialog::kPreviousSheetCaption, WS_TABSTOP | BS_PUSHBUTTON, kPrevious);
    sheetLabel_ = make(L"STATIC", "", SS_CENTER);
    next_ = make(L"BUTTON", ParcelDialog::kNextSheetCaption, WS_TABSTOP | BS_PUSHBUTTON, kNext);
    // The view is given `this` as its creation parameter too, so viewProcedure can find the
    // object. It is created last, which makes a non-null view_ mean all the controls exist.
    view_ = CreateWindowExW(WS_EX_CLIENTEDGE, kViewClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0,
                            0, window_, nullptr, instance, this);
}

// The sheet fills the left; the options, read-outs and buttons stand in a
// column on the right, at the designed sizes scaled by the window font.
void ParcelDialogWindow::placeControls() {
    auto s = [this](int designed) { return layout::scaled(designed, textHeight_); };
    RECT client;
    GetClientRect(window_, &client);
    const int width = client.right, height = client.bottom;
    // The right column's left edge. A client width of 984 at the designed scale gives 984 - 8 -
    // 150 - 4 - 260 = 562, fields starting at 716 and ending 8 short of the edge.
    const int column = width - s(kMargin) - s(kLabelWidth) - s(kGap) - s(kFieldWidth);
    const int fieldLeft = column + s(kLabelWidth) + s(kGap);
    int y = s(kMargin);
    for (std::size_t k = 0; k < kOptionCount; ++k) {
        const int fieldHeight =
            ParcelDialog::kOptions[k].multiLine ? s(kTitleHeight) : s(kEditHeight);
        // The label sits 3 designed units lower, level with the text inside the edit.
        MoveWindow(labels_[k], column, y + s(3), s(kLabelWidth), s(kRefusalHeight), FALSE);
        MoveWindow(fields_[k], fieldLeft, y, s(kFieldWidth), fieldHeight, FALSE);
        y += fieldHeight;
        MoveWindow(refusals_[k], fieldLeft, y, s(kFieldWidth), s(kRefusalHeight), FALSE);
        y += s(kRefusalHeight) + s(kGap);
    }
    // The read-outs span both the label and the field columns.
    const int readOutWidth = width - s(kMargin) - column;
    for (HWND readOut : {area_, perimeter_, orientation_}) {
        MoveWindow(readOut, column, y, readOutWidth, s(kLineHeight), FALSE);
        y += s(kLineHeight);
    }
    MoveWindow(crossing_, column, y, readOutWidth, 3 * s(kLineHeight), FALSE);

    const int buttonsTop = height - s(kMargin) - s(kButtonHeight);
    int x = width - s(kMargin);
    // Laid out from the right edge leftwards, so Close is rightmost, then Print, then Save.
    for (HWND button : {close_, print_, save_}) {
        x -= s(kButtonWidth);
        MoveWindow(button, x, buttonsTop, s(kButtonWidth), s(kButtonHeight), FALSE);
        x -= s(kGap);
    }
    const int viewRight = column - s(kMargin);
    MoveWindow(previous_, s(kMargin), buttonsTop, s(kPageButtonWidth), s(kButtonHeight), FALSE);
    MoveWindow(next_, viewRight - s(kPageButtonWidth), buttonsTop, s(kPageButtonWidth),
               s(kButtonHeight), FALSE);
    MoveWindow(sheetLabel_, s(kMargin) + s(kPageButtonWidth), buttonsTop + s(5),
               std::max(0, viewRight - s(kMargin) - 2 * s(kPageButtonWidth)), s(kLineHeight),
               FALSE);
    // std::max keeps the sizes non-negative when the client is narrower or shorter than the right
    // column and the buttons need.
    MoveWindow(view_, s(kMargin), s(kMargin), std::max(0, viewRight - s(kMargin)),
               std::max(0, buttonsTop - s(kGap) - s(kMargin)), FALSE);
    // Every MoveWindow above passes FALSE, so this single invalidation repaints everything once.
    InvalidateRect(window_, nullptr, TRUE);
}

void ParcelDialogWindow::showState() {
    for (std::size_t k = 0; k < kOptionCount; ++k) {
        const std::string& refusal = dialog_.refusal(ParcelDialog::kOptions[k].option);
        SetWindowTextW(refusals_[k], wide(refusal).c_str());
    }
    SetWindowTextW(area_, wide(dialog_.areaLine()).c_str());
    SetWindowTextW(perimeter_, wide(dialog_.perimeterLine()).c_str());
    SetWindowTextW(orientation_, wide(dialog_.orientationLine()).c_str());
    SetWindowTextW(crossing_, wide(dialog_.crossingWarning()).c_str());
    SetWindowTextW(sheetLabel_, wide(dialog_.sheetLabel()).c_str());
    EnableWindow(previous_, dialog_.hasPreviousSheet());
    EnableWindow(next_, dialog_.hasNextSheet());
    EnableWindow(save_, dialog_.documentsReady());
    EnableWindow(print_, dialog_.documentsReady());
    // sheet_ is a value member, so paintView draws this assigned copy rather than reading the
    // model.
    sheet_ = dialog_.sheet();
    // FALSE skips erasing, since paintView covers the whole pane.
    InvalidateRect(view_, nullptr, FALSE);
}

// The sheet fitted to the pane, centred on a grey ground; drawn off the
// screen first, so that typing does not flicker it.
void ParcelDialogWindow::paintView(HDC dc, const RECT& area) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    // A zero-sized pane, such as a minimised one, draws nothing, which also avoids a zero-sized
    // bitmap.
    if (width <= 0 || height <= 0) return;
    const HDC memory = CreateCompatibleDC(dc);
    // The bitmap matches the screen DC, because a fresh memory DC's own bitmap is monochrome.
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    FillRect(memory, &area, GetSysColorBrush(COLOR_BTNSHADOW));
    if (sheet_.width > 0 && sheet_.height > 0) {
        // The largest scale at which the whole sheet fits: a 600 by 400 pane and a 200 by 100
        // sheet give min(3, 4) = 3. The sheet is then drawn 600 by 300, shifted 50 down to centre
        // it.
        const double fit = std::min(width / sheet_.width, height / sheet_.height);
        SetViewportOrgEx(memory, int((width - sheet_.width * fit) / 2),
                         int((height - sheet_.height * fit) / 2), nullptr);
        paintSheet(memory, sheet_, fit);
        SetViewportOrgEx(memory, 0, 0, nullptr);
    }
    BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY);
    // The old bitmap goes back into the DC before the new one is deleted, since a selected bitmap
    // cannot be deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

void ParcelDialogWindow::optionEdited(std::size_t k) {
    if (showing_) return;
    // The model takes the raw text and may refuse it; showState then shows the refusal and the
    // read-outs it changes.
    dialog_.setText(ParcelDialog::kOptions[k].option, textOf(fields_[k]));
    showState();
}

// The crossing's question, "No" the default answer.
AskQuestion ParcelDialogWindow::asker() const {
    // The lambda captures `this`, so it is only valid while this window exists.
    return [this](std::string_view caption, std::string_view question) {
        return MessageBoxW(window_, wide(question).c_str(), wide(caption).c_str(),
                           MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
    };
}

void ParcelDialogWindow::saveClick() {
    // The model decides whether and where to save; it is given a way to show the file dialog owned
    // by this window, and the crossing's question.
    dialog_.saveClick(
        [this](FileDialogSettings& settings) { return showFileDialog(window_, settings); },
        asker());
}

void ParcelDialogWindow::printClick() {
    // Printing needs the documents ready, checked here and not only through the disabled button,
    // and the model's consent, which may ask the user first.
    if (dialog_.documentsReady() && dialog_.mayHandOver(asker()))
        printDrawing(window_, dialog_.drawing());
}

void ParcelDialogWindow::command(int id, int notification) {
    switch (id) {
        case kPrevious:
            dialog_.previousSheet();
            showState();
            return;
        case kNext:
            dialog_.nextSheet();
            showState();
            return;
        case kSave:
            saveClick();
            return;
        case kPrint:
            printClick();
            return;
        case kClose:
            // Setting closed_ ends runModal's loop once this message has been handled.
            closed_ = true;
            return;
        default:
            // Only EN_CHANGE from an option field counts; other ids, such as the statics' 0, and
            // other notifications are ignored.
            if (id >= kFirstField && id < kFirstField + int(kOptionCount) &&
                notification == EN_CHANGE)
                optionEdited(std::size_t(id - kFirstField));
            return;
    }
}

LRESULT CALLBACK ParcelDialogWindow::procedure(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    auto* self = windowOwner<ParcelDialogWindow>(window, message, lParam);
    // During CreateWindowExW window_ is still null, so messages then go to the default procedure.
    if (!self || !self->window_) return DefWindowProcW(window, message, wParam, lParam);
    LRESULT result = 0;
    runCommand(window, [&] { result = self->handle(message, wParam, lParam); });
    return result;
}

LRESULT CALLBACK ParcelDialogWindow::viewProcedure(HWND view, UINT message, WPARAM wParam,
                                                   LPARAM lParam) {
    auto* self = windowOwner<ParcelDialogWindow>(view, message, lParam);
    // The whole client rectangle is painted, not just the invalid part, so the off-screen buffer
    // is always complete.
    if (self && message == WM_PAINT) {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(view, &paint);
        RECT area;
        GetClientRect(view, &area);
        runCommand(view, [&] { self->paintView(dc, area); });
        EndPaint(view, &paint);
        return 0;
    }
    if (message == WM_ERASEBKGND) return 1;  // the paint covers it all
    return DefWindowProcW(view, message, wParam, lParam);
}

LRESULT ParcelDialogWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            int id = LOWORD(wParam);
            // Enter on a focused button presses it; Esc closes the dialog.
            if (id == IDOK) id = GetDlgCtrlID(GetFocus());
            if (id == IDCANCEL) id = kClose;
            if (id == IDOK) return 0;
            command(id, HIWORD(wParam));
            return 0;
        }
        case WM_NEXTDLGCTL:
            // A nonzero LOWORD(lParam) means wParam is the control to focus; otherwise a nonzero
            // wParam moves backwards in the tab order.
            SetFocus(LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                    : GetNextDlgTabItem(window_, GetFocus(), wParam != 0));
            return 0;
        // The control that had the focus gets it back after a dialog.
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                // Only focus inside this window is remembered, for example before a message box or
                // the file dialog takes the activation.
                if (HWND focus = GetFocus(); focus && IsChild(window_, focus)) lastFocus_ = focus;
            } else if (lastFocus_ && IsWindow(lastFocus_)) {
                SetFocus(lastFocus_);
            }
            return 0;
        // What an option refuses and the crossing's warning, in red.
        case WM_CTLCOLORSTATIC: {
            const auto control = reinterpret_cast<HWND>(lParam);
            const auto dc = reinterpret_cast<HDC>(wParam);
            const bool red = control == crossing_ || std::find(refusals_.begin(), refusals_.end(),
                                                               control) != refusals_.end();
            SetTextColor(dc, red ? kRed : GetSysColor(COLOR_BTNTEXT));
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            // The returned brush paints the static's background, and the text colour and
            // background colour style its text, all on the button face.
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        // Small enough for the options and the buttons, never larger than the screen.
        case WM_GETMINMAXINFO: {
            // While textHeight_ is still 0 during creation, the system's default limits stay in
            // place.
            if (!textHeight_) return 0;
            RECT work{};
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            // Clamped to the work area, so the minimum never exceeds the screen.
            limits->ptMinTrackSize = {
                std::min(layout::scaled(kMinWidth, textHeight_), int(work.right - work.left)),
                std::min(layout::scaled(kMinHeight, textHeight_), int(work.bottom - work.top))};
            return 0;
        }
        case WM_SIZE:
            if (view_) placeControls();
            return 0;
        // Moved to a screen of another resolution: the font and the controls
        // are made for it, in the size the system suggests.
        case WM_DPICHANGED: {
            const HFONT old = font_;
            // The new font is made and given to every child before the old one is deleted, so no
            // control holds a deleted font. HIWORD(wParam) carries the new DPI.
            font_ = windowFont(HIWORD(wParam));
            setChildrenFont(window_, font_);
            DeleteObject(old);
            textHeight_ = textHeightOf(window_, font_);
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            // The resize's WM_SIZE already sees the new textHeight_. The explicit placeControls
            // below also covers a suggested size equal to the current one, which sends no WM_SIZE.
            SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            placeControls();
            return 0;
        }
        case WM_CLOSE:
            // Not passed to DefWindowProcW, which would destroy the window; the flag ends the loop
            // and the destructor destroys it.
            closed_ = true;
            return 0;
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

}  // namespace geocalc::win32
