#include "parcel/figure/parcel.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "calc/side.h"
#include "core/error.h"
#include "core/parallel_work.h"
#include "numtext/decimal_reader.h"
#include "numtext/format_settings.h"
#include "parcel/figure/grid_figure.h"
#include "parcel/figure/printed_coordinate.h"

namespace geocalc {

namespace {

constexpr std::size_t kMinPoints = 3;

// A running sum that keeps what each addition rounds away (Neumaier).
class CompensatedSum {
public:
    void add(long double v) {
        const long double t = sum_ + v;
        compensation_ += std::fabs(sum_) >= std::fabs(v) ? (sum_ - t) + v : (v - t) + sum_;
        sum_ = t;
    }
    long double value() const { return sum_ + compensation_; }

private:
    long double sum_ = 0;
    long double compensation_ = 0;
};

// "Records 3 (Точка 3) and 4 (Точка 4)".
std::string pairLabel(const BoundaryPoint& a, std::size_t i, const BoundaryPoint& b,
                      std::size_t j) {
    const std::string first = pointReference(a, i);
    const std::string kind = a.record > 0 ? "Record" : "Point";
    return kind + "s" + first.substr(kind.size()) + " and " +
           pointReference(b, j).substr(kind.size() + 1);
}

// A point's coordinate, or the failure says which one is no number.
long double readCoordinate(const BoundaryPoint& point, std::size_t index, const char* axis,
                           const std::string& text) {
    try {
        return readDecimal(text);
    } catch (const Error& e) {
        throw Error(pointReference(point, index) + ", " + axis + ": " + e.what());
    }
}

std::vector<PlanPoint> readCoordinates(const std::vector<BoundaryPoint>& points) {
    std::vector<PlanPoint> read(points.size());
    forPointsInParallel(points.size(), [&](std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i) {
            read[i].x = readCoordinate(points[i], i, "X", points[i].x);
            read[i].y = readCoordinate(points[i], i, "Y", points[i].y);
        }
    });
    return read;
}

// For drawing: the corners as read, in metres from the first one (the
// coordinates read are taken over).
void placeCorners(Parcel& parcel, std::vector<PlanPoint> read) {
    parcel.originX = read[0].x;
    parcel.originY = read[0].y;
    for (PlanPoint& p : read) p = {p.x - parcel.originX, p.y - parcel.originY};
    parcel.corners = std::move(read);
}

// Fails naming the first two neighbours that are one point.
void checkSidesHaveLength(const std::vector<BoundaryPoint>& points,
                          const std::vector<PlanPoint>& read) {
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t next = (i + 1) % n;
        if (read[i].x == read[next].x && read[i].y == read[next].y) {
            throw Error(pairLabel(points[i], i, points[next], next) +
                        " are one point: the side between them has no direction");
        }
    }
}

// The sides' directions and lengths from `first` up to `last`, as the side
// computation gives them.
void measureSides(Parcel& parcel, const std::vector<BoundaryPoint>& points, std::size_t first,
                  std::size_t last) {
    const std::size_t n = points.size();
    for (std::size_t i = first; i < last; ++i) {
        const BoundaryPoint& start = points[i];
        const BoundaryPoint& end = points[(i + 1) % n];
        auto sideLabel = [&] {
            return "The side from " + pointReference(start, i, true) + " to " +
                   pointReference(end, (i + 1) % n, true);
        };
        SideMeasure side;
        try {
            side = measureSide(end.x, start.x, end.y, start.y);
        } catch (const Error& e) {
            throw Error(sideLabel() + ": " + e.what());
        }
        if (!std::isfinite(side.length))
            throw Error(sideLabel() + " is longer than any number the outputs can carry");
        parcel.sides[i] = {std::move(side.direction), side.length};
    }
}

// Their sum, in order.
void addUpPerimeter(Parcel& parcel) {
    CompensatedSum perimeter;
    for (const ParcelSide& side : parcel.sides) perimeter.add(side.length);
    parcel.perimeter = double(perimeter.value());
    if (!std::isfinite(parcel.perimeter))
        throw Error("The perimeter is larger than any number the outputs can carry");
}

// The exact area, the orientation and the crossing check, on the grid
// figure, which is let go before anything else is made: on a large figure
// the sweep's memory is the most the description takes at once.
void decideFigure(Parcel& parcel, const std::vector<BoundaryPoint>& points) {
    const GridFigure figure = gridFigure(points, numberFormat().decimalSeparator);
    const GridArea area = gridArea(figure);
    parcel.exactArea = area.area;
    parcel.area = area.area.nearest();
    parcel.orientation = area.turn > 0   ? Orientation::CounterClockwise
                         : area.turn < 0 ? Orientation::Clockwise
                                         : Orientation::None;
    parcel.crossing = figure.isSmall() ? firstCrossing(figure.small) : firstCrossing(figure.big);
}

// The sides measured a few thousand a task, side by side on a large parcel
// (each task fills its own), and added up in order; a failure is the one a
// single thread meets first. After the figure is decided, so that the sides
// are not held while the crossing sweep takes its memory.
void measureAllSides(Parcel& parcel, const std::vector<BoundaryPoint>& points) {
    const std::size_t n = points.size();
    parcel.sides.resize(n);
    forPointsInParallel(
        n, [&](std::size_t first, std::size_t last) { measureSides(parcel, points, first, last); });
    addUpPerimeter(parcel);
}

}  // namespace

std::string pointReference(const BoundaryPoint& p, std::size_t index, bool inSentence) {
    const std::string number = std::to_string(p.record > 0 ? std::size_t(p.record) : index + 1);
    const char* kind =
        p.record > 0 ? (inSentence ? "record " : "Record ") : (inSentence ? "point " : "Point ");
    return kind + number + " (" + p.name + ")";
}

PlanExtent extentOf(const Parcel& parcel) {
    PlanExtent extent;
    for (const PlanPoint& c : parcel.corners) {
        extent.minX = std::min(extent.minX, double(c.x)),
        extent.maxX = std::max(extent.maxX, double(c.x));
        extent.minY = std::min(extent.minY, double(c.y)),
        extent.maxY = std::max(extent.maxY, double(c.y));
    }
    return extent;
}

Parcel describeParcel(std::vector<BoundaryPoint> points) {
    // A boundary listed closed, its first point again at its end (a record
    // of its own, as a traverse is often kept), is the same boundary.
    if (points.size() > 1 &&
        readCoordinate(points.back(), points.size() - 1, "X", points.back().x) ==
            readCoordinate(points.front(), 0, "X", points.front().x) &&
        readCoordinate(points.back(), points.size() - 1, "Y", points.back().y) ==
            readCoordinate(points.front(), 0, "Y", points.front().y))
        points.pop_back();
    if (points.size() < kMinPoints) {
        throw Error("A parcel needs at least three points, got " + std::to_string(points.size()));
    }
    std::vector<PlanPoint> read = readCoordinates(points);
    checkSidesHaveLength(points, read);
    Parcel parcel;
    decideFigure(parcel, points);
    placeCorners(parcel, std::move(read));
    measureAllSides(parcel, points);
    if (!std::isfinite(parcel.area))
        throw Error("The area is larger than any number the outputs can carry");
    parcel.points = std::move(points);
    return parcel;
}

void forPointsInParallel(std::size_t points,
                         const std::function<void(std::size_t first, std::size_t last)>& work) {
    inParallel((points + kPointsWorthAThread - 1) / kPointsWorthAThread, [&](std::size_t k) {
        const std::size_t first = k * kPointsWorthAThread;
        work(first, std::min(first + kPointsWorthAThread, points));
    });
}

namespace {

// Whether two texts of one decimal differ only by zeros after its end: "5",
// "5.0" and "5.000" (with the run's separator).
bool onlyZerosApart(std::string_view a, std::string_view b, char separator) {
    if (a.size() > b.size()) std::swap(a, b);
    if (!b.starts_with(a)) return false;
    std::string_view rest = b.substr(a.size());
    if (!rest.empty() && rest.front() == separator && a.find(separator) == std::string_view::npos)
        rest.remove_prefix(1);
    return rest.find_first_not_of('0') == std::string_view::npos;
}

// Fails naming the first two neighbours that are one point only once
// rounded (`rounded[i]`: the rounding changed point i's value): the user
// may give more decimals.
void checkRoundingKeepsSides(const std::vector<BoundaryPoint>& points,
                             const std::vector<char>& rounded, int decimals) {
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n && n >= kMinPoints; ++i) {
        const std::size_t next = (i + 1) % n;
        if (points[i].x != points[next].x || points[i].y != points[next].y) continue;
        if (!rounded[i] && !rounded[next]) continue;  // one as given: describeParcel says so
        throw Error(pairLabel(points[i], i, points[next], next) +
                    " are one point once rounded to " + std::to_string(decimals) +
                    (decimals == 1 ? " decimal" : " decimals") +
                    ": the side between them has no direction");
    }
}

}  // namespace

Parcel describePrintedParcel(std::vector<BoundaryPoint> points, int decimals) {
    const char separator = numberFormat().decimalSeparator;
    std::vector<char> rounded(points.size(), 0);  // a byte a point: a figure may have millions
    forPointsInParallel(points.size(), [&](std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i) {
            BoundaryPoint& p = points[i];
            for (const auto& [axis, text] : {std::pair{"X", &p.x}, std::pair{"Y", &p.y}}) {
                if (isPrintedAlready(*text, decimals, separator)) continue;
                // Any other text is read first, to fail naming it as it was given.
                if (!isPlainDecimal(*text, separator)) readCoordinate(p, i, axis, *text);
                std::string printed = coordinateText(*text, decimals);
                rounded[i] |= char(!onlyZerosApart(*text, printed, separator));
                *text = std::move(printed);
            }
        }
    });
    checkRoundingKeepsSides(points, rounded, decimals);
    Parcel parcel = describeParcel(std::move(points));
    parcel.printedDecimals = decimals;
    return parcel;
}

}  // namespace geocalc
