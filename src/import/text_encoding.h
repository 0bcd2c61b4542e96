// The encodings point texts come in, told apart by their bytes: UTF-8 (with
// or without a byte-order mark), UTF-16 with a byte-order mark, and the two
// Cyrillic 8-bit code pages surveyors' files are written in, Windows-1251
// and CP866 (DOS-era and some instruments' programs), told apart by their
// letters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace geocalc {

enum class TextEncoding { Utf8, Utf16, Windows1251, Cp866 };

// "UTF-8", "UTF-16", "Windows-1251", "CP866".
std::string_view encodingName(TextEncoding encoding);
// The encoding a user names: utf-8, utf-16, windows-1251 or cp866 (letter
// case ignored); nothing for another name.
std::optional<TextEncoding> encodingNamed(std::string_view name);

// Where a text's bytes are read into the core's Windows-1251, a character it
// lacks stands as this byte, which no Windows-1251 text holds, for the
// reader to refuse or to show as "?".
inline constexpr char kLackedCharacter = char(0x98);

// What an 8-bit line's letters say of its code page, as counts of the
// bytes that are letters in one and not in the other: Windows-1251 keeps
// А-Я at 0xC0-0xDF (box drawing in CP866, never in a point file) and р-я at
// 0xF0-0xFF; CP866 keeps А-Я and а-п at 0x80-0xAF (punctuation and rare
// letters in Windows-1251). а-п in Windows-1251 and р-я in CP866 share
// 0xE0-0xEF and say nothing; an upper-case letter counts twice.
struct EightBitLetters {
    int windows1251 = 0, cp866 = 0;
};
EightBitLetters eightBitLettersOf(std::string_view line);

// Whether the line is UTF-8 throughout.
bool isUtf8(std::string_view line);

// The byte-order mark a text starts with, if any, and its length.
enum class ByteOrderMark { None, Utf8, Utf16LittleEndian, Utf16BigEndian };
ByteOrderMark byteOrderMarkOf(std::string_view start);

// UTF-16 bytes turned into UTF-8 a chunk at a time: a code unit or a
// surrogate pair cut by a chunk's end is completed from the next. A
// surrogate without its pair becomes U+FFFD.
class Utf16ToUtf8 {
public:
    explicit Utf16ToUtf8(bool bigEndian) : bigEndian_(bigEndian) {}
    // The UTF-8 of the chunk's complete characters, appended to `out`.
    void feed(std::string_view chunk, std::string& out);
    // What a text cut short leaves: U+FFFD for a half character.
    void finish(std::string& out);

private:
    void take(char16_t unit, std::string& out);
    bool bigEndian_;
    std::string pendingByte_;
    char16_t highSurrogate_ = 0;
};

// The line in Windows-1251 from `encoding` (never UTF-16: that is made UTF-8
// first), appended to `out`; a character Windows-1251 lacks becomes
// kLackedCharacter and is appended to `lacked`. Fails with what is wrong:
// "an invalid UTF-8 sequence", "byte 0x98 is no character of Windows-1251".
void appendAnsiLine(std::string& out, std::u32string& lacked, std::string_view line,
                    TextEncoding encoding);

}  // namespace geocalc
