// An area known exactly: a decimal number of square metres.
#pragma once

#include <string>

namespace geocalc {

// units * 10^-decimals m², units a whole number never negative, kept as its
// decimal digits ("0" for none): the big-integer arithmetic that finds it
// stays in the figure's sources instead of every reader's.
struct ExactArea {
    std::string units = "0";
    int decimals = 0;

    // The same area in hectares.
    ExactArea hectares() const { return {units, decimals + 4}; }

    // With `digits` decimals, the last one rounded half away from zero from
    // the exact value, and the separator given: 10720.385 gives "10720.39".
    std::string fixed(int digits, char separator) const;

    // The double nearest the exact value (ties to even); infinity beyond the
    // double range.
    double nearest() const;
};

}  // namespace geocalc
