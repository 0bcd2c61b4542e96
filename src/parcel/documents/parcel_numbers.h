// Numbers as the parcel's formats write them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "parcel/figure/exact_area.h"

namespace geocalc {

// With `digits` decimals and the run's decimal separator, for people.
std::string decimalsText(double value, int digits);

// An exact area with `digits` decimals, rounded half away from zero, and the
// run's decimal separator.
std::string areaText(const ExactArea& area, int digits);

// The whole part's digits in groups of three, a space between them, as
// reports print large numbers: "215239,5" gives "215 239,5".
std::string groupedThousands(std::string text);

// The shortest plain decimal text (no exponent) that reads back to the same
// double, always with ".", for machines (drawing coordinates, DXF).
std::string machineNumber(double value);

// Room enough for any text writeRounded writes: a double in fixed notation.
constexpr std::size_t kRoundedRoom = 400;

// Writes `value` rounded to `decimals` (0 to 9) places, half away from
// zero, in its shortest plain form with "." ("12.5" for 12.50, never "-0"):
// as machineNumber writes the rounded value, without its conversion, for
// the drawings' many coordinates. `at` has kRoundedRoom bytes of room; the
// text's end is returned.
char* writeRounded(char* at, double value, int decimals);

// writeRounded for many numbers of which a few recur, as a table's cells
// share their column's place and their row's: the texts of recent values
// (64, each in its place by the value's bits) are kept and copied when they
// come again.
class RoundedWriter {
public:
    explicit RoundedWriter(int decimals) : decimals_(decimals) {}
    char* write(char* at, double value);

private:
    struct Kept {
        std::uint64_t bits = kNoValue;  // the value's
        std::array<char, 24> text{};
        std::size_t size = 0;
    };
    static constexpr std::uint64_t kNoValue = 0x7FF8DEADBEEF0000;  // a NaN, never looked up
    int decimals_;
    std::array<Kept, 64> kept_;
};

}  // namespace geocalc
