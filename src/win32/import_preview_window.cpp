/*
 * Shows the form's ImportPreview as a modal popup and writes the user's choices back into it. ask
 * builds the object: the constructor creates the window and its controls, fills them from the
 * preview and lays them out, then the modal run lasts until answer sets closed_. A change of a
 * column's role or of the encoding goes through command into the preview, and showState then
 * refills every control from it, so the preview is the only source of what is shown. procedure
 * finds the object passed at creation and hands its messages to handle.
 */
#include "win32/import_preview_window.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "core/error.h"
#include "form/form_layout.h"
#include "win32/failure_box.h"
#include "win32/modal_window.h"
#include "win32/wide_text.h"
#include "win32/window_class.h"
#include "win32/window_font.h"

namespace geocalc::win32 {

namespace {

constexpr const wchar_t* kClassName = L"GeocalcImportPreview";

// Control ids: above IDOK and IDCANCEL, which dialog navigation sends; a
// column's role box is kFirstRole plus its column.
enum ControlIds : int { kGrid = 100, kEncoding, kOpen, kCancel, kFirstRole = 200 };

// Designed sizes at the form's text height, scaled as the main window's.
constexpr int kMargin = 8, kGap = 4, kColumnWidth = 100, kBoxHeight = 200, kRowHeight = 23;
constexpr int kLineHeight = 15, kFailureHeight = 30, kButtonWidth = 100, kButtonHeight = 25;
constexpr int kEncodingLabelWidth = 80, kEncodingWidth = 130;
constexpr int kWidth = 860, kHeight = 460;  // the first outer size
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kHeadingGrey = RGB(128, 128, 128);

// Copies the view into a std::string, the form wideFromUtf8 takes here.
std::wstring wide(std::string_view utf8) { return wideFromUtf8(std::string(utf8)); }

}  // namespace

void ImportPreviewWindow::registerClass(HINSTANCE instance) {
    registerWindowClass(instance,
                        {kClassName, procedure, 0, GetSysColorBrush(COLOR_BTNFACE), true});
}

bool ImportPreviewWindow::ask(HWND owner, ImportPreview& preview) {
    // The object lives on this frame, so its destructor destroys the window and font once the
    // modal run returns; opened_ stays false for Cancel, Esc or closing.
    ImportPreviewWindow window(owner, preview);
    runModal(window.window_, owner, window.closed_, window.open_);
    return window.opened_;
}

ImportPreviewWindow::ImportPreviewWindow(HWND owner, ImportPreview& preview) : preview_(preview) {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE));
    const int dpi = screenDpi();
    // `this` goes in as the creation parameter, which procedure uses to find the object; until
    // CreateWindowExW returns, window_ is null and procedure gives every message the default
    // handling.
    window_ = CreateWindowExW(WS_EX_CONTROLPARENT | WS_EX_DLGMODALFRAME, kClassName,
                              wide(ImportPreview::kCaption).c_str(),
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN,
                              CW_USEDEFAULT, CW_USEDEFAULT, layout::outerAtDpi(kWidth, dpi),
                              layout::outerAtDpi(kHeight, dpi), owner, nullptr, instance, this);
    if (!window_) throw Error("Cannot create the import preview");
    font_ = windowFont(dpi);
    textHeight_ = textHeightOf(window_, font_);
    // The order matters: the role boxes must hold their captions before showState selects among
    // them, and placeControls needs every control handle.
    makeControls();
    showState();
    placeControls();
}

// The window goes before the font, as its controls use the font until they are destroyed.
ImportPreviewWindow::~ImportPreviewWindow() {
    if (window_) DestroyWindow(window_);
    if (font_) DeleteObject(font_);
}

void ImportPreviewWindow::makeControls() {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE));
    auto make = [&](const wchar_t* kind, std::string_view utf8, DWORD style, int id = 0,
                    DWORD extendedStyle = 0) {
        // Each control is made at zero size and placed later by placeControls; the id travels in
        // the menu parameter, which is how WM_COMMAND tells the controls apart.
        HWND made = CreateWindowExW(extendedStyle, kind, wide(utf8).c_str(),
                                    WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, window_,
                                    reinterpret_cast<HMENU>(INT_PTR(id)), instance, nullptr);
        SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        return made;
    };
    // In the tab order: the role boxes, the rows, the encoding, the buttons.
    for (std::size_t c = 0; c < preview_.columnCount(); ++c) {
        HWND box =
            make(WC_COMBOBOXW, "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, kFirstRole + int(c));
        // Captions are added in kRoles order, so a box's item k stands for kRoles[k]; showState
        // and command both rely on this.
        for (const ImportPreview::RoleChoice& choice : ImportPreview::kRoles)
            SendMessageW(box, CB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(wide(choice.caption).c_str()));
        roles_.push_back(box);
    }
    grid_ = make(WC_LISTVIEWW, "",
                 WS_TABSTOP | LVS_REPORT | LVS_NOSORTHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                 kGrid, WS_EX_CLIENTEDGE);
    ListView_SetExtendedListViewStyle(grid_, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    for (std::size_t c = 0; c < preview_.columnCount(); ++c) {
        // Columns are titled by their number from 1 and are as wide as the role boxes, so box c
        // starts over column c.
        const std::wstring title = std::to_wstring(c + 1);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = layout::scaled(kColumnWidth, textHeight_);
        column.pszText = const_cast<wchar_t*>(title.c_str());
        SendMessageW(grid_, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
    }
    found_ = make(L"STATIC", "", SS_LEFT);
    failure_ = make(L"STATIC", "", SS_LEFT);
    encodingLabel_ = make(L"STATIC", ImportPreview::kEncodingLabel, SS_LEFT);
    encoding_ = make(WC_COMBOBOXW, "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, kEncoding);
    // Added in kEncodings order, the same index rule as the role boxes.
    for (const TextEncoding encoding : ImportPreview::kEncodings)
        SendMessageW(encoding_, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(wide(encodingName(encoding)).c_str()));
    open_ = make(L"BUTTON", ImportPreview::kOpenCaption, WS_TABSTOP | BS_DEFPUSHBUTTON, kOpen);
    cancel_ = make(L"BUTTON", ImportPreview::kCancelCaption, WS_TABSTOP | BS_PUSHBUTTON, kCancel);
}

// The role boxes in a row over the list view's columns, as wide as they
// are; what was found, the failure and the buttons below.
void ImportPreviewWindow::placeControls() {
    auto s = [this](int designed) { return layout::scaled(designed, textHeight_); };
    RECT client;
    GetClientRect(window_, &client);
    const int width = client.right, height = client.bottom;
    // Laid out from the bottom up. At a scale of one and a client height of 400: buttons at 367,
    // failure at 333, found line at 318, and the grid from 35 with a height of 318 - 4 - 35 = 279.
    const int buttonsTop = height - s(kMargin) - s(kButtonHeight);
    const int failureTop = buttonsTop - s(kGap) - s(kFailureHeight);
    const int foundTop = failureTop - s(kLineHeight);
    const int gridTop = s(kMargin) + s(kRowHeight) + s(kGap);
    for (std::size_t c = 0; c < roles_.size(); ++c) {
        // A drop-down list's height includes its dropped list, hence kBoxHeight rather than the
        // row height.
        MoveWindow(roles_[c], s(kMargin) + int(c) * s(kColumnWidth), s(kMargin), s(kColumnWidth),
                   s(kBoxHeight), FALSE);
    }
    // std::max keeps sizes at zero when the window is smaller than the margins and fixed rows
    // need.
    MoveWindow(grid_, s(kMargin), gridTop, std::max(0, width - 2 * s(kMargin)),
               std::max(0, foundTop - s(kGap) - gridTop), FALSE);
    MoveWindow(found_, s(kMargin), foundTop, std::max(0, width - 2 * s(kMargin)), s(kLineHeight),
               FALSE);
    MoveWindow(failure_, s(kMargin), failureTop, std::max(0, width - 2 * s(kMargin)),
               s(kFailureHeight), FALSE);
    MoveWindow(encodingLabel_, s(kMargin), buttonsTop + s(5), s(kEncodingLabelWidth),
               s(kLineHeight), FALSE);
    MoveWindow(encoding_, s(kMargin) + s(kEncodingLabelWidth), buttonsTop, s(kEncodingWidth),
               s(kBoxHeight), FALSE);
    int x = width - s(kMargin);
    // Right to left: the cancel button at the right margin, the open button one gap to its left.
    for (HWND button : {cancel_, open_}) {
        x -= s(kButtonWidth);
        MoveWindow(button, x, buttonsTop, s(kButtonWidth), s(kButtonHeight), FALSE);
        x -= s(kGap);
    }
    // The moves did not repaint; this one invalidation repaints the whole client area.
    InvalidateRect(window_, nullptr, TRUE);
}

void ImportPreviewWindow::showState() {
    // While showing_ is set, command ignores selection changes, so setting the boxes from the
    // preview does not write back into it.
    showing_ = true;
    for (std::size_t c = 0; c < roles_.size(); ++c) {
        const ColumnRole role = preview_.role(c);
        for (std::size_t k = 0; k < ImportPreview::kRoles.size(); ++k) {
            // A role that matches no entry leaves the box's earlier selection.
            if (ImportPreview::kRoles[k].role == role) SendMessageW(roles_[c], CB_SETCURSEL, k, 0);
        }
        EnableWindow(roles_[c], !preview_.rolesFixed());
    }
    for (std::size_t k = 0; k < ImportPreview::kEncodings.size(); ++k) {
        if (ImportPreview::kEncodings[k] == preview_.encoding())
            SendMessageW(encoding_, CB_SETCURSEL, k, 0);
    }
    showing_ = false;
    // The grid is rebuilt whole on each call: column 0 of a row inserts the item, the other
    // columns set its subitem text.
    SendMessageW(grid_, LVM_DELETEALLITEMS, 0, 0);
    for (std::size_t r = 0; r < preview_.rowCount(); ++r) {
        for (std::size_t c = 0; c < preview_.columnCount(); ++c) {
            std::wstring text = wide(preview_.cell(r, c));
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            item.iItem = int(r);
            item.iSubItem = int(c);
            item.pszText = text.data();
            SendMessageW(grid_, c == 0 ? LVM_INSERTITEMW : LVM_SETITEMTEXTW, r,
                         reinterpret_cast<LPARAM>(&item));
        }
    }
    SetWindowTextW(found_, wide(preview_.foundLine()).c_str());
    SetWindowTextW(failure_, wide(preview_.failure()).c_str());
    EnableWindow(open_, preview_.canOpen());
}

void ImportPreviewWindow::answer(bool open) {
    // Enter maps to kOpen even while the open button is disabled, so an open the preview refuses
    // is ignored and the window stays.
    if (open && !preview_.canOpen()) return;
    // closed_ is the flag ask hands to runModal; opened_ is what ask returns.
    opened_ = open;
    closed_ = true;
}

void ImportPreviewWindow::command(int id, int notification) {
    if (id == kOpen) return answer(true);
    if (id == kCancel) return answer(false);
    // Only user selection changes reach the preview; other notifications, and changes made during
    // showState, stop here.
    if (notification != CBN_SELCHANGE || showing_) return;
    if (id == kEncoding) {
        // With nothing selected CB_GETCURSEL gives CB_ERR, -1, which as size_t fails the bound
        // check.
        const auto k = std::size_t(SendMessageW(encoding_, CB_GETCURSEL, 0, 0));
        if (k < ImportPreview::kEncodings.size())
            preview_.setEncoding(ImportPreview::kEncodings[k]);
    } else if (id >= kFirstRole && id < kFirstRole + int(roles_.size())) {
        const auto c = std::size_t(id - kFirstRole);
        const auto k = std::size_t(SendMessageW(roles_[c], CB_GETCURSEL, 0, 0));
        if (k < ImportPreview::kRoles.size()) preview_.setRole(c, ImportPreview::kRoles[k].role);
    }
    // Everything is refilled, as a new encoding or role can change the cells, the found and
    // failure lines and whether the file can open.
    showState();
}

LRESULT CALLBACK ImportPreviewWindow::procedure(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
    auto* self = windowOwner<ImportPreviewWindow>(window, message, lParam);
    if (!self || !self->window_) return DefWindowProcW(window, message, wParam, lParam);
    LRESULT result = 0;
    // handle runs inside runCommand for this window; its result is carried out through result.
    runCommand(window, [&] { result = self->handle(message, wParam, lParam); });
    return result;
}

LRESULT ImportPreviewWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            // Enter opens, wherever the focus is; Esc cancels.
            int id = LOWORD(wParam);
            if (id == IDOK) id = kOpen;
            if (id == IDCANCEL) id = kCancel;
            command(id, HIWORD(wParam));
            return 0;
        }
        case WM_NEXTDLGCTL:
            // A nonzero LOWORD(lParam) means wParam is the control to focus; otherwise a nonzero
            // wParam asks for the previous tab stop and zero for the next.
            SetFocus(LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                    : GetNextDlgTabItem(window_, GetFocus(), wParam != 0));
            return 0;
        // A heading's rows in grey.
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->hwndFrom != grid_ || header->code != NM_CUSTOMDRAW) return 0;
            auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
            // Asking for item notifications at the prepaint stage makes the item stage arrive,
            // where dwItemSpec is the row index.
            if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
            if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT &&
                preview_.isHeadingRow(std::size_t(draw->nmcd.dwItemSpec)))
                draw->clrText = kHeadingGrey;
            return CDRF_DODEFAULT;
        }
        case WM_CTLCOLORSTATIC: {
            const auto dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(
                dc, reinterpret_cast<HWND>(lParam) == failure_ ? kRed : GetSysColor(COLOR_BTNTEXT));
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            // The failure text is red, other labels use the button text colour, all on the button
            // face; the brush returned is a system brush.
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        case WM_SIZE:
            // WM_SIZE already arrives during CreateWindowExW; cancel_ is the last control made, so
            // once it is set every handle placeControls moves exists.
            if (cancel_) placeControls();
            return 0;
        case WM_CLOSE:
            // Closing counts as Cancel; the window itself is destroyed by the destructor after the
            // modal run.
            answer(false);
            return 0;
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

}  // namespace geocalc::win32
