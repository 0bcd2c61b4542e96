// A text file's lines, read a chunk at a time and as often as a reader needs,
// so that memory grows with the longest line and never with the file.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace geocalc {

// Hands a text's bytes to `take` in order, a chunk at a time, from the start
// each time it is called, until `take` returns false.
using TextChunks = std::function<void(const std::function<bool(std::string_view)>& take)>;

// The longest line read; no point's line comes near it.
inline constexpr std::size_t kLongestTextLine = std::size_t(1) << 20;

// Fails with "Line 17: " and what is wrong with that line.
[[noreturn]] void failAtLine(std::size_t number, std::string_view what);

// A blank or a tab.
inline bool isBlank(char c) { return c == ' ' || c == '\t'; }

inline std::string_view trimmedBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The lines that hold something: blanks and tabs trimmed, empty lines and
// lines starting with "#" skipped, CR LF, LF and CR ends. The text is UTF-8
// (with or without a byte-order mark) where it is valid UTF-8 throughout,
// else Windows-1251.
class TextLines {
public:
    // Reads the text's lines that hold something, as the file writes them
    // (the ASCII characters are the same in either encoding), showing each
    // to `look` until it returns false, and stops there. Fails naming the
    // line for a line longer than kLongestTextLine among those shown.
    TextLines(TextChunks chunks, const std::function<bool(std::string_view line)>& look);

    // Reads it again: each line that holds something, with its number (every
    // line counts), in Windows-1251. Fails naming the line for a NUL byte, a
    // character Windows-1251 lacks, or a byte that is no text in either
    // encoding. The first line that is not ASCII has the whole text read for
    // its encoding, unless that is known already.
    void forEach(const std::function<void(std::size_t number, std::string_view line)>& take) const;

private:
    bool isUtf8() const;

    TextChunks chunks_;
    bool marked_ = false;  // starts with a UTF-8 byte-order mark
    // Known once the text was read through for it.
    mutable std::optional<bool> utf8_;
};

}  // namespace geocalc
