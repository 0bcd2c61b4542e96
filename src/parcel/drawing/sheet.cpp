/*
 * Makes a box's outline as a closed sheet polygon, its corners top left, top right, bottom right,
 * bottom left.
 */
#include "parcel/drawing/sheet.h"

namespace geocalc {

SheetPolygon boxOutline(const Box& box, double width, Ink fill) {
    // The width becomes the polygon's outline, so a width of 0 or less draws no stroke, only the
    // fill.
    return {pagePoints({{box.left, box.top},
                        {box.right, box.top},
                        {box.right, box.bottom},
                        {box.left, box.bottom}}),
            fill, width};
}

}  // namespace geocalc
