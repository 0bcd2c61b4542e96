#include "import/line_fields.h"

#include <algorithm>
#include <bit>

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
    tally.any = true;
    for (std::size_t k = 0; k < std::size(kCandidates); ++k) {
        if (!tally.splits[k]) continue;
        if (line.find(kCandidates[k]) == std::string_view::npos) {
            tally.splits[k] = false;
            continue;
        }
        try {
            tally.splits[k] = splitter_.split(number, line, kCandidates[k]).size() >= 2;
        } catch (const Error&) {  // an unclosed quote: the line is read, and fails, later
        }
    }
    if (heading) return;
    const std::vector<std::string_view>* blanks = nullptr;
    try {
        blanks = &splitter_.split(number, line, ' ');
    } catch (const Error&) {
        return;
    }
    fewestBlankFields_ =
        fewestBlankFields_ == 0 ? blanks->size() : std::min(fewestBlankFields_, blanks->size());
    commaMarksEverywhere_ =
        commaMarksEverywhere_ && blanks->size() >= 3 &&
        std::any_of(blanks->begin(), blanks->end(), [](std::string_view f) {
            return f.find(',') != std::string::npos && isDecimalWithMark(f, ',');
        });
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
