// A text file's lines, read a chunk at a time and as often as a reader needs,
// so that memory grows with the longest line and never with the file.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "import/text_encoding.h"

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

// A line as a reader takes it: its number (every line of the file counts),
// its text in Windows-1251, and the characters Windows-1251 lacks, in their
// order, each standing in the text as kLackedCharacter.
struct TextLine {
    std::size_t number;
    std::string_view text;
    std::u32string_view lacked;
};

// The lines that hold something: blanks and tabs trimmed, empty lines and
// lines starting with "#" skipped, CR LF, LF and CR ends, a Ctrl-Z (what DOS
// programs end a text with) and what follows it left off. The text's
// encoding (see text_encoding.h) is found over all its bytes, comments
// included, or given.
class TextLines {
public:
    // Reads the text through once for its encoding, showing each line that
    // holds something, as the file writes it (UTF-16 made UTF-8), to `look`.
    // Fails naming the line for a line longer than kLongestTextLine, a text
    // that mixes encodings ("Line 7: the file mixes encodings: line 2 is
    // UTF-8, this line is not") and one whose letters do not tell
    // Windows-1251 from CP866.
    TextLines(TextChunks chunks,
              const std::function<void(std::size_t number, std::string_view line)>& look,
              std::optional<TextEncoding> given = std::nullopt);

    TextEncoding encoding() const { return encoding_; }

    // Reads it again: each line that holds something, in Windows-1251. Fails
    // naming the line for a NUL byte and for what its encoding refuses (an
    // invalid UTF-8 sequence).
    void forEach(const std::function<void(const TextLine& line)>& take) const;
    // forEach until `take` returns false.
    void forEachWhile(const std::function<bool(const TextLine& line)>& take) const;

private:
    TextChunks chunks_;
    TextEncoding encoding_ = TextEncoding::Utf8;
};

}  // namespace geocalc
