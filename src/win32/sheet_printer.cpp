/*
 * Prints a parcel drawing through the common print dialog. printDrawing asks the dialog for a
 * device context, and returns without printing when the user does not choose Print or when no
 * context or device mode comes back. printSheets works from a copy of the chosen device mode:
 * before each page it sets that sheet's paper and orientation and applies them with ResetDCW, then
 * paints the sheet at the printer's resolution. If a page fails it aborts the document and throws
 * an Error naming the sheet. PrinterChoice frees the dialog's context and memory handles on every
 * path, thrown errors included.
 */
#include "win32/sheet_printer.h"

#include <commdlg.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/system_error.h"
#include "form/parcel_dialog.h"
#include "win32/sheet_painter.h"
#include "win32/wide_text.h"

namespace geocalc::win32 {

namespace {

// A sheet's paper for the printer: A4 or A3, turned as the sheet is.
void setPaper(DEVMODEW& mode, const ParcelDrawing& drawing, std::size_t k) {
    const double width = drawing.sheetWidth(k), height = drawing.sheetHeight(k);
    // A sheet with a long side of 297 mm stays on A4, while 420 × 297 goes on A3.
    constexpr double kA4Long = 297.5;
    mode.dmFields |= DM_ORIENTATION | DM_PAPERSIZE;
    mode.dmOrientation = width > height ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    mode.dmPaperSize = std::max(width, height) > kA4Long ? DMPAPER_A3 : DMPAPER_A4;
}

// What PrintDlgExW hands back, freed when done with.
struct PrinterChoice {
    PRINTDLGEXW dialog{};
    // Because it runs on unwinding, the handles are freed even when printSheets throws.
    ~PrinterChoice() {
        if (dialog.hDC) DeleteDC(dialog.hDC);
        if (dialog.hDevMode) GlobalFree(dialog.hDevMode);
        if (dialog.hDevNames) GlobalFree(dialog.hDevNames);
    }
};

// Every sheet on the printer, a page each, at its true scale from the
// paper's corner; a sheet the printer does not take ends the job.
void printSheets(const PrinterChoice& choice, const ParcelDrawing& drawing) {
    const HDC dc = choice.dialog.hDC;
    const auto* chosen = static_cast<const DEVMODEW*>(GlobalLock(choice.dialog.hDevMode));
    // The copy includes the driver's private bytes that follow the public fields. That lets the
    // lock be released at once and lets setPaper change the copy for each sheet.
    std::vector<BYTE> modeBytes(
        reinterpret_cast<const BYTE*>(chosen),
        reinterpret_cast<const BYTE*>(chosen) + chosen->dmSize + chosen->dmDriverExtra);
    GlobalUnlock(choice.dialog.hDevMode);
    auto* mode = reinterpret_cast<DEVMODEW*>(modeBytes.data());

    const std::wstring name = wideFromUtf8(std::string(ParcelDialog::kCaption));
    DOCINFOW document{};
    document.cbSize = sizeof document;
    document.lpszDocName = name.c_str();
    if (StartDocW(dc, &document) <= 0)
        throw Error(ParcelDialog::printFailure(systemErrorDescription(lastSystemError())));
    for (std::size_t k = 0; k < drawing.sheetCount(); ++k) {
        setPaper(*mode, drawing, k);
        // ResetDCW comes between pages, after the previous EndPage and before StartPage. When the
        // system gives no error code, the message says the printer refused instead.
        if (!ResetDCW(dc, mode) || StartPage(dc) <= 0) {
            // The error is read before AbortDoc so that call cannot replace it.
            const int code = lastSystemError();
            AbortDoc(dc);
            throw Error(
                ParcelDialog::printFailure(k, code ? systemErrorDescription(code)
                                                   : std::string(ParcelDialog::kPrinterRefused)));
        }
        // The device's origin is where the printable area starts.
        SetViewportOrgEx(dc, -GetDeviceCaps(dc, PHYSICALOFFSETX),
                         -GetDeviceCaps(dc, PHYSICALOFFSETY), nullptr);
        constexpr double kMillimetresPerInch = 25.4;
        // The horizontal resolution serves both axes of the sheet.
        paintSheet(dc, drawing.sheet(k), GetDeviceCaps(dc, LOGPIXELSX) / kMillimetresPerInch);
        if (EndPage(dc) <= 0) {
            AbortDoc(dc);
            throw Error(ParcelDialog::printFailure(k, ParcelDialog::kPrinterRefused));
        }
    }
    EndDoc(dc);
}

}  // namespace

void printDrawing(HWND owner, const ParcelDrawing& drawing) {
    PrinterChoice choice;
    PRINTDLGEXW& dialog = choice.dialog;
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    // No page ranges, selection or current page are offered, because every sheet is printed.
    dialog.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_NOCURRENTPAGE;
    dialog.nCopies = 1;
    dialog.nStartPage = START_PAGE_GENERAL;
    const HRESULT shown = PrintDlgExW(&dialog);
    // The failing HRESULT is passed on as the error code to describe.
    if (FAILED(shown)) throw Error(ParcelDialog::printFailure(systemErrorDescription(int(shown))));
    if (dialog.dwResultAction != PD_RESULT_PRINT || !dialog.hDC || !dialog.hDevMode) return;
    printSheets(choice, drawing);
}

}  // namespace geocalc::win32
