/*
 * Converts texts between the core's Windows-1251 bytes and UTF-8. A CodePage holds a 256-entry
 * table from each byte to its character, built by decodeEveryByte for an iconv name, and a reverse
 * map of every byte whose character is known. named() keeps one page per name for the whole run,
 * and ansiCodePage() pins the CP1251 one. The UTF-8 helpers encode and strictly decode one code
 * point at a time, and the ANSI conversions use them. The conversions differ only in what a
 * character the page lacks becomes: a replacement byte, or an Error naming its code point.
 */
#include "charset/code_page.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "core/byte_words.h"
#include "core/error.h"

namespace geocalc {

// Bytes whose character is unknown stay out of the reverse map, so fromUnicode never gives them
// back; where two bytes decode to one character, emplace keeps the lower byte, seen first.
CodePage::CodePage(std::string name) : name_(std::move(name)), toUnicode_(decodeEveryByte(name_)) {
    for (int b = 0; b < 256; ++b) {
        const char32_t c = toUnicode_[std::size_t(b)];
        if (c != kUnknownCharacter) fromUnicode_.emplace(c, static_cast<unsigned char>(b));
    }
}

// The mutex guards the creation of entries across threads; pages are never removed, so the
// returned reference stays valid for the run and each name is decoded only once.
const CodePage& CodePage::named(const std::string& iconvName) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<CodePage>> pages;
    std::lock_guard lock(mutex);
    auto& page = pages[iconvName];
    if (!page) page.reset(new CodePage(iconvName));
    return *page;
}

// An ASCII character the page maps to itself is its own byte without a map lookup; anything else
// absent from the reverse map gives -1, which callers treat as lacking.
int CodePage::fromUnicode(char32_t c) const {
    if (c < 0x80 && toUnicode_[c] == c) return int(c);
    auto it = fromUnicode_.find(c);
    return it == fromUnicode_.end() ? -1 : it->second;
}

const CodePage& ansiCodePage() {
    static const CodePage& page = CodePage::named("CP1251");
    return page;
}

// Writes c as one to four bytes by its size, e.g. 0x416 (below 0x800) becomes 0xC0|0x10 = 0xD0,
// then 0x80|0x16 = 0x96.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Reads one code point at pos, which must be below text.size(), and moves pos past it; a malformed
// sequence moves pos only past its lead byte, so decoding resumes at the next byte.
char32_t decodeUtf8(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) return lead;
    // Leads 0xC2-0xDF start two bytes, 0xE0-0xEF three, 0xF0-0xF4 four; continuation bytes and the
    // always-overlong 0xC0 and 0xC1 get 0.
    int length = lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    // Leads from 0xF5 up fall into the three-byte branch above, so they are reset here.
    if (lead >= 0xF5) length = 0;
    if (length == 0 || pos + std::size_t(length - 1) > text.size()) return kUnknownCharacter;
    // The lead keeps its low 7-length bits: five for two bytes, four for three, three for four.
    char32_t c = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + std::size_t(i - 1)]);
        if ((next & 0xC0) != 0x80) return kUnknownCharacter;
        c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and code points beyond Unicode are
    // malformed: they would otherwise smuggle in NUL, "." and the like.
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    // E.g. E0 80 AE gives 0x2E, below kShortest[3] = 0x800, so it is refused.
    if (c < kShortest[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return kUnknownCharacter;
    pos += std::size_t(length - 1);
    return c;
}

// Runs of ASCII, most of every text, are the same in both and go as a block.
void appendUtf8FromAnsi(std::string& out, std::string_view ansi) {
    // Most texts are ASCII, the same bytes in both: one copy.
    if (!words::any(ansi.data(), ansi.size(),
                    [](std::uint64_t w) { return w & words::kHighBits; })) {
        out += ansi;
        return;
    }
    const CodePage& page = ansiCodePage();
    // run marks the start of the pending ASCII stretch, appended in one piece at the next high
    // byte or at the end.
    std::size_t run = 0;
    for (std::size_t i = 0; i < ansi.size(); ++i) {
        const auto byte = static_cast<unsigned char>(ansi[i]);
        if (byte < 0x80) continue;
        out.append(ansi.substr(run, i - run));
        const char32_t u = page.toUnicode(byte);
        // A byte the page leaves undefined still yields a character, the replacement, rather than
        // vanishing.
        appendUtf8(out, u == kUnknownCharacter ? char32_t(kReplacementChar) : u);
        run = i + 1;
    }
    out.append(ansi.substr(run));
}

std::string utf8FromAnsi(std::string_view ansi) {
    std::string out;
    appendUtf8FromAnsi(out, ansi);
    return out;
}

void appendAnsiFromUtf8(std::string& out, std::string_view utf8,
                        const std::function<char(char32_t)>& lacked) {
    const CodePage& page = ansiCodePage();
    // A malformed sequence decodes to kUnknownCharacter and is looked up like any other character,
    // reaching lacked unless found.
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t c = decodeUtf8(utf8, pos);
        const int b = page.fromUnicode(c);
        out += b < 0 ? lacked(c) : char(b);
    }
}

std::string codePointName(char32_t c) {
    std::string code;  // at least four hex digits
    // Pads to four digits and grows beyond them: 0x41 gives U+0041, 0x1F600 gives U+1F600.
    for (char32_t rest = c; rest != 0 || code.size() < 4; rest >>= 4)
        code.insert(code.begin(), "0123456789ABCDEF"[rest & 0xF]);
    return "U+" + code;
}

namespace {

std::string toAnsi(std::string_view utf8, const std::function<char(char32_t)>& lacked) {
    std::string out;
    // Every code point consumes at least one input byte and writes one output byte, so this
    // reserve is never exceeded.
    out.reserve(utf8.size());
    appendAnsiFromUtf8(out, utf8, lacked);
    return out;
}

}  // namespace

std::string ansiFromUtf8(std::string_view utf8) {
    return toAnsi(utf8, [](char32_t) { return kReplacementChar; });
}

std::string ansiFromTypedUtf8(std::string_view utf8) {
    // Typed text is refused at its first character the page lacks instead of being altered.
    return toAnsi(utf8, [](char32_t c) -> char {
        throw Error("The character " + codePointName(c) +
                    " cannot be entered: texts here are in Windows-1251");
    });
}

}  // namespace geocalc
