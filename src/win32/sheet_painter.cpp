/*
 * Paints a sheet with GDI in whole hundredths of a millimetre, and leaves the scaling to the
 * device to a world transform that paintSheet sets up between SaveDC and RestoreDC. paintSheet
 * fills the paper white, then sends every shape of every part to the paint overload for its kind:
 * a line, a polygon, round marks or a text. Each overload selects its pen, brush or font through
 * Selected, which puts the previous object back and deletes the ones it owns once that shape is
 * drawn. addSheetFonts loads faces from the executable's RCDATA resources for this process alone,
 * and the text overload then asks for them by kSheetFontFace.
 */
#include "win32/sheet_painter.h"

#include <cmath>
#include <variant>
#include <vector>

#include "core/native_path.h"

namespace geocalc::win32 {

namespace {

// The sheet is painted in hundredths of a millimetre, scaled to the device
// by the world transform: GDI takes whole numbers, a sheet's places are
// finer than millimetres.
constexpr double kUnitsPerMillimetre = 100;

// Rounds to the nearest unit, with halves going away from zero: 12.345 mm gives lround(1234.5) =
// 1235.
int units(double millimetres) { return int(std::lround(millimetres * kUnitsPerMillimetre)); }
POINT pointOf(PagePoint p) { return {units(p.x), units(p.y)}; }

// Black and None both fall through to black. A polygon whose fill is None never gets here, because
// it takes the null brush instead.
COLORREF colourOf(Ink ink) {
    switch (ink) {
        case Ink::White:
            return RGB(255, 255, 255);
        case Ink::Red:
            return RGB(255, 0, 0);
        case Ink::Black:
        case Ink::None:
            break;
    }
    return RGB(0, 0, 0);
}

// GDI objects selected for one shape, put back and deleted after it.
class Selected {
public:
    // The previous object is kept so the destructor can select it back. That has to happen before
    // DeleteObject, because GDI does not delete an object that is still selected.
    Selected(HDC dc, HGDIOBJ object, bool owned) : dc_(dc), object_(object), owned_(owned) {
        previous_ = SelectObject(dc, object);
    }
    ~Selected() {
        SelectObject(dc_, previous_);
        if (owned_) DeleteObject(object_);
    }
    // A copy would restore and delete the same object twice.
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC dc_;
    HGDIOBJ object_, previous_ = nullptr;
    bool owned_;
};

// The pen is at least one unit wide, so a width under 0.005 mm still draws. Flat caps end a line
// exactly at its points. The width is in units, so 0.35 mm gives 35, and the world transform
// scales it.
HPEN penOf(double width) {
    const LOGBRUSH brush{BS_SOLID, RGB(0, 0, 0), 0};
    return ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_ROUND,
                        DWORD(std::max(1, units(width))), &brush, 0, nullptr);
}

void paint(HDC dc, const SheetLine& line) {
    const Selected pen(dc, penOf(line.width), true);
    const POINT from = pointOf(line.from), to = pointOf(line.to);
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
}

// An outline of zero or less takes the null pen, and a fill of None takes the null brush. These
// are stock objects, so the owned flag follows the same tests to keep them from being deleted.
void paint(HDC dc, const SheetPolygon& polygon) {
    std::vector<POINT> corners;
    for (const PagePoint& c : *polygon.corners) corners.push_back(pointOf(c));
    const Selected pen(dc, polygon.outline > 0 ? penOf(polygon.outline) : GetStockObject(NULL_PEN),
                       polygon.outline > 0);
    const bool filled = polygon.fill != Ink::None;
    const Selected brush(
        dc, filled ? CreateSolidBrush(colourOf(polygon.fill)) : GetStockObject(NULL_BRUSH), filled);
    Polygon(dc, corners.data(), int(corners.size()));
}

void paint(HDC dc, const SheetMarks& marks) {
    const Selected pen(dc, GetStockObject(NULL_PEN), false);
    const Selected brush(dc, GetStockObject(BLACK_BRUSH), false);
    const int radius = units(marks.radius);
    for (const PagePoint& at : *marks.centres) {
        const POINT centre = pointOf(at);
        // Ellipse leaves out the right and bottom edges, so the +1 makes the disc 2r+1 units
        // across and centred: radius 30 at x = 100 spans 70 to 131.
        Ellipse(dc, centre.x - radius, centre.y - radius, centre.x + radius + 1,
                centre.y + radius + 1);
    }
}

void paint(HDC dc, const SheetText& text) {
    // A negative height is the em: the size the layout measured.
    const HFONT font =
        CreateFontW(-units(text.size), 0, 0, 0, text.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                    FALSE, DEFAULT_CHARSET, OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS,
                    ANTIALIASED_QUALITY, DEFAULT_PITCH, kSheetFontFace);
    const Selected selected(dc, font, true);
    SetTextColor(dc, colourOf(text.ink));
    // Text is aligned on its baseline, so text.at is where the baseline meets the text's start,
    // middle or end. Any anchor other than Start or Middle is aligned right.
    SetTextAlign(dc, TA_BASELINE | (text.anchor == Anchor::Start    ? TA_LEFT
                                    : text.anchor == Anchor::Middle ? TA_CENTER
                                                                    : TA_RIGHT));
    const std::wstring shown = wideFromUtf8(text.utf8);
    const POINT at = pointOf(text.at);
    TextOutW(dc, at.x, at.y, shown.c_str(), int(shown.size()));
}

}  // namespace

// `fonts` receives the number of faces added. A null handle and zero faces both count as failure.
// The handle is not kept, so the faces stay until the process ends.
bool addSheetFont(const void* bytes, std::size_t size) {
    DWORD fonts = 0;
    return AddFontMemResourceEx(const_cast<void*>(bytes), DWORD(size), nullptr, &fonts) !=
               nullptr &&
           fonts > 0;
}

bool addSheetFonts(HINSTANCE instance, std::initializer_list<int> ids) {
    bool all = true;
    for (const int id : ids) {
        const HRSRC found =
            FindResourceW(instance, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10));  // RCDATA
        const HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
        const void* bytes = loaded ? LockResource(loaded) : nullptr;
        // `all` comes last in the expression, so every id is still tried after one fails. The
        // result is false if any id failed.
        all = bytes && addSheetFont(bytes, SizeofResource(instance, found)) && all;
    }
    return all;
}

void paintSheet(HDC dc, const Sheet& sheet, double pixelsPerMillimetre) {
    // Saving first means RestoreDC at the end gives the caller back its graphics mode, transform,
    // background mode and selections.
    const int saved = SaveDC(dc);
    SetGraphicsMode(dc, GM_ADVANCED);
    // At 600 dpi, 600 / 25.4 gives 23.62 pixels per millimetre, so each unit becomes 0.2362 device
    // pixels.
    const auto scale = FLOAT(pixelsPerMillimetre / kUnitsPerMillimetre);
    XFORM toDevice{scale, 0, 0, scale, 0, 0};
    // Left-multiplying applies this scale before any transform the context already had.
    ModifyWorldTransform(dc, &toDevice, MWT_LEFTMULTIPLY);
    // Transparent mode keeps text cells from covering the shapes beneath them.
    SetBkMode(dc, TRANSPARENT);
    const RECT paper{0, 0, units(sheet.width), units(sheet.height)};
    FillRect(dc, &paper, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    for (const SheetPart& part : sheet.parts) {
        for (const SheetShape& shape : part.shapes)
            std::visit([dc](const auto& s) { paint(dc, s); }, shape);
    }
    RestoreDC(dc, saved);
}

}  // namespace geocalc::win32
