#include "parcel/drawing/figure_labels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <span>

#include "charset/code_page.h"
#include "parcel/documents/parcel_numbers.h"
#include "parcel/drawing/text_measure.h"

namespace geocalc {

namespace {

constexpr double kLabelHeightShare = 1.3;  // of the text size, a label's box
constexpr double kLeaderFrom = 4;          // mm: names further from their point get a line to it
constexpr double kNameRadii[] = {1.2, 2.5, 4};  // mm: a name stays by its point
constexpr double kNumberRadii[] = {1.2, 2.5, 4, 6,
                                   9,   13,  18};  // mm: a number may stand off, with a line to it
constexpr double kLengthRadii[] = {1.2, 2.5};      // mm round a side's middle
constexpr double kCrowded =
    0.05;  // the share of names without room that has every point numbered instead
// Labels that would cover more than this share of their area all together
// are not tried at all: they cannot find room, and trying costs time.
constexpr double kMostCovered = 0.5;
constexpr double kSideShares[] = {0.5, 0.4, 0.6, 0.3, 0.7, 0.2, 0.8};
constexpr double kSideOffsets[] = {0.8, 2.3, 4.3};
constexpr double kLeaderLine = 0.1;
// A label's baseline above the bottom of its box, in label heights.
constexpr double kLabelBaselineShare = 0.25;

// The eight ways from a point, starting with the one nearest `outward`.
std::vector<PagePoint> directionsFrom(PagePoint outward) {
    std::vector<PagePoint> directions;
    for (int k = 0; k < 8; ++k) {
        const double angle = k * std::numbers::pi / 4;
        directions.push_back({std::round(std::cos(angle)), std::round(std::sin(angle))});
    }
    std::stable_sort(directions.begin(), directions.end(), [&](PagePoint a, PagePoint b) {
        return a.x * outward.x + a.y * outward.y > b.x * outward.x + b.y * outward.y;
    });
    return directions;
}

// Boxes for a label round a point: nearest first, the outward side first.
std::vector<Box> boxesRound(PagePoint point, PagePoint outward, double width, double height,
                            std::span<const double> radii) {
    std::vector<Box> boxes;
    for (const double radius : radii) {
        for (const PagePoint d : directionsFrom(outward)) {
            boxes.push_back(Box::around(
                {point.x + d.x * (radius + width / 2), point.y + d.y * (radius + height / 2)},
                width, height));
        }
    }
    return boxes;
}

// Boxes for a side's length beside it: at its middle first, outside first;
// then round its middle, for sides too short or too crowded to have it beside.
std::vector<Box> lengthCandidates(PagePoint a, PagePoint b, PagePoint outward, double width,
                                  double height) {
    std::vector<Box> boxes;
    for (const double side : {1.0, -1.0}) {
        const PagePoint normal{outward.x * side, outward.y * side};
        for (const double extra : kSideOffsets) {
            const double offset =
                extra + std::abs(normal.x) * width / 2 + std::abs(normal.y) * height / 2;
            for (const double share : kSideShares) {
                const PagePoint on{a.x + (b.x - a.x) * share, a.y + (b.y - a.y) * share};
                boxes.push_back(Box::around({on.x + normal.x * offset, on.y + normal.y * offset},
                                            width, height));
            }
        }
    }
    const std::vector<Box> round =
        boxesRound({(a.x + b.x) / 2, (a.y + b.y) / 2}, outward, width, height, kLengthRadii);
    boxes.insert(boxes.end(), round.begin(), round.end());
    return boxes;
}

PagePoint unit(double x, double y) {
    const double length = std::hypot(x, y);
    return length > 0 ? PagePoint{x / length, y / length} : PagePoint{0, 0};
}

// The nearest point of a box to a point outside it.
PagePoint nearestOn(const Box& box, PagePoint p) {
    return {std::clamp(p.x, box.left, box.right), std::clamp(p.y, box.top, box.bottom)};
}

double distanceTo(const Box& box, PagePoint p) {
    const PagePoint on = nearestOn(box, p);
    return std::hypot(on.x - p.x, on.y - p.y);
}

// The figure's corners or sides in square cells, to find those near a
// label quickly.
class SquareCells {
public:
    // Item i in each cell within `bounds` that `covers` says it reaches.
    template <class Covers>
    void add(std::uint32_t item, const Box& bounds, Covers&& covers) {
        const auto [fromX, fromY] = cellOf({bounds.left, bounds.top});
        const auto [toX, toY] = cellOf({bounds.right, bounds.bottom});
        for (long long x = fromX; x <= toX; ++x) {
            for (long long y = fromY; y <= toY; ++y) {
                if (covers(Box{double(x) * kCell, double(y) * kCell, double(x + 1) * kCell,
                               double(y + 1) * kCell}))
                    cells_[{x, y}].push_back(item);
            }
        }
    }

    // Whether `near(j)` holds for an item j of a cell within `reach` of `box`.
    template <class Near>
    bool any(const Box& box, double reach, Near&& near) const {
        const auto [fromX, fromY] = cellOf({box.left - reach, box.top - reach});
        const auto [toX, toY] = cellOf({box.right + reach, box.bottom + reach});
        for (long long x = fromX; x <= toX; ++x) {
            for (long long y = fromY; y <= toY; ++y) {
                const auto cell = cells_.find({x, y});
                if (cell == cells_.end()) continue;
                if (std::any_of(cell->second.begin(), cell->second.end(), near)) return true;
            }
        }
        return false;
    }

private:
    static constexpr double kCell = 10;  // mm
    static std::pair<long long, long long> cellOf(PagePoint p) {
        return {std::llround(std::floor(p.x / kCell)), std::llround(std::floor(p.y / kCell))};
    }
    // Four bytes an entry, as the placer's (which has refused a figure too
    // large for them).
    std::map<std::pair<long long, long long>, std::vector<std::uint32_t>> cells_;
};

class CornerCells {
public:
    explicit CornerCells(const std::vector<PagePoint>& corners) : corners_(corners) {
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const PagePoint p = corners[i];
            cells_.add(std::uint32_t(i), {p.x, p.y, p.x, p.y}, [](const Box&) { return true; });
        }
    }

    // Whether a label in `box` reads as corner i's: every other corner's
    // mark is clearly further from it than i's, which is `own` away.
    bool readsAsOwn(const Box& box, std::size_t i, double own) const {
        const double reach = own + kClearlyFurther;
        return !cells_.any(box, reach, [&](std::uint32_t j) {
            return j != i && distanceTo(box, corners_[j]) <= reach;
        });
    }

private:
    static constexpr double kClearlyFurther = 1;  // mm: more than a text's box is off its ink
    const std::vector<PagePoint>& corners_;
    SquareCells cells_;
};

double distanceBetween(PagePoint a, PagePoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The distance from a point to the segment a-b.
double distanceToSegment(PagePoint p, PagePoint a, PagePoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y, squared = dx * dx + dy * dy;
    const double t =
        squared > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / squared, 0.0, 1.0) : 0;
    return distanceBetween(p, {a.x + t * dx, a.y + t * dy});
}

bool segmentsCross(PagePoint a, PagePoint b, PagePoint c, PagePoint d) {
    auto turn = [](PagePoint o, PagePoint p, PagePoint q) {
        return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
    };
    return turn(a, b, c) * turn(a, b, d) <= 0 && turn(c, d, a) * turn(c, d, b) <= 0;
}

// The distance from a box to the segment a-b: 0 where it meets the box.
double distanceToSegment(const Box& box, PagePoint a, PagePoint b) {
    const PagePoint corners[] = {
        {box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
    if (distanceTo(box, a) == 0 || distanceTo(box, b) == 0) return 0;
    double nearest = std::min(distanceTo(box, a), distanceTo(box, b));
    for (std::size_t k = 0; k < 4; ++k) {
        if (segmentsCross(a, b, corners[k], corners[(k + 1) % 4])) return 0;
        nearest = std::min(nearest, distanceToSegment(corners[k], a, b));
    }
    return nearest;
}

class SideCells {
public:
    explicit SideCells(const std::vector<PagePoint>& corners) : corners_(corners) {
        const std::size_t n = corners.size();
        for (std::size_t i = 0; i < n; ++i) {
            const PagePoint a = corners[i], b = corners[(i + 1) % n];
            cells_.add(
                std::uint32_t(i),
                {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)},
                [&](const Box& cell) { return distanceToSegment(cell, a, b) == 0; });
        }
    }

    // Whether a length in `box` reads as side i's: every other side is
    // clearly further from it than side i.
    bool readsAsOwn(const Box& box, std::size_t i) const {
        const double reach = distanceToSide(box, i) + kClearlyNearer;
        return !cells_.any(
            box, reach, [&](std::uint32_t j) { return j != i && distanceToSide(box, j) < reach; });
    }

private:
    // mm at print size: half a millimetre as the sheet is read, and what a
    // text's drawn box may exceed the box measured for it
    static constexpr double kClearlyNearer = 1;
    double distanceToSide(const Box& box, std::size_t i) const {
        return distanceToSegment(box, corners_[i], corners_[(i + 1) % corners_.size()]);
    }
    const std::vector<PagePoint>& corners_;
    SquareCells cells_;
};

SheetPart labelPart(int id, const Box& box, double size, bool bold, const std::string& shown) {
    return {"label-" + std::to_string(id),
            {SheetText{{(box.left + box.right) / 2,
                        box.bottom - size * kLabelHeightShare * kLabelBaselineShare},
                       shown,
                       size,
                       bold,
                       Anchor::Middle}}};
}

std::string pointLabel(const Parcel& parcel, std::size_t i, const NumberForm* numbers) {
    return numbers ? numbers->of(i + 1) : utf8FromAnsi(parcel.points[i].name);
}

// Whether labels of these widths could ever all find room.
bool mightFit(const LabelPlacer& placer, double widths, double height) {
    return widths * height <= kMostCovered * placer.area().width() * placer.area().height();
}

// Every point's name by it, or its number in the catalogue.
FigureLabels placePointLabels(const Parcel& parcel, const FigureOnPage& figure, LabelPlacer& placer,
                              const NumberForm* numbers) {
    FigureLabels labels;
    const std::size_t n = figure.corners.size();
    const double height = kNameSize * kLabelHeightShare;
    double widths = 0;
    for (std::size_t i = 0; i < n; ++i)
        widths += textWidth(pointLabel(parcel, i, numbers), kNameSize, true);
    if (!mightFit(placer, widths, height)) {
        labels.leftOut = int(n);
        return labels;
    }
    const CornerCells cells(figure.corners);
    for (std::size_t i = 0; i < n; ++i) {
        const PagePoint p = figure.corners[i];
        const PagePoint before = figure.sideNormal((i + n - 1) % n), after = figure.sideNormal(i);
        const PagePoint outward = unit(before.x + after.x, before.y + after.y);
        const std::string shown = pointLabel(parcel, i, numbers);
        std::vector<Box> candidates = boxesRound(
            p, outward, textWidth(shown, kNameSize, true), height,
            numbers ? std::span<const double>(kNumberRadii) : std::span<const double>(kNameRadii));
        // A label without a leader says whose it is by standing nearest its
        // own mark; one with a leader says it by the leader, which crosses
        // neither the boundary nor another leader.
        std::erase_if(candidates, [&](const Box& box) {
            const double own = distanceTo(box, p);
            return own <= kLeaderFrom ? !cells.readsAsOwn(box, i, own)
                                      : placer.leaderCrosses(p, nearestOn(box, p));
        });
        const std::optional<Box> box = placer.place(candidates);
        if (!box) {
            ++labels.leftOut;
            continue;
        }
        const PagePoint end = nearestOn(*box, p);
        if (distanceTo(*box, p) > kLeaderFrom) {
            placer.addLeader(p, end);
            labels.parts.push_back(
                {"leader-" + std::to_string(i), {SheetLine{p, end, kLeaderLine}}});
        }
        labels.parts.push_back(labelPart(int(i), *box, kNameSize, true, shown));
    }
    return labels;
}

// A name as it reads: blanks around it do not count.
std::string_view withoutBlanks(std::string_view name) {
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string NumberForm::of(std::size_t number) const {
    return std::string(before).append(std::to_string(number)).append(after);
}

NumberForm numberFormFor(const Parcel& parcel) {
    // Each form as the names are written (Windows-1251) and as it is shown.
    struct Form {
        std::string_view ansiBefore, ansiAfter;
        NumberForm shown;
    };
    static constexpr Form kForms[] = {{"(", ")", {"(", ")"}},
                                      {"[", "]", {"[", "]"}},
                                      {"#", "", {"#", ""}},
                                      {"\xB9", "", {"\u2116", ""}}};
    auto takes = [](std::string_view name, const Form& form) {
        if (!name.starts_with(form.ansiBefore) || !name.ends_with(form.ansiAfter)) return false;
        name.remove_prefix(form.ansiBefore.size());
        if (name.size() < form.ansiAfter.size()) return false;
        name.remove_suffix(form.ansiAfter.size());
        return !name.empty() &&
               std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    for (const Form& form : kForms) {
        if (std::none_of(parcel.points.begin(), parcel.points.end(), [&](const BoundaryPoint& p) {
                return takes(withoutBlanks(p.name), form);
            }))
            return form.shown;
    }
    return kForms[0].shown;  // every form is some name: the legend still says what they are
}

FigureOnPage figureOnPage(const Parcel& parcel, const PlanExtent& extent,
                          const PageLayout& layout) {
    const double paper = kMillimetresPerMetre / layout.scale;
    const double left = layout.figure.left + (layout.figure.width() - extent.east() * paper) / 2;
    const double top = layout.figure.top + (layout.figure.height() - extent.north() * paper) / 2;
    FigureOnPage figure;
    figure.corners.reserve(parcel.corners.size());
    for (const PlanPoint& c : parcel.corners) {
        figure.corners.push_back({left + (double(c.y) - extent.minY) * paper,
                                  top + (extent.maxX - double(c.x)) * paper});
    }
    double twiceArea = 0;
    const std::size_t n = figure.corners.size();
    for (std::size_t i = 0; i < n; ++i) {
        const PagePoint a = figure.corners[i], b = figure.corners[(i + 1) % n];
        twiceArea += a.x * b.y - b.x * a.y;
    }
    figure.outward = twiceArea > 0 ? 1 : -1;
    return figure;
}

PagePoint FigureOnPage::sideNormal(std::size_t i) const {
    const PagePoint a = corners[i], b = corners[(i + 1) % corners.size()];
    return unit(outward * (b.y - a.y), -outward * (b.x - a.x));
}

FigureLabels placeLabels(const Parcel& parcel, const FigureOnPage& figure, LabelPlacer& placer,
                         const Handover& handover) {
    const LabelPlacer::Checkpoint before = placer.checkpoint();
    FigureLabels labels = placePointLabels(parcel, figure, placer, nullptr);
    if (labels.leftOut > int(kCrowded * double(figure.corners.size()))) {
        placer.rollBack(before);
        const NumberForm numbers = numberFormFor(parcel);
        labels = placePointLabels(parcel, figure, placer, &numbers);
        labels.numbers = numbers;
    }
    const std::size_t n = figure.corners.size();
    const double height = kLengthSize * kLabelHeightShare;
    double widths = 0;
    for (std::size_t i = 0; i < n; ++i) {
        widths += textWidth(utf8FromAnsi(decimalsText(parcel.sides[i].length, handover.decimals)),
                            kLengthSize);
    }
    if (!mightFit(placer, widths, height)) {
        labels.leftOut += int(n);
        return labels;
    }
    // A length stands nearer its own side than any other, or not at all:
    // the catalogue gives every side's length.
    const SideCells sides(figure.corners);
    for (std::size_t i = 0; i < n; ++i) {
        const std::string length =
            utf8FromAnsi(decimalsText(parcel.sides[i].length, handover.decimals));
        std::vector<Box> candidates =
            lengthCandidates(figure.corners[i], figure.corners[(i + 1) % n], figure.sideNormal(i),
                             textWidth(length, kLengthSize), height);
        std::erase_if(candidates, [&](const Box& box) { return !sides.readsAsOwn(box, i); });
        const std::optional<Box> box = placer.place(candidates);
        if (box) {
            labels.parts.push_back(labelPart(int(n + i), *box, kLengthSize, false, length));
        } else {
            ++labels.leftOut;
        }
    }
    return labels;
}

}  // namespace geocalc
