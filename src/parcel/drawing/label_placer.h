// Labels on a drawing, placed one by one where they overlap nothing placed
// before, stay inside their area and, where they can, cross no line of the
// figure. Boxes and lines are kept in a grid of cells, so that a figure of
// many thousand points is labelled in time proportional to its size; the
// figure's sides and marks are read from its corners, not copied.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "parcel/drawing/drawing_geometry.h"

namespace geocalc {

class LabelPlacer {
public:
    // `area`: where labels may lie; `figure`: the corners of a closed
    // figure, which must outlive the placer, each marked by a square of
    // `markSize` mm (no mark where 0).
    LabelPlacer(Box area, std::span<const PagePoint> figure, double markSize = 0);

    // Space already taken (point marks, the north arrow, the scale bar).
    void take(const Box& box);

    // The first of the candidate boxes that lies in the area, clear of
    // everything taken and of the lines; else the first clear of everything
    // taken; nothing when none is. The box chosen is taken.
    std::optional<Box> place(std::span<const Box> candidates);

    // Whether a leader from `from`, a point of the figure, to `to` would
    // cross a line of the figure or a leader drawn before (meeting them at
    // `from` is no crossing).
    bool leaderCrosses(PagePoint from, PagePoint to) const;
    // A leader drawn: later leaders do not cross it, later labels keep off it
    // where they can.
    void addLeader(PagePoint from, PagePoint to);

    const Box& area() const { return area_; }

    // What has been taken and drawn so far, to go back to: a second try at
    // labelling starts from the marks without copying every box and line.
    struct Checkpoint {
        std::size_t boxes, leaders;
    };
    Checkpoint checkpoint() const { return {taken_.size(), leaders_.size()}; }
    void rollBack(const Checkpoint& to);

private:
    // The cells a box covers, as keys of the maps below.
    template <class Visit>
    void forEachCell(const Box& box, Visit&& visit) const;
    bool clear(const Box& box) const;
    bool crossesALine(const Box& box) const;
    // Line i: the figure's sides first, then the leaders.
    std::pair<PagePoint, PagePoint> line(std::size_t i) const;
    void indexLine(std::size_t line, double margin);

    Box area_;
    std::span<const PagePoint> figure_;
    double markSize_;
    std::vector<std::pair<PagePoint, PagePoint>> leaders_;
    std::vector<Box> taken_;
    // Four bytes an entry: a figure of a million corners has millions.
    std::unordered_map<long long, std::vector<std::uint32_t>> boxesByCell_, linesByCell_;
};

}  // namespace geocalc
