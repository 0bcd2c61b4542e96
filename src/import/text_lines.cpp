#include "import/text_lines.h"

#include <algorithm>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "charset/code_page.h"
#include "core/error.h"
#include "import/byte_search.h"

namespace geocalc {

void failAtLine(std::size_t number, std::string_view what) {
    throw Error(std::string("Line ").append(std::to_string(number)).append(": ").append(what));
}

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kNoWindows1251Character = char(0x98);

// What a text's bytes hold: a byte with its high bit set (no ASCII), a NUL;
// sixteen bytes at a time where SSE2 is there (every x86-64).
struct ByteClasses {
    bool high = false, nul = false;
};

ByteClasses classesOf(std::string_view text) {
    ByteClasses classes;
    std::size_t at = 0;
#if defined(__SSE2__)
    __m128i any = _mm_setzero_si128(), nuls = _mm_setzero_si128();
    for (; at + 16 <= text.size(); at += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        any = _mm_or_si128(any, v);
        nuls = _mm_or_si128(nuls, _mm_cmpeq_epi8(v, _mm_setzero_si128()));
    }
    classes.high = _mm_movemask_epi8(any) != 0;
    classes.nul = _mm_movemask_epi8(nuls) != 0;
#endif
    for (; at < text.size(); ++at) {
        classes.high = classes.high || (text[at] & 0x80) != 0;
        classes.nul = classes.nul || text[at] == '\0';
    }
    return classes;
}

// The bytes a UTF-8 sequence takes, from its first.
std::size_t sequenceLength(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    return byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
}

// Whether a text handed over in chunks is UTF-8 throughout; a sequence cut
// by a chunk's end is completed from the next.
class Utf8Check {
public:
    // `ascii`: the chunk has no byte with its high bit set.
    void feed(std::string_view chunk, bool ascii) {
        if (!valid_) return;
        if (!cut_.empty()) {
            const std::size_t n = std::min(sequenceLength(cut_[0]) - cut_.size(), chunk.size());
            cut_.append(chunk.substr(0, n));
            chunk.remove_prefix(n);
            if (cut_.size() < sequenceLength(cut_[0])) return;
            std::size_t pos = 0;
            valid_ = decodeUtf8(cut_, pos) != kUnknownCharacter;
            cut_.clear();
        }
        if (ascii) return;
        for (std::size_t pos = 0; valid_ && pos < chunk.size();) {
            if ((chunk[pos] & 0x80) == 0) {
                ++pos;
            } else if (pos + sequenceLength(chunk[pos]) > chunk.size()) {
                cut_ = chunk.substr(pos);
                return;
            } else {
                valid_ = decodeUtf8(chunk, pos) != kUnknownCharacter;
            }
        }
    }
    bool valid() const { return valid_ && cut_.empty(); }

private:
    bool valid_ = true;
    std::string cut_;
};

// The lines that hold something, as the file writes them (a byte-order mark
// left off), until `take(number, line, plain)` returns false; `plain` says
// the line is known to be ASCII without a NUL. `observe(chunk, classes)` sees
// each chunk read. True when the text starts with a byte-order mark. (A
// template so that the per-line call is inlined.)
template <typename Take, typename Observe>
bool forEachRawLine(const TextChunks& chunks, const Take& take, const Observe& observe) {
    bool taking = true;
    std::string pending;  // a line begun in an earlier chunk
    std::size_t number = 0;
    bool afterCr = false;  // the last chunk ended with CR: a LF first in this one ends nothing
    bool marked = false;
    bool plainChunk = false;
    auto keep = [&](std::string_view part) {
        if (pending.size() + part.size() > kLongestTextLine) {
            failAtLine(number + 1, std::string("the line is longer than ")
                                       .append(std::to_string(kLongestTextLine))
                                       .append(" bytes"));
        }
    };
    auto finish = [&](std::string_view line, bool plain) {
        ++number;
        if (number == 1 && line.starts_with(kByteOrderMark)) {
            line.remove_prefix(kByteOrderMark.size());
            marked = true;
        }
        line = trimmedBlanks(line);
        if (!line.empty() && line.front() != '#') taking = take(number, line, plain);
    };
    chunks([&](std::string_view chunk) {
        const ByteClasses classes = classesOf(chunk);
        observe(chunk, classes);
        plainChunk = !classes.high && !classes.nul;
        std::size_t start = afterCr && chunk.starts_with('\n') ? 1 : 0;
        afterCr = false;
        for (;;) {
            const std::size_t at = findEither(chunk, start, '\n', '\r');
            const std::string_view part = chunk.substr(start, at - start);
            keep(part);
            if (at == chunk.size()) {
                pending.append(part);
                return true;
            }
            if (pending.empty()) {
                finish(part, plainChunk);
            } else {
                finish(pending.append(part), false);
                pending.clear();
            }
            if (!taking) return false;
            start = at + 1;
            if (chunk[at] == '\r') {
                if (start == chunk.size())
                    afterCr = true;
                else if (chunk[start] == '\n')
                    ++start;
            }
        }
    });
    if (taking && !pending.empty()) finish(pending, false);
    return marked;
}

}  // namespace

TextLines::TextLines(TextChunks chunks, const std::function<bool(std::string_view)>& look)
    : chunks_(std::move(chunks)) {
    Utf8Check utf8;
    bool whole = true;
    marked_ = forEachRawLine(
        chunks_,
        [&](std::size_t, std::string_view line, bool) {
            whole = look(line);
            return whole;
        },
        [&utf8](std::string_view chunk, ByteClasses classes) { utf8.feed(chunk, !classes.high); });
    // Read through, the text has told its encoding on the way.
    if (marked_ || whole) utf8_ = marked_ || utf8.valid();
}

bool TextLines::isUtf8() const {
    if (!utf8_) {
        Utf8Check utf8;
        chunks_([&utf8](std::string_view chunk) {
            utf8.feed(chunk, !classesOf(chunk).high);
            return true;
        });
        utf8_ = utf8.valid();
    }
    return *utf8_;
}

void TextLines::forEach(const std::function<void(std::size_t, std::string_view)>& take) const {
    std::string converted;
    const auto inAnsi = [&](std::size_t number, std::string_view line, bool plain) {
        const ByteClasses classes = plain ? ByteClasses{} : classesOf(line);
        if (classes.nul) failAtLine(number, "a NUL byte is no text");
        if (!classes.high) {
            take(number, line);
            return true;
        }
        const bool utf8 = isUtf8();
        if (!utf8 && line.find(kNoWindows1251Character) != std::string_view::npos)
            failAtLine(number, "the text is neither UTF-8 nor Windows-1251");
        if (!utf8) {
            take(number, line);
            return true;
        }
        converted.clear();
        appendAnsiFromUtf8(converted, line, [number](char32_t c) -> char {
            if (c == kUnknownCharacter) failAtLine(number, "an invalid UTF-8 sequence");
            failAtLine(number, "a character Windows-1251 lacks (" + codePointName(c) + ")");
        });
        take(number, converted);
        return true;
    };
    forEachRawLine(chunks_, inAnsi, [](std::string_view, ByteClasses) {});
}

}  // namespace geocalc
