// How wide a text comes out in the sans-serif fonts drawings are shown with
// (DejaVu Sans, Arial, Liberation Sans): an estimate on the wide side, by
// the character's kind, so that boxes laid out by it hold the text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace geocalc {

// In millimetres, for a UTF-8 text at `size` mm.
double textWidth(std::string_view utf8, double size, bool bold = false);

// The words of a text in lines no wider than `width` at `size`; a word wider
// than a line is broken between characters.
std::vector<std::string> wrapped(std::string_view utf8, double width, double size, bool bold);

}  // namespace geocalc
