// Places on a drawing's page, in millimetres from its top left corner.
#pragma once

namespace geocalc {

// Divided by the drawing's scale, this gives page millimetres per metre of ground.
inline constexpr double kMillimetresPerMetre = 1000;

struct PagePoint {
    double x = 0, y = 0;
};

// Page y grows downward, so top is less than bottom.
struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;

    // Centre (10, 20), width 4, height 2 gives left 8, top 19, right 12, bottom 21.
    static Box around(PagePoint centre, double width, double height) {
        return {centre.x - width / 2, centre.y - height / 2, centre.x + width / 2,
                centre.y + height / 2};
    }
    double width() const { return right - left; }
    double height() const { return bottom - top; }
    // Strict comparisons: boxes that only touch along an edge do not overlap.
    bool overlaps(const Box& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    bool holds(const Box& other) const {
        return other.left >= left && other.right <= right && other.top >= top &&
               other.bottom <= bottom;
    }
    bool operator==(const Box&) const = default;
};

}  // namespace geocalc
