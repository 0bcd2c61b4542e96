#include "import/line_fields.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/error.h"
#include "import/byte_search.h"
#include "import/point_number.h"
#include "import/text_lines.h"

namespace geocalc {

namespace {

bool isDecimalWithMark(std::string_view text, char mark) {
    PointNumber number;
    return PointNumber::read(text, number) && (number.mark == 0 || number.mark == mark);
}

// A quoted field from its opening quote at `at`, appended to `field` ("" inside
// is a quote); where the text after its closing quote begins.
std::size_t readQuoted(std::size_t number, std::string_view text, std::size_t at,
                       std::string& field) {
    for (++at;; ++at) {
        if (at >= text.size()) failAtLine(number, "a quoted field has no closing quote");
        if (text[at] != '"') {
            field += text[at];
        } else if (at + 1 < text.size() && text[at + 1] == '"') {
            field += '"';
            ++at;
        } else {
            return at + 1;
        }
    }
}

bool holdsDigit(std::string_view line) {
    return std::any_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What the separator's choice asks of a line, found in one pass over it
// sixteen bytes at a time: which candidates and quotes it holds, and the fields it
// splits into at blanks (where it holds no quote).
struct LineBytes {
    bool semicolon = false, tab = false, comma = false, quote = false;
    std::size_t blankFields = 0;
};

// Bit i of each mask for the block's byte i: the bytes equal to `c`.
struct BlockMasks {
    std::uint32_t semicolons = 0, tabs = 0, commas = 0, quotes = 0, blanks = 0;
};

BlockMasks masksOf(std::string_view line, std::size_t from) {
    BlockMasks masks;
#if defined(__SSE2__)
    constexpr std::size_t kBlock = 16;
    if (line.size() >= kBlock) {
        // The last block: the sixteen bytes that end the line, the bits
        // before `from` dropped.
        const std::size_t at = std::min(from, line.size() - kBlock);
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + at));
        auto equal = [&v, shift = from - at](char c) {
            return std::uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(c)))) >> shift;
        };
        masks.tabs = equal('\t');
        return {equal(';'), masks.tabs, equal(','), equal('"'), equal(' ') | masks.tabs};
    }
#endif
    for (std::size_t i = 0; i < 16 && from + i < line.size(); ++i) {
        const std::uint32_t bit = std::uint32_t(1) << i;
        const char c = line[from + i];
        masks.semicolons |= c == ';' ? bit : 0;
        masks.tabs |= c == '\t' ? bit : 0;
        masks.commas |= c == ',' ? bit : 0;
        masks.quotes |= c == '"' ? bit : 0;
        masks.blanks |= c == ' ' || c == '\t' ? bit : 0;
    }
    return masks;
}

LineBytes lineBytesOf(std::string_view line) {
    std::uint32_t semicolons = 0, tabs = 0, commas = 0, quotes = 0;
    std::uint32_t afterBlank = 1;  // the line's start counts as a blank
    std::size_t fields = 0;
    for (std::size_t from = 0; from < line.size(); from += 16) {
        const BlockMasks masks = masksOf(line, from);
        semicolons |= masks.semicolons;
        tabs |= masks.tabs;
        commas |= masks.commas;
        quotes |= masks.quotes;
        // Past the line's end counts as blank: no field starts there.
        const std::size_t bytes = std::min<std::size_t>(16, line.size() - from);
        const std::uint32_t blanks = masks.blanks | (0xFFFFu << bytes & 0xFFFFu);
        fields += std::size_t(std::popcount(~blanks & 0xFFFFu & (blanks << 1 | afterBlank)));
        afterBlank = blanks >> 15 & 1;
    }
    return {semicolons != 0, tabs != 0, commas != 0, quotes != 0, fields};
}

}  // namespace

// The common case: no quotes, so each separator ends a field. False, with
// nothing split, for a line with a quote.
bool LineSplitter::splitUnquoted(std::string_view text, char separator) {
    // Most files have no blanks around their fields: trimming is then skipped.
    const bool blanks = findEither(text, 0, ' ', '\t') != text.size();
    auto field = [&](std::size_t start, std::size_t end) {
        const std::string_view f(text.data() + start, end - start);
        fields_.push_back(blanks ? trimmedBlanks(f) : f);
    };
    std::size_t start = 0;
    // A usual line's matches in one mask, so that the loop over them runs as
    // many times as the line has fields, which is the same line after line.
    for (std::size_t segment = 0; segment < text.size(); segment += 64) {
        std::uint64_t found = 0;
        for (std::size_t block = 0; block < 64 && segment + block < text.size(); block += 16)
            found |= std::uint64_t(blockMatches(text, segment + block, separator, '"')) << block;
        for (; found != 0; found &= found - 1) {
            const std::size_t at = segment + std::size_t(std::countr_zero(found));
            if (text[at] == '"') {
                fields_.clear();
                return false;
            }
            field(start, at);
            start = at + 1;
        }
    }
    field(start, text.size());
    return true;
}

// A line's fields: split at the separator (runs of blanks for ' '), a field
// that starts with '"' running to its closing quote. The fields are views of
// the line, or of `unquoted_` for a quoted one.
const std::vector<std::string_view>& LineSplitter::split(std::size_t number, std::string_view text,
                                                         char separator) {
    std::vector<std::string_view>& fields = fields_;
    fields.clear();
    if (!unquoted_.empty()) unquoted_.clear();
    if (separator != ' ' && splitUnquoted(text, separator)) return fields;
    const bool blanks = separator == ' ';
    auto ends = [&](char c) { return blanks ? isBlank(c) : c == separator; };
    auto skipBlanks = [&](std::size_t at) {
        while (at < text.size() && isBlank(text[at]) && separator != '\t') ++at;
        return at;
    };
    for (std::size_t at = 0; at <= text.size();) {
        at = skipBlanks(at);
        if (blanks && at == text.size()) break;
        std::size_t end = at;
        if (at < text.size() && text[at] == '"') {
            std::string& field = unquoted_.emplace_back();
            end = skipBlanks(readQuoted(number, text, at, field));
            if (end < text.size() && !ends(text[end]))
                failAtLine(number, "text follows a quoted field's closing quote");
            fields.push_back(field);
        } else {
            while (end < text.size() && !ends(text[end])) ++end;
            fields.push_back(trimmedBlanks(text.substr(at, end - at)));
        }
        if (end >= text.size()) break;
        at = end + 1;
    }
    return fields;
}

void SeparatorChoice::look(std::size_t number, std::string_view line) {
    // A heading's words need not split as the points do: they are asked
    // only where no point is.
    const bool heading = number <= 2 && !holdsDigit(line);
    Tally& tally = heading ? headings_ : points_;
    if (!heading && ++pointLines_ > kLinesAsked &&
        (points_.splits[0] || points_.splits[1] || points_.splits[2]))
        return;
    tally.any = true;
    const LineBytes bytes = lineBytesOf(line);
    const bool holds[] = {bytes.semicolon, bytes.tab, bytes.comma};
    for (std::size_t k = 0; k < std::size(kCandidates); ++k) {
        if (!tally.splits[k]) continue;
        if (!holds[k]) {
            tally.splits[k] = false;
        } else if (bytes.quote) {  // the candidate may stand only inside quotes
            try {
                tally.splits[k] = splitter_.split(number, line, kCandidates[k]).size() >= 2;
            } catch (const Error&) {  // an unclosed quote: the line is read, and fails, later
            }
        }
    }
    if (heading) return;
    if (!bytes.quote && !commaMarksEverywhere_) {
        countBlankFields(bytes.blankFields);
        return;
    }
    const std::vector<std::string_view>* blanks = nullptr;
    try {
        blanks = &splitter_.split(number, line, ' ');
    } catch (const Error&) {
        return;
    }
    countBlankFields(blanks->size());
    commaMarksEverywhere_ =
        commaMarksEverywhere_ && blanks->size() >= 3 &&
        std::any_of(blanks->begin(), blanks->end(), [](std::string_view f) {
            return f.find(',') != std::string::npos && isDecimalWithMark(f, ',');
        });
}

void SeparatorChoice::countBlankFields(std::size_t fields) {
    fewestBlankFields_ = fewestBlankFields_ == 0 ? fields : std::min(fewestBlankFields_, fields);
}

char SeparatorChoice::separator() const {
    const Tally& tally = points_.any ? points_ : headings_;
    if (!tally.any) return ' ';
    if (tally.splits[0]) return ';';
    if (tally.splits[1]) return '\t';
    if (tally.splits[2] && !(points_.any && commaMarksEverywhere_)) return ',';
    return ' ';
}

}  // namespace geocalc
