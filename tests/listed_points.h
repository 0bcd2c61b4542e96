// Point lists filled as picks fill them, from (name, X, Y) texts.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "points/point_lists.h"

namespace geocalc {

inline PointLists listedPoints(const std::vector<std::array<std::string, 3>>& points) {
    PointLists lists;
    for (const auto& point : points)
        appendPoint(lists, [&point](int field) { return point[std::size_t(field)]; });
    return lists;
}

}  // namespace geocalc
