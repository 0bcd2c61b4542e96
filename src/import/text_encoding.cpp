/*
 * Maps encoding names both ways, scores and checks lines to tell which encoding a text is in, and
 * turns a line of any of them into Windows-1251 bytes. UTF-16 is first made UTF-8 by Utf16ToUtf8,
 * which holds a code unit or surrogate cut by a chunk's end between feed calls, so appendAnsiLine
 * handles only UTF-8 and the two 8-bit pages. A character the target lacks becomes
 * kLackedCharacter in the output while its code point is added to the caller's `lacked`, in order.
 */
#include "import/text_encoding.h"

#include <array>

#include "charset/ansi_case.h"
#include "charset/code_page.h"
#include "core/error.h"

namespace geocalc {

namespace {

// Names in the order encodingName and encodingNamed search them; the first entry that matches
// wins.
constexpr std::pair<std::string_view, TextEncoding> kNames[] = {
    {"UTF-8", TextEncoding::Utf8},
    {"UTF-16", TextEncoding::Utf16},
    {"Windows-1251", TextEncoding::Windows1251},
    {"CP866", TextEncoding::Cp866},
};

// Each CP866 byte's Windows-1251 byte, kLackedCharacter where Windows-1251
// lacks the character; and the character.
struct Cp866Table {
    std::array<char, 256> ansi{};
    std::array<char32_t, 256> character{};
};

const Cp866Table& cp866Table() {
    // Built once, on the first call, from the two code pages' Unicode mappings; C++ runs this
    // first initialisation only once, even across threads.
    static const Cp866Table table = [] {
        Cp866Table made;
        const CodePage& cp866 = CodePage::named("CP866");
        for (int b = 0; b < 256; ++b) {
            const char32_t c = cp866.toUnicode((unsigned char)b);
            const int ansi = ansiCodePage().fromUnicode(c);
            made.character[std::size_t(b)] = c;
            // A negative fromUnicode result means the ANSI code page has no byte for the
            // character.
            made.ansi[std::size_t(b)] = ansi < 0 ? kLackedCharacter : char(ansi);
        }
        return made;
    }();
    return table;
}

void appendUtf8Line(std::string& out, std::u32string& lacked, std::string_view line) {
    // The callback's byte stands in `out` for the character it is given; kUnknownCharacter there
    // is taken as a broken sequence and fails the line.
    appendAnsiFromUtf8(out, line, [&lacked](char32_t c) -> char {
        if (c == kUnknownCharacter) throw Error("an invalid UTF-8 sequence");
        lacked += c;
        return kLackedCharacter;
    });
}

}  // namespace

std::string_view encodingName(TextEncoding encoding) {
    for (const auto& [name, named] : kNames) {
        if (named == encoding) return name;
    }
    return "UTF-8";
}

std::optional<TextEncoding> encodingNamed(std::string_view name) {
    for (const auto& [known, encoding] : kNames) {
        // Equal sizes plus a case-blind prefix match make a whole-name match: "cp866" matches
        // "CP866", while "cp8" and "cp8666" do not.
        if (known.size() == name.size() && startsWithIgnoringCase(name, known)) return encoding;
    }
    return std::nullopt;
}

EightBitLetters eightBitLettersOf(std::string_view line) {
    EightBitLetters letters;
    for (const char c : line) {
        const auto b = static_cast<unsigned char>(c);
        // For example, bytes 0xC1, 0xE5 and 0x85 score 2 for Windows-1251 and 2 for CP866; 0xE5
        // adds nothing.
        if (b >= 0xC0 && b <= 0xDF) letters.windows1251 += 2;
        if (b >= 0xF0) letters.windows1251 += 1;
        if (b >= 0x80 && b <= 0x9F) letters.cp866 += 2;
        if (b >= 0xA0 && b <= 0xAF) letters.cp866 += 1;
    }
    return letters;
}

bool isUtf8(std::string_view line) {
    for (std::size_t pos = 0; pos < line.size();) {
        if ((line[pos] & 0x80) == 0) {
            ++pos;
        } else if (decodeUtf8(line, pos) == kUnknownCharacter) {
            return false;
        }
    }
    return true;
}

ByteOrderMark byteOrderMarkOf(std::string_view start) {
    if (start.starts_with("\xEF\xBB\xBF")) return ByteOrderMark::Utf8;
    if (start.starts_with("\xFF\xFE")) return ByteOrderMark::Utf16LittleEndian;
    if (start.starts_with("\xFE\xFF")) return ByteOrderMark::Utf16BigEndian;
    return ByteOrderMark::None;
}

void Utf16ToUtf8::feed(std::string_view chunk, std::string& out) {
    std::size_t at = 0;
    // A byte left over from the last chunk is paired with this chunk's first byte before the rest
    // is read two bytes at a time.
    if (!pendingByte_.empty() && !chunk.empty()) {
        pendingByte_ += chunk[0];
        at = 1;
        const auto a = static_cast<unsigned char>(pendingByte_[0]);
        const auto b = static_cast<unsigned char>(pendingByte_[1]);
        // Little-endian puts the low byte first: bytes 0x41 0x00 give the unit 0x0041.
        take(char16_t(bigEndian_ ? (a << 8 | b) : (b << 8 | a)), out);
        pendingByte_.clear();
    }
    for (; at + 1 < chunk.size(); at += 2) {
        const auto a = static_cast<unsigned char>(chunk[at]);
        const auto b = static_cast<unsigned char>(chunk[at + 1]);
        take(char16_t(bigEndian_ ? (a << 8 | b) : (b << 8 | a)), out);
    }
    // An odd byte count leaves one byte, kept for the next feed or reported by finish.
    if (at < chunk.size()) pendingByte_ = chunk.substr(at);
}

void Utf16ToUtf8::take(char16_t unit, std::string& out) {
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    // A held high surrogate either pairs with this unit or is given up as kUnknownCharacter, after
    // which this unit is taken on its own.
    if (highSurrogate_ != 0) {
        if (low) {
            // For example, 0xD83D then 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            appendUtf8(out, 0x10000 + ((char32_t(highSurrogate_) - 0xD800) << 10) +
                                (char32_t(unit) - 0xDC00));
            highSurrogate_ = 0;
            return;
        }
        appendUtf8(out, kUnknownCharacter);
        highSurrogate_ = 0;
    }
    if (high) {
        highSurrogate_ = unit;
    } else {
        // A low surrogate with no high one before it becomes kUnknownCharacter.
        appendUtf8(out, low ? kUnknownCharacter : char32_t(unit));
    }
}

void Utf16ToUtf8::finish(std::string& out) {
    // The state is cleared as well, so the same converter can begin another text.
    if (highSurrogate_ != 0 || !pendingByte_.empty()) appendUtf8(out, kUnknownCharacter);
    highSurrogate_ = 0;
    pendingByte_.clear();
}

void appendAnsiLine(std::string& out, std::u32string& lacked, std::string_view line,
                    TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf8:
        // UTF-16 arrives here already made UTF-8, so both take the UTF-8 path.
        case TextEncoding::Utf16:
            appendUtf8Line(out, lacked, line);
            return;
        case TextEncoding::Windows1251:
            // The line's bytes are kept as they are; 0x98 is refused because in the output that
            // byte means a lacked character.
            if (line.find(kLackedCharacter) != std::string_view::npos)
                throw Error("byte 0x98 is no character of Windows-1251");
            out.append(line);
            return;
        case TextEncoding::Cp866: {
            const Cp866Table& table = cp866Table();
            for (const char c : line) {
                const auto b = static_cast<unsigned char>(c);
                out += table.ansi[b];
                // The lacked byte is still written, so the text keeps the character's place while
                // `lacked` records which character it was.
                if (table.ansi[b] == kLackedCharacter) lacked += table.character[b];
            }
            return;
        }
    }
}

}  // namespace geocalc
