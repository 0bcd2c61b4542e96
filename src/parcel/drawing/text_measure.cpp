#include "parcel/drawing/text_measure.h"

#include "charset/code_page.h"

namespace geocalc {

namespace {

constexpr double kBoldFactor = 1.12;

// Advance widths in em, rounded up from DejaVu Sans, the widest of the fonts above.
double advance(char32_t c) {
    if (c == ' ' || c == '.' || c == ',' || c == ':' || c == ';' || c == '\'' || c == '|' ||
        c == 'i' || c == 'l' || c == 'j' || c == '!') {
        return 0.36;
    }
    if (c >= '0' && c <= '9') return 0.64;
    if (c == 'm' || c == 'M' || c == 'W' || c == 'w' || c == 0x416 || c == 0x436 || c == 0x428 ||
        c == 0x448 || c == 0x429 || c == 0x449 || c == 0x41C || c == 0x43C || c == 0x42E ||
        c == 0x44E || c == 0x2116) {
        return 1.0;  // the widest letters: m, W, Ж, Ш, Щ, М, Ю, №
    }
    if ((c >= 'A' && c <= 'Z') || (c >= 0x410 && c <= 0x42F) || c == 0x401) return 0.78;
    return 0.66;
}

// Pieces of a word, each as long as fits `width`: a word wider than a line
// is broken between characters.
std::vector<std::string> fittingPieces(std::string_view word, double width, double size,
                                       bool bold) {
    std::vector<std::string> pieces(1);
    for (std::size_t pos = 0; pos < word.size();) {
        const std::size_t start = pos;
        decodeUtf8(word, pos);
        const std::string_view character = word.substr(start, pos - start);
        if (!pieces.back().empty() &&
            textWidth(pieces.back() + std::string(character), size, bold) > width) {
            pieces.emplace_back();
        }
        pieces.back() += character;
    }
    return pieces;
}

}  // namespace

double textWidth(std::string_view utf8, double size, bool bold) {
    double em = 0;
    for (std::size_t pos = 0; pos < utf8.size();) em += advance(decodeUtf8(utf8, pos));
    return em * size * (bold ? kBoldFactor : 1.0);
}

std::vector<std::string> wrapped(std::string_view utf8, double width, double size, bool bold) {
    std::vector<std::string> lines(1);
    for (std::size_t start = 0; start <= utf8.size();) {
        std::size_t end = utf8.find(' ', start);
        if (end == std::string_view::npos) end = utf8.size();
        for (const std::string& piece :
             fittingPieces(utf8.substr(start, end - start), width, size, bold)) {
            const std::string longer = lines.back().empty() ? piece : lines.back() + " " + piece;
            if (!lines.back().empty() && textWidth(longer, size, bold) > width) {
                lines.push_back(piece);
            } else {
                lines.back() = longer;
            }
        }
        start = end + 1;
    }
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

}  // namespace geocalc
