// A coordinate as a catalogue prints it: the figure's measures are computed
// from these texts, as anyone checking the document would compute them.
#pragma once

#include <string>

namespace geocalc {

// A coordinate's text (in the run's decimal form) with `digits` decimals,
// rounded half away from zero from the exact decimal it writes, or padded
// with zeros: as catalogues print every coordinate alike.
std::string coordinateText(const std::string& text, int digits);

}  // namespace geocalc
