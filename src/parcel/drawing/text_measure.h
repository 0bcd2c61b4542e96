// How wide a text comes out in DejaVu Sans, the face the drawings are
// painted in (and the widest of the sans-serif faces an SVG viewer takes):
// its advance widths, rounded up, so that boxes laid out by them hold the
// text in the regular and the bold face.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace geocalc {

// In millimetres, for a UTF-8 text at `size` mm.
double textWidth(std::string_view utf8, double size, bool bold = false);
// The same for a text in the core's code page, as it comes out in UTF-8:
// for measuring a million table cells without converting each.
double ansiTextWidth(std::string_view ansi, double size, bool bold = false);

// The words of a text in lines no wider than `width` at `size`; a word wider
// than a line is broken between characters.
std::vector<std::string> wrapped(std::string_view utf8, double width, double size, bool bold);

}  // namespace geocalc
