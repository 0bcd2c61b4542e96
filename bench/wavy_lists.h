// The point lists of a wavy measured boundary, as picks fill them: the
// parcel dialog's benchmarks open on it.
#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "points/point_lists.h"

namespace geocalc {

// `n` points round a circle of about 7.8 km with a wave of 30 m, in
// millimetres, named P1, P2 ...
inline PointLists wavyLists(int n) {
    PointLists lists;
    for (int i = 0; i < n; ++i) {
        const double angle = 2 * 3.141592653589793 * i / n;
        const double radius = 7800 + 30 * std::sin(80 * angle);
        char name[16] = "P";
        char* nameEnd = std::to_chars(name + 1, name + sizeof name, i + 1).ptr;
        const std::array<std::string, 3> point = {
            std::string(name + 0, nameEnd), std::to_string(6171000 + radius * std::cos(angle)),
            std::to_string(2310000 + radius * std::sin(angle))};
        appendPoint(lists, [&point](int field) { return point[std::size_t(field)]; });
    }
    return lists;
}

}  // namespace geocalc
