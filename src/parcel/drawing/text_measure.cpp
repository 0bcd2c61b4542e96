#include "parcel/drawing/text_measure.h"

#include <array>
#include <cstdint>

#include "charset/code_page.h"

namespace geocalc {

namespace {

constexpr double kBoldFactor = 1.12;

// DejaVu Sans's advance widths in hundredths of an em, for the characters
// of Windows-1251 from the blank on (by their byte): the larger of the
// regular face's and the bold face's over kBoldFactor, rounded up, so that
// a text measured here is never narrower drawn in either face.
// clang-format off
constexpr std::array<std::uint8_t, 224> kAdvances = {
     32,  41,  47,  84,  64,  96,  78,  28,  41,  41,  50,  84,  34,  38,  34,  34,  // 0x20
     64,  64,  64,  64,  64,  64,  64,  64,  64,  64,  36,  36,  84,  84,  84,  54,  // 0x30
    100,  70,  69,  70,  78,  64,  61,  78,  76,  34,  34,  70,  57,  89,  75,  79,  // 0x40
     66,  79,  70,  65,  62,  74,  70,  99,  69,  65,  69,  41,  34,  41,  84,  50,  // 0x50
     50,  62,  64,  55,  64,  62,  39,  64,  64,  31,  31,  60,  31,  98,  64,  62,  // 0x60
     64,  64,  45,  54,  43,  64,  60,  83,  60,  60,  53,  64,  34,  64,  84,  61,  // 0x70
     79,  61,  34,  53,  59, 100,  50,  50,  64, 135, 110,  40, 105,  73,  79,  76,  // 0x80
     64,  34,  34,  59,  59,  59,  50, 100, 100, 100,  91,  40,  90,  61,  66,  66,  // 0x90
     32,  69,  60,  34,  64,  61,  34,  50,  64, 100,  70,  62,  84,  38, 100,  34,  // 0xA0
     50,  84,  34,  31,  53,  66,  64,  34,  62, 108,  55,  62,  31,  65,  54,  31,  // 0xB0
     70,  69,  69,  61,  80,  64, 110,  65,  75,  75,  73,  76,  89,  76,  79,  76,  // 0xC0
     66,  70,  62,  69,  89,  69,  83,  73, 111, 119,  84,  93,  69,  70, 108,  70,  // 0xD0
     62,  63,  59,  53,  73,  62,  91,  54,  65,  65,  61,  66,  76,  66,  62,  66,  // 0xE0
     64,  55,  59,  60,  89,  60,  69,  62,  95,  99,  71,  81,  59,  55,  87,  61,  // 0xF0
};
// clang-format on
// Any other character: as wide as the widest letters.
constexpr unsigned kOtherAdvance = 110;

// In hundredths of an em.
unsigned advance(char32_t c) {
    if (c >= 0x20 && c < 0x80) return kAdvances[c - 0x20];
    if (c >= 0x410 && c <= 0x44F) return kAdvances[0xC0 - 0x20 + (c - 0x410)];  // А..я
    const int ansi = c < 0x20 ? -1 : ansiCodePage().fromUnicode(c);
    return ansi >= 0x20 ? kAdvances[std::size_t(ansi) - 0x20] : kOtherAdvance;
}

// Hundredths of an em at `size` mm.
double millimetres(std::uint64_t hundredths, double size, bool bold) {
    return double(hundredths) / 100.0 * size * (bold ? kBoldFactor : 1.0);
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
    std::uint64_t hundredths = 0;  // of an em: every advance is whole ones, summed exactly
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[pos]);
        if (byte >= 0x20 && byte < 0x80) {  // most texts: digits, points, Latin names
            hundredths += kAdvances[byte - 0x20];
            ++pos;
        } else {
            hundredths += advance(decodeUtf8(utf8, pos));
        }
    }
    return millimetres(hundredths, size, bold);
}

double ansiTextWidth(std::string_view ansi, double size, bool bold) {
    // Each byte's advance as its UTF-8 form's: a control's, and a byte the
    // code page leaves undefined, which UTF-8 shows as "?".
    static const std::array<std::uint8_t, 256> kByteAdvances = [] {
        std::array<std::uint8_t, 256> advances{};
        for (std::size_t byte = 0; byte < advances.size(); ++byte) {
            const char32_t c = ansiCodePage().toUnicode(static_cast<unsigned char>(byte));
            advances[byte] =
                std::uint8_t(advance(c == kUnknownCharacter ? char32_t(kReplacementChar) : c));
        }
        return advances;
    }();
    std::uint64_t hundredths = 0;
    for (const char c : ansi) hundredths += kByteAdvances[static_cast<unsigned char>(c)];
    return millimetres(hundredths, size, bold);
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
