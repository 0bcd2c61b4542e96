#include "import/point_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <utility>

#include "charset/ansi_case.h"
#include "core/error.h"
#include "import/byte_search.h"

namespace geocalc {

namespace {

constexpr std::size_t kFieldNameLength = 10;

std::string quoted(std::string_view text) { return std::string("'").append(text).append("'"); }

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

namespace {

std::string lowerCase(std::string_view text) {
    std::string lower;
    for (const char c : trimmedBlanks(text)) lower += ansiToLower(c);
    return lower;
}

// The heading's name for a column, or nothing.
enum class Role { Name, X, Y, Other };
Role roleOf(std::string_view heading) {
    static constexpr std::array<std::string_view, 4> kNames = {
        "name", "\xE8\xEC\xFF", "\xF2\xEE\xF7\xEA\xE0", "\xB9"};  // имя, точка, №
    static constexpr std::array<std::string_view, 3> kXs = {"x", "\xF1\xE5\xE2\xE5\xF0",
                                                            "n"};  // север
    static constexpr std::array<std::string_view, 3> kYs = {"y", "\xE2\xEE\xF1\xF2\xEE\xEA",
                                                            "e"};  // восток
    const std::string lower = lowerCase(heading);
    auto in = [&lower](const auto& names) {
        return std::find(names.begin(), names.end(), lower) != names.end();
    };
    return in(kNames) ? Role::Name : in(kXs) ? Role::X : in(kYs) ? Role::Y : Role::Other;
}

std::string defaultName(std::size_t other) {
    if (other == 0) return "H";
    if (other == 1) return "CODE";
    return std::string("F").append(std::to_string(other + 2));
}

// A dBASE field name from a heading's text: at most ten characters, blanks
// as "_", upper case; the default where that leaves nothing or a name taken.
std::string fieldNameOf(std::string_view heading, std::size_t other,
                        const std::vector<std::string>& taken) {
    std::string name;
    for (const char c : trimmedBlanks(heading).substr(0, kFieldNameLength)) {
        name += isBlank(c) ? '_' : (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    }
    const bool used = name.empty() || std::find(taken.begin(), taken.end(), name) != taken.end();
    return used ? defaultName(other) : name;
}

}  // namespace

bool SeparatorTally::look(std::string_view line) {
    semicolon_ = line.find(';') != std::string_view::npos;
    if (semicolon_) return false;  // ";" wherever a line has one
    tabEverywhere_ = tabEverywhere_ && line.find('\t') != std::string_view::npos;
    if (line.find(',') == std::string_view::npos) {
        commaMarksEverywhere_ = false;
        return true;
    }
    comma_ = true;
    if (!commaMarksEverywhere_) return true;
    const std::vector<std::string_view>* fields = nullptr;
    try {
        fields = &splitter_.split(0, line, ' ');
    } catch (const Error&) {  // an unclosed quote: the line is read, and fails, later
        commaMarksEverywhere_ = false;
        return true;
    }
    commaMarksEverywhere_ =
        fields->size() >= 3 && std::any_of(fields->begin(), fields->end(), [](std::string_view f) {
            return f.find(',') != std::string::npos && isDecimalWithMark(f, ',');
        });
    return true;
}

char SeparatorTally::separator() const {
    if (semicolon_) return ';';
    if (tabEverywhere_) return '\t';
    if (!comma_) return ' ';
    return commaMarksEverywhere_ ? ' ' : ',';
}

PointText::PointText(TextLines lines, char separator)
    : lines_(std::move(lines)), separator_(separator) {
    LineSplitter splitter;
    PointRow row;
    PointNumber x, y;
    bool first = true;
    std::size_t widest = 0;
    lines_.forEach([&](std::size_t number, std::string_view line) {
        const std::vector<std::string_view>& fields = splitter.split(number, line, separator_);
        widest = std::max(widest, fields.size());
        if (std::exchange(first, false) &&
            (fields.size() < 3 || !PointNumber::isDecimal(fields[1]) ||
             !PointNumber::isDecimal(fields[2]))) {
            headed_ = true;
            readHeading(fields);
            return;
        }
        checkLine(number, fields, x, y);
        tally(rowOf(fields, row), x, y, number);
    });
    finishShape("The file holds no points");
    nameOtherColumns(widest);
}

void PointText::readHeading(const std::vector<std::string_view>& fields) {
    heading_.assign(fields.begin(), fields.end());
    std::optional<std::size_t> name, x, y;
    for (std::size_t c = 0; c < fields.size(); ++c) {
        const Role role = roleOf(fields[c]);
        if (role == Role::Name && !name) name = c;
        if (role == Role::X && !x) x = c;
        if (role == Role::Y && !y) y = c;
    }
    if (!x || !y) return;
    columns_.x = *x;
    columns_.y = *y;
    std::size_t firstOther = 0;  // the name where the heading does not say
    while (firstOther == *x || firstOther == *y) ++firstOther;
    columns_.name = name.value_or(firstOther);
}

void PointText::checkLine(std::size_t number, const std::vector<std::string_view>& fields,
                          PointNumber& x, PointNumber& y) {
    std::size_t longest = 0;
    for (const std::string_view field : fields) longest = std::max(longest, field.size());
    if (fields.size() <= std::max({columns_.name, columns_.x, columns_.y}) ||
        longest > kLongestPointName) {
        failMisshapen(number, fields);
    }
    // X's faults before Y's.
    readCoordinate(number, fields[columns_.x], x);
    readCoordinate(number, fields[columns_.y], y);
}

void PointText::failMisshapen(std::size_t number,
                              const std::vector<std::string_view>& fields) const {
    for (const auto& [column, what] : {std::pair{columns_.name, "name"}, std::pair{columns_.x, "X"},
                                       std::pair{columns_.y, "Y"}}) {
        if (column >= fields.size())
            failAtLine(number, std::string("the ").append(what).append(" field is missing"));
    }
    const std::size_t c = std::size_t(
        std::find_if(fields.begin(), fields.end(),
                     [](std::string_view field) { return field.size() > kLongestPointName; }) -
        fields.begin());
    std::string what = c == columns_.name
                           ? std::string("the name")
                           : quoted(std::string(fields[c].substr(0, 20)).append("..."));
    failAtLine(number, what.append(" is longer than ")
                           .append(std::to_string(kLongestPointName))
                           .append(" characters"));
}

void PointText::readCoordinate(std::size_t number, std::string_view text, PointNumber& read) {
    if (!PointNumber::read(text, read))
        failAtLine(number, quoted(text).append(" is not a valid floating point value"));
    if (read.mark != 0) {
        if (mark_ != 0 && mark_ != read.mark)
            failAtLine(number, "the file mixes \".\" and \",\" as decimal marks");
        mark_ = read.mark;
    }
}

bool PointText::stillFits(const std::vector<std::string_view>& fields) const {
    return fields.size() > std::max({columns_.name, columns_.x, columns_.y}) &&
           fields.size() <= shape_.columns.size();
}

const PointRow& PointText::rowOf(const std::vector<std::string_view>& fields, PointRow& row) const {
    // Every column but the name, X and Y follows them in the file's order; a
    // line short of the widest has empty texts there.
    const bool inFileOrder = columns_.name == 0 && columns_.x == 1 && columns_.y == 2;
    if (inFileOrder && fields.size() >= shape_.columns.size()) return fields;
    if (inFileOrder) {
        row.assign(fields.begin(), fields.end());
    } else {
        row.assign({fields[columns_.name], fields[columns_.x], fields[columns_.y]});
        for (std::size_t c = 0; c < fields.size(); ++c) {
            if (c != columns_.name && c != columns_.x && c != columns_.y) row.push_back(fields[c]);
        }
    }
    row.resize(std::max(row.size(), shape_.columns.size()));
    return row;
}

void PointText::nameOtherColumns(std::size_t count) {
    shape_.columns = {"NAME", "X", "Y"};
    for (std::size_t c = 0; c < count; ++c) {
        if (c == columns_.name || c == columns_.x || c == columns_.y) continue;
        const std::size_t other = shape_.columns.size() - 3;
        shape_.columns.push_back(c < heading_.size()
                                     ? fieldNameOf(heading_[c], other, shape_.columns)
                                     : defaultName(other));
    }
    shape_.widths.resize(shape_.columns.size());
}

void PointText::forEachPoint(const std::function<void(const PointRow&)>& take) const {
    LineSplitter splitter;
    PointRow row;
    bool first = headed_;
    lines_.forEach([&](std::size_t number, std::string_view line) {
        if (std::exchange(first, false)) return;
        const std::vector<std::string_view>& fields = splitter.split(number, line, separator_);
        if (!stillFits(fields)) throw Error("The file changed while it was read");
        take(rowOf(fields, row));
    });
}

}  // namespace geocalc
