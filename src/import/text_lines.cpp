/*
 * Splits a text, read chunk by chunk through a TextChunks callback, into numbered lines, and works
 * out their encoding before handing them to readers in Windows-1251. The constructor reads the
 * first bytes for a byte-order mark and wraps UTF-16 in a UTF-8 converter. It then reads every
 * line once, showing each to `look` and giving lines with high bytes to an EncodingSurvey, which
 * settles the encoding or fails naming a line. forEach and forEachWhile read the chunks again from
 * the start and convert each line with appendAnsiLine; only the unfinished line is held between
 * chunks.
 */
#include "import/text_lines.h"

#include <algorithm>
#include <string>
#include <utility>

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
constexpr char kEndOfText = '\x1A';  // Ctrl-Z
// The longest piece of a line a message quotes.
constexpr std::size_t kQuoted = 40;

// What a text's bytes hold: a byte with its high bit set (no ASCII), a NUL;
// sixteen bytes at a time where SSE2 is there (every x86-64).
struct ByteClasses {
    bool high = false, nul = false;
};

ByteClasses classesOf(std::string_view text) {
    ByteClasses classes;
    std::size_t at = 0;
#if defined(__SSE2__)
    // The loop ORs every 16-byte block together, so the sign-bit mask is nonzero when any byte has
    // its high bit set, and ORs the NUL comparison results likewise; the byte loop below then
    // takes the rest, for example the last 5 bytes of a 37-byte text after two blocks.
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

// The lines that hold something, as the file writes them (a byte-order mark
// left off, nothing from a Ctrl-Z on), until `take(number, line, plain)`
// returns false; `plain` says the line is known to be ASCII without a NUL.
// (A template so that the per-line call is inlined.)
template <typename Take>
void forEachRawLine(const TextChunks& chunks, const Take& take) {
    // Turns false once `take` asks to stop; after that no further line is finished.
    bool taking = true;
    std::string pending;  // a line begun in an earlier chunk
    std::size_t number = 0;
    bool afterCr = false;  // the last chunk ended with CR: a LF first in this one ends nothing
    bool plainChunk = false;
    auto keep = [&](std::string_view part) {
        // Checked before the part is appended, so a line fails as soon as it would pass the limit;
        // number + 1 is the line still being read.
        if (pending.size() + part.size() > kLongestTextLine) {
            failAtLine(number + 1, std::string("the line is longer than ")
                                       .append(std::to_string(kLongestTextLine))
                                       .append(" bytes"));
        }
    };
    auto finish = [&](std::string_view line, bool plain) {
        // Every line ends here and counts, blank and comment lines included, so the numbers match
        // the file's.
        ++number;
        // Only a UTF-8 mark can stand here: a UTF-16 one is left off before the text is made
        // UTF-8.
        if (number == 1 && line.starts_with(kByteOrderMark))
            line.remove_prefix(kByteOrderMark.size());
        line = trimmedBlanks(line);
        if (!line.empty() && line.front() != '#') taking = take(number, line, plain);
    };
    bool ended = false;  // at a Ctrl-Z
    chunks([&](std::string_view chunk) {
        // The chunk is cut at a Ctrl-Z, and returning !ended below stops the chunks there; the
        // last part before the Ctrl-Z still ends as a line after the loop.
        if (const std::size_t end = chunk.find(kEndOfText); end != std::string_view::npos) {
            chunk = chunk.substr(0, end);
            ended = true;
        }
        const ByteClasses classes = classesOf(chunk);
        // A line wholly inside this chunk inherits the chunk's classes; one joined from earlier
        // chunks is passed as not plain, so the caller checks its bytes itself.
        plainChunk = !classes.high && !classes.nul;
        // A CR that ended the last chunk and the LF that starts this one are one line end, not an
        // extra empty line.
        std::size_t start = afterCr && chunk.starts_with('\n') ? 1 : 0;
        afterCr = false;
        for (;;) {
            const std::size_t at = findEither(chunk, start, '\n', '\r');
            const std::string_view part = chunk.substr(start, at - start);
            keep(part);
            // No line end in the rest of the chunk: the part waits in `pending` for the next
            // chunk.
            if (at == chunk.size()) {
                pending.append(part);
                return !ended;
            }
            if (pending.empty()) {
                finish(part, plainChunk);
            } else {
                finish(pending.append(part), false);
                pending.clear();
            }
            if (!taking) return false;
            start = at + 1;
            // CR LF counts as one end; a CR at the chunk's very end leaves the question to the
            // next chunk through afterCr.
            if (chunk[at] == '\r') {
                if (start == chunk.size())
                    afterCr = true;
                else if (chunk[start] == '\n')
                    ++start;
            }
        }
    });
    // A last line with no end, or one cut by a Ctrl-Z, is finished here.
    if (taking && !pending.empty()) finish(pending, false);
}

// The text's chunks made UTF-8 from UTF-16, its byte-order mark (where it
// has one) left off.
TextChunks utf8FromUtf16(TextChunks chunks, bool bigEndian, bool marked) {
    // Each pass gets its own converter and mark count, so the chunks can be read from the start
    // again as TextChunks requires.
    return [chunks = std::move(chunks), bigEndian,
            marked](const std::function<bool(std::string_view)>& take) {
        Utf16ToUtf8 converter(bigEndian);
        std::string utf8;
        bool taking = true;
        std::size_t mark = marked ? 2 : 0;  // the byte-order mark's bytes still to leave off
        chunks([&](std::string_view chunk) {
            // The two mark bytes are left off even when the first chunks are shorter than two
            // bytes.
            const std::size_t leftOff = std::min(mark, chunk.size());
            chunk.remove_prefix(leftOff);
            mark -= leftOff;
            utf8.clear();
            converter.feed(chunk, utf8);
            // A chunk that yields nothing, such as a lone byte held for the next one, is not
            // passed on and does not stop the reading.
            taking = utf8.empty() || take(utf8);
            return taking;
        });
        utf8.clear();
        converter.finish(utf8);
        // What finish yields for a half character at the end is passed on as one last chunk.
        if (taking && !utf8.empty()) take(utf8);
    };
}

std::string quotedStart(std::string_view text) {
    // For example, a 50-byte text is shown as its first 40 bytes followed by "..." inside the
    // quotes.
    return "'" + std::string(text.substr(0, kQuoted)) + (text.size() > kQuoted ? "...'" : "'");
}

// What the first reading learns of a text's encoding.
class EncodingSurvey {
public:
    void look(std::size_t number, std::string_view line) {
        // Only lines with high bytes reach here, so a UTF-8 line counted here is one with
        // non-ASCII characters.
        if (isUtf8(line)) {
            if (firstUtf8_ == 0) firstUtf8_ = number;
            return;
        }
        if (firstEightBit_ == 0) {
            firstEightBit_ = number;
            // One byte past kQuoted is kept so that quotedStart can tell the line was longer and
            // add "...".
            firstEightBitText_ = line.substr(0, kQuoted + 1);
        }
        const EightBitLetters letters = eightBitLettersOf(line);
        // The totals over all eight-bit lines decide the page; a lead of 2 on one line, one
        // upper-case letter or two lower-case ones, marks that line as clearly one page: scores 3
        // and 1 say Windows-1251.
        windows1251_ += letters.windows1251;
        cp866_ += letters.cp866;
        // A line whose letters clearly say one code page, for the text of
        // the other.
        if (letters.windows1251 >= letters.cp866 + 2 && first1251_ == 0) first1251_ = number;
        if (letters.cp866 >= letters.windows1251 + 2 && first866_ == 0) first866_ = number;
    }

    TextEncoding encoding() const {
        if (firstUtf8_ != 0 && firstEightBit_ != 0) {
            const bool utf8First = firstUtf8_ < firstEightBit_;
            failAtLine(
                std::max(firstUtf8_, firstEightBit_),
                "the file mixes encodings: line " +
                    std::to_string(std::min(firstUtf8_, firstEightBit_)) +
                    (utf8First ? " is UTF-8, this line is not" : " is not UTF-8, this line is"));
        }
        // No eight-bit line: the text is ASCII or UTF-8 throughout.
        if (firstEightBit_ == 0) return TextEncoding::Utf8;
        if (windows1251_ > cp866_) {
            // The totals choose one page, but a line that clearly says the other fails the text at
            // that line.
            if (first866_ != 0) mixed(first866_, TextEncoding::Windows1251, TextEncoding::Cp866);
            return TextEncoding::Windows1251;
        }
        if (cp866_ > windows1251_) {
            if (first1251_ != 0) mixed(first1251_, TextEncoding::Cp866, TextEncoding::Windows1251);
            return TextEncoding::Cp866;
        }
        // Equal totals fail, zero included when no byte falls in either range; the first eight-bit
        // line is shown as written and as read in CP866, with its lacked bytes shown as
        // kReplacementChar.
        std::string asCp866;
        std::u32string lacked;
        appendAnsiLine(asCp866, lacked, firstEightBitText_, TextEncoding::Cp866);
        for (char& c : asCp866) c = c == kLackedCharacter ? kReplacementChar : c;
        failAtLine(firstEightBit_, "the letters do not tell Windows-1251 (" +
                                       quotedStart(firstEightBitText_) + ") from CP866 (" +
                                       quotedStart(asCp866) + "): give the file's encoding");
    }

private:
    [[noreturn]] static void mixed(std::size_t number, TextEncoding text, TextEncoding line) {
        failAtLine(number, std::string("the file mixes encodings: its letters are ")
                               .append(encodingName(text))
                               .append(", this line's ")
                               .append(encodingName(line)));
    }

    // Line numbers start at 1, so 0 means none seen yet.
    std::size_t firstUtf8_ = 0, firstEightBit_ = 0, first1251_ = 0, first866_ = 0;
    std::string firstEightBitText_;
    long long windows1251_ = 0, cp866_ = 0;
};

}  // namespace

TextLines::TextLines(TextChunks chunks,
                     const std::function<void(std::size_t, std::string_view)>& look,
                     std::optional<TextEncoding> given)
    : chunks_(std::move(chunks)) {
    std::string start;  // enough for a byte-order mark
    // Only up to three bytes are read, enough for the longest mark; the read stops once they are
    // there, and a shorter text leaves `start` shorter.
    chunks_([&start](std::string_view chunk) {
        start.append(chunk.substr(0, 3 - start.size()));
        return start.size() < 3;
    });
    const ByteOrderMark mark = byteOrderMarkOf(start);
    const bool utf16 = mark == ByteOrderMark::Utf16LittleEndian ||
                       mark == ByteOrderMark::Utf16BigEndian || given == TextEncoding::Utf16;
    if (utf16) {
        // UTF-16 given without a mark is read little-endian, with no bytes left off.
        chunks_ = utf8FromUtf16(std::move(chunks_), mark == ByteOrderMark::Utf16BigEndian,
                                mark != ByteOrderMark::None);
    }
    EncodingSurvey survey;
    // This pass runs even for a given encoding, so that `look` sees every line and an overlong
    // line fails here.
    forEachRawLine(chunks_, [&](std::size_t number, std::string_view line, bool plain) {
        look(number, line);
        // A line known to be plain, or with no high byte, says nothing of the encoding.
        if (!plain && classesOf(line).high) survey.look(number, line);
        return true;
    });
    if (given) {
        encoding_ = *given;
    } else if (utf16) {
        encoding_ = TextEncoding::Utf16;
    } else if (mark != ByteOrderMark::Utf8) {
        encoding_ = survey.encoding();
    }
}

void TextLines::forEach(const std::function<void(const TextLine&)>& take) const {
    forEachWhile([&take](const TextLine& line) {
        take(line);
        return true;
    });
}

void TextLines::forEachWhile(const std::function<bool(const TextLine&)>& take) const {
    // Reused for every line; the text and lacked views handed to `take` point into them, or into
    // the chunk for an ASCII line, and last only until `take` returns.
    std::string converted;
    std::u32string lacked;
    forEachRawLine(chunks_, [&](std::size_t number, std::string_view line, bool plain) {
        // Plain lines skip the byte check, being known to hold no NUL and no high byte.
        const ByteClasses classes = plain ? ByteClasses{} : classesOf(line);
        if (classes.nul) failAtLine(number, "a NUL byte is no text");
        // An ASCII line reads the same in every encoding and goes out unconverted.
        if (!classes.high) return take(TextLine{number, line, {}});
        converted.clear();
        lacked.clear();
        try {
            appendAnsiLine(converted, lacked, line, encoding_);
        } catch (const Error& e) {
            // The encoding's failure is thrown again with the line's number in front.
            failAtLine(number, e.what());
        }
        return take(TextLine{number, converted, lacked});
    });
}

}  // namespace geocalc
