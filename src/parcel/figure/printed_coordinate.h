// A coordinate as a catalogue prints it: the figure's measures are computed
// from these texts, as anyone checking the document would compute them.
#pragma once

#include <string>
#include <string_view>

namespace geocalc {

// A coordinate's text (in the run's decimal form) with `digits` decimals,
// rounded half away from zero from the exact decimal it writes, or padded
// with zeros: as catalogues print every coordinate alike.
std::string coordinateText(const std::string& text, int digits);

// Whether `text` is printed so already: a plain decimal with `digits`
// decimals, no leading zero and no sign on a zero ("-0,00"), as most
// coordinates come.
bool isPrintedAlready(std::string_view text, int digits, char separator);

// Whether `text` is a plain decimal, [-]digits[separator digits]: one that
// every number reader takes.
bool isPlainDecimal(std::string_view text, char separator);

}  // namespace geocalc
