// A drawing's sheet painted with Qt, on the screen and on the printer alike:
// a thin renderer of the sheet's description, its texts in DejaVu Sans, the
// face the layout measured (shipped inside the program).
#pragma once

#include <QString>

#include "parcel/drawing/parcel_drawing.h"
#include "parcel/drawing/sheet.h"

class QPainter;
class QPrinter;

namespace geocalc::app {

// The face the sheets' texts are drawn in, loaded from the program's own
// resources on first use.
QString sheetFontFamily();

// Paints `sheet` with its top left corner at the painter's origin, a
// millimetre of the sheet `pixelsPerMillimetre` of the painter's units: on
// a printer at its resolution, the sheet at its true scale.
void paintSheet(QPainter& painter, const Sheet& sheet, double pixelsPerMillimetre);

// The drawing on the printer, a page a sheet: each on its paper (A4 or A3,
// turned as the sheet is), at its true scale from the paper's corner.
// Fails naming the sheet the printer did not take.
void printDrawing(QPrinter& printer, const ParcelDrawing& drawing);
// Sets the printer up for the drawing's first sheet, before its dialog.
void preparePrinter(QPrinter& printer, const ParcelDrawing& drawing);

}  // namespace geocalc::app
