#include "parcel/drawing/label_placer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/error.h"

namespace geocalc {

namespace {

constexpr double kCell = 5;  // mm

// Whether the segment from a to b passes through the box (Liang–Barsky clipping).
bool segmentMeetsBox(PagePoint a, PagePoint b, const Box& box) {
    double enter = 0, leave = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            enter = std::max(enter, t);
        } else {
            leave = std::min(leave, t);
        }
        if (enter > leave) return false;
    }
    return true;
}

// Twice the signed area of the triangle o, a, b: which side of o→a b is on.
double turn(PagePoint o, PagePoint a, PagePoint b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether the segments cross at a point inside both (not where one ends).
bool segmentsCross(PagePoint a, PagePoint b, PagePoint c, PagePoint d) {
    const double ab1 = turn(c, d, a), ab2 = turn(c, d, b), cd1 = turn(a, b, c), cd2 = turn(a, b, d);
    return ((ab1 > 0 && ab2 < 0) || (ab1 < 0 && ab2 > 0)) &&
           ((cd1 > 0 && cd2 < 0) || (cd1 < 0 && cd2 > 0));
}

Box boundsOf(PagePoint a, PagePoint b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

template <class Visit>
void LabelPlacer::forEachCell(const Box& box, Visit&& visit) const {
    // Cells outside the area hold nothing a label can meet: the box is cut to it.
    const auto cell = [](double v) { return static_cast<long long>(std::floor(v / kCell)); };
    const long long left = cell(std::max(box.left, area_.left)),
                    right = cell(std::min(box.right, area_.right));
    const long long top = cell(std::max(box.top, area_.top)),
                    bottom = cell(std::min(box.bottom, area_.bottom));
    for (long long row = top; row <= bottom; ++row) {
        for (long long column = left; column <= right; ++column) visit(row * 1'000'003 + column);
    }
}

LabelPlacer::LabelPlacer(Box area, std::span<const PagePoint> figure, double markSize)
    : area_(area), figure_(figure), markSize_(markSize) {
    // Lines (sides and a leader each) and boxes (two labels each) are
    // numbered in four bytes.
    if (figure.size() >= std::numeric_limits<std::uint32_t>::max() / 2)
        throw Error("A figure of " + std::to_string(figure.size()) +
                    " corners is too large to label");
    // A side is listed in the cells its start's mark reaches too: the mark
    // is found through it.
    for (std::size_t i = 0; i < figure_.size(); ++i) indexLine(i, markSize_ / 2);
}

std::pair<PagePoint, PagePoint> LabelPlacer::line(std::size_t i) const {
    const std::size_t n = figure_.size();
    if (i < n) return {figure_[i], figure_[(i + 1) % n]};
    return leaders_[i - n];
}

void LabelPlacer::indexLine(std::size_t i, double margin) {
    const auto [from, to] = line(i);
    Box bounds = boundsOf(from, to);
    bounds = {bounds.left - margin, bounds.top - margin, bounds.right + margin,
              bounds.bottom + margin};
    forEachCell(bounds, [&](long long key) { linesByCell_[key].push_back(std::uint32_t(i)); });
}

bool LabelPlacer::leaderCrosses(PagePoint from, PagePoint to) const {
    bool crosses = false;
    forEachCell(boundsOf(from, to), [&](long long key) {
        const auto found = linesByCell_.find(key);
        if (crosses || found == linesByCell_.end()) return;
        for (const std::uint32_t i : found->second) {
            const auto [a, b] = line(i);
            crosses = crosses || segmentsCross(from, to, a, b);
        }
    });
    return crosses;
}

void LabelPlacer::addLeader(PagePoint from, PagePoint to) {
    leaders_.emplace_back(from, to);
    indexLine(figure_.size() + leaders_.size() - 1, 0);
}

void LabelPlacer::rollBack(const Checkpoint& to) {
    // A cell's list grows in the order things were added: what came after
    // the checkpoint is at its end.
    const auto cut = [](auto& byCell, std::size_t count) {
        for (auto& [key, items] : byCell) {
            while (!items.empty() && items.back() >= count) items.pop_back();
        }
    };
    cut(boxesByCell_, to.boxes);
    cut(linesByCell_, figure_.size() + to.leaders);
    taken_.resize(to.boxes);
    leaders_.resize(to.leaders);
}

void LabelPlacer::take(const Box& box) {
    forEachCell(box,
                [&](long long key) { boxesByCell_[key].push_back(std::uint32_t(taken_.size())); });
    taken_.push_back(box);
}

bool LabelPlacer::clear(const Box& box) const {
    if (!area_.holds(box)) return false;
    bool clear = true;
    forEachCell(box, [&](long long key) {
        const auto boxes = boxesByCell_.find(key);
        if (clear && boxes != boxesByCell_.end()) {
            for (const std::uint32_t i : boxes->second) clear = clear && !taken_[i].overlaps(box);
        }
        const auto lines = linesByCell_.find(key);
        if (!clear || markSize_ <= 0 || lines == linesByCell_.end()) return;
        for (const std::uint32_t i : lines->second) {
            clear = clear && (i >= figure_.size() ||
                              !Box::around(figure_[i], markSize_, markSize_).overlaps(box));
        }
    });
    return clear;
}

bool LabelPlacer::crossesALine(const Box& box) const {
    bool crosses = false;
    forEachCell(box, [&](long long key) {
        const auto found = linesByCell_.find(key);
        if (crosses || found == linesByCell_.end()) return;
        for (const std::uint32_t i : found->second) {
            const auto [a, b] = line(i);
            crosses = crosses || segmentMeetsBox(a, b, box);
        }
    });
    return crosses;
}

std::optional<Box> LabelPlacer::place(std::span<const Box> candidates) {
    const Box* chosen = nullptr;
    for (const Box& box : candidates) {
        if (!clear(box)) continue;
        if (!crossesALine(box)) {
            chosen = &box;
            break;
        }
        if (!chosen) chosen = &box;
    }
    if (!chosen) return std::nullopt;
    take(*chosen);
    return *chosen;
}

}  // namespace geocalc
