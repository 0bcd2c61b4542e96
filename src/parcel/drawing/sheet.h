// A sheet of a drawing as a description of what is drawn where, in
// millimetres from its top left corner: lines, polygons, marks and texts, in
// parts that say what they are. The SVG is written from it; a screen's or a
// printer's painter draws the same description.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "parcel/drawing/drawing_geometry.h"

namespace geocalc {

enum class Ink { None, Black, White, Red };
enum class Anchor { Start, Middle, End };  // where a text stands from its point

// Corners or centres, shared by a drawing and every sheet made from it: a
// figure of a million corners is not copied each time its sheet is made.
using PagePoints = std::shared_ptr<const std::vector<PagePoint>>;
inline PagePoints pagePoints(std::vector<PagePoint> points) {
    return std::make_shared<const std::vector<PagePoint>>(std::move(points));
}

struct SheetLine {
    PagePoint from, to;
    double width = 0;  // mm
};

// Closed, its corners joined round; outlined in black where `outline` is
// more than 0 (mm).
struct SheetPolygon {
    PagePoints corners;
    Ink fill = Ink::None;
    double outline = 0;
};

// Points' marks: a black dot at each centre, all of a size (a figure of a
// million corners marks them in one shape, not a million).
struct SheetMarks {
    PagePoints centres;
    double radius = 0;  // mm
};

// One line of text on its baseline, in a sans-serif face.
struct SheetText {
    PagePoint at;  // on the baseline, where the anchor says
    std::string utf8;
    double size = 0;  // mm, the em
    bool bold = false;
    Anchor anchor = Anchor::Start;
    Ink ink = Ink::Black;
};

using SheetShape = std::variant<SheetLine, SheetPolygon, SheetMarks, SheetText>;

// Shapes that belong together, named for what they are ("parcel",
// "catalogue", "label-3"); unnamed where nothing needs to tell them apart.
struct SheetPart {
    std::string id;
    std::vector<SheetShape> shapes;

    // Made in place: moving a made shape into the list trips GCC 12's
    // maybe-uninitialized warning on the variant's other kinds.
    template <typename Shape>
    void add(Shape shape) {
        shapes.emplace_back(std::in_place_type<Shape>, std::move(shape));
    }
};

// Where the plan stands on the sheet that draws it: the page point of its
// first corner, and the scale's denominator (500 for 1:500), by which a
// point of the page is a point of the ground.
struct PlanOnSheet {
    PagePoint firstCorner;
    double scale = 0;
};

struct Sheet {
    double width = 0, height = 0;  // mm
    std::vector<SheetPart> parts;  // drawn in order
    std::optional<PlanOnSheet> plan = std::nullopt;
};

// The outline of a box.
SheetPolygon boxOutline(const Box& box, double width, Ink fill = Ink::None);

}  // namespace geocalc
