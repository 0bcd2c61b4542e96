// The figure on its sheet and its labels: each point's name (or, on a
// crowded figure, its number in the catalogue, with a leader where it
// stands off) and each side's length, placed where they overlap nothing and
// read as their own point's or side's.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "parcel/documents/handover.h"
#include "parcel/drawing/label_placer.h"
#include "parcel/drawing/page_layout.h"
#include "parcel/drawing/sheet.h"
#include "parcel/figure/parcel.h"

namespace geocalc {

inline constexpr double kNameSize = 2.5;    // mm: the points' names and numbers
inline constexpr double kLengthSize = 2.2;  // mm: the sides' lengths

struct FigureOnPage {
    std::vector<PagePoint> corners;
    double outward = 1;  // 1 or -1, by the corners' turn: which normal of a side points out

    // The unit normal, outward, of the side leaving corner i.
    PagePoint sideNormal(std::size_t i) const;
};

// The corners at the layout's scale, centred in its figure's box.
FigureOnPage figureOnPage(const Parcel& parcel, const PlanExtent& extent, const PageLayout& layout);

// How a point's number in the catalogue is written where it stands for its
// name: in a form no name of the parcel takes ("(12)", else "[12]", "#12",
// "№12"), so that no number reads as a name.
struct NumberForm {
    std::string_view before, after;  // UTF-8
    std::string of(std::size_t number) const;
};
NumberForm numberFormFor(const Parcel& parcel);

struct FigureLabels {
    std::vector<SheetPart> parts;       // each label and leader named for what it belongs to
    int leftOut = 0;                    // labels without room
    std::optional<NumberForm> numbers;  // where the points are labelled by their numbers
};

// The points' names where each finds room by its point; on a figure too
// crowded for that, the points' numbers, as the catalogue lists them, in
// their form. Then the sides' lengths where they find room, each clearly
// nearer its own side than any other. The placer keeps what they take.
FigureLabels placeLabels(const Parcel& parcel, const FigureOnPage& figure, LabelPlacer& placer,
                         const Handover& handover);

}  // namespace geocalc
