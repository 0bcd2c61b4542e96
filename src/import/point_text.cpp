/*
 * Reads a point text into a table's shape in a first pass and hands its points over in a second.
 * The constructor splits each line at the chosen separator and may take the first line, or the
 * first two where the first named no X and Y, as headings. It checks each point's name, X and Y
 * and tallies their widths and decimals, and nameColumns then names the further columns. Both
 * passes go through fieldsOf, which splits a line, joins a blank-separated name's words and
 * replaces lacked characters, so the second pass sees the fields the first checked. forEachPoint
 * skips the heading lines the first pass found.
 */
#include "import/point_text.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "charset/ansi_case.h"
#include "charset/code_page.h"
#include "core/error.h"

namespace geocalc {

namespace {

constexpr std::size_t kFieldNameLength = 10;

// The text in single quotes, as error messages show it.
std::string quoted(std::string_view text) { return std::string("'").append(text).append("'"); }

}  // namespace

namespace {

// The most lacked characters the layout lists.
constexpr std::size_t kLackedListed = 20;

// False past the line's end, so a short line never reads as having a number there.
bool numberAt(const std::vector<std::string_view>& fields, std::size_t column) {
    return column < fields.size() && PointNumber::isDecimal(fields[column]);
}

// Words `first` up to `end` joined by single blanks: {'Pt', '12', 'A'} from 0 to 2 gives 'Pt 12'.
std::string joined(const std::vector<std::string_view>& words, std::size_t first, std::size_t end) {
    std::string text;
    for (std::size_t k = first; k < end; ++k) text.append(k == first ? "" : " ").append(words[k]);
    return text;
}

// The default name of a further column.
std::string defaultName(ColumnRole role, std::size_t column) {
    // Column 5 (the sixth) with no default name gives 'F6'.
    switch (role) {
        case ColumnRole::Height:
            return "H";
        case ColumnRole::Code:
            return "CODE";
        case ColumnRole::Number:
            return "NUMBER";
        default:
            return std::string("F").append(std::to_string(column + 1));
    }
}

// A dBASE field name from a heading's text: at most ten characters, blanks
// as "_", upper case; empty where that leaves nothing.
std::string fieldNameOf(std::string_view heading) {
    std::string name;
    // Blanks are trimmed before the ten characters are taken, so leading blanks use none of them;
    // only ASCII letters are upper-cased.
    for (const char c : trimmedBlanks(heading).substr(0, kFieldNameLength)) {
        name += isBlank(c) ? '_' : (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    }
    return name;
}

// The roles of a text without a heading or the user's columns.
ColumnRole defaultRole(std::size_t column) {
    // Name, X, Y, H and a code in that order, then Other.
    constexpr ColumnRole kFirst[] = {ColumnRole::Name, ColumnRole::X, ColumnRole::Y,
                                     ColumnRole::Height, ColumnRole::Code};
    return column < std::size(kFirst) ? kFirst[column] : ColumnRole::Other;
}

[[noreturn]] void failNoCoordinates(std::size_t number) {
    failAtLine(number, ansiFromUtf8("the heading names no X and Y column: a heading names them X, "
                                    "N, Northing, Север or Х and Y, E, Easting, Восток or У"));
}

}  // namespace

PointText::PointText(TextLines lines, const SeparatorChoice& separators,
                     std::optional<std::vector<ColumnRole>> columns)
    : lines_(std::move(lines)), fewestBlankFields_(separators.fewestBlankFields()) {
    layout_.separator = separators.separator();
    layout_.encoding = lines_.encoding();
    if (columns) {
        userColumns_ = true;
        takeRoles(*columns);
    }
    // The splitter and the strings the fields point into, reused line after line.
    LineWork work;
    PointRow row;
    PointNumber x, y;
    std::size_t seen = 0;
    lines_.forEach([&](const TextLine& line) {
        // The first line, and the second where the first was a heading that
        // named no X and Y, may be headings.
        if (seen++ == 0 || !firstHeadingRow_.empty()) {
            const auto& fields = work.splitter.split(line.number, line.text, layout_.separator);
            // A heading line counts no point, or readsAsHeading fails for it.
            if (readsAsHeading(line.number, fields)) return;
        }
        const std::vector<std::string_view>& fields = fieldsOf(line, work);
        // The separator was chosen from the first lines: a later one
        // without it is refused, never read as one field.
        if (fields.size() == 1 && layout_.separator != ' ') {
            failAtLine(
                line.number,
                std::string("the line holds no '")
                    .append(layout_.separator == '\t' ? "\\t" : std::string(1, layout_.separator))
                    .append("', the file's separator"));
        }
        // The most fields any point line has; nameColumns names that many columns, and
        // forEachPoint refuses a wider line.
        widest_ = std::max(widest_, fields.size());
        checkLine(line.number, fields, x, y);
        // At most kLackedListed entries over the file; each one records the line's first lacked
        // character, whichever column holds it.
        for (const std::size_t column : work.lackedColumns) {
            if (layout_.lacked.size() == kLackedListed) break;
            layout_.lacked.push_back({line.number, column, line.lacked.front()});
        }
        // checkLine has filled x and y, and tally reads them with the row.
        tally(rowOf(fields, row), x, y, line.number);
    });
    // Still set only where the heading that named no X and Y was the last line.
    if (!firstHeadingRow_.empty()) failNoCoordinates(1);
    finishShape("The file holds no points");
    nameColumns(widest_);
}

void PointText::takeRoles(const std::vector<ColumnRole>& roles) {
    layout_.roles = roles;
    rolesGiven_ = true;
    // With a skipped column, rows cannot simply be the fields in the file's order (see rowOf).
    skips_ = std::find(roles.begin(), roles.end(), ColumnRole::Skip) != roles.end();
    // The first role of `wanted`, tried in order, that the roles hold, or roles.size() where none
    // is there: with {X, Y, Code, Height}, the name is column 2.
    auto first = [&roles](std::initializer_list<ColumnRole> wanted) {
        for (const ColumnRole role : wanted) {
            const auto at = std::find(roles.begin(), roles.end(), role);
            if (at != roles.end()) return std::size_t(at - roles.begin());
        }
        return roles.size();
    };
    columns_.x = first({ColumnRole::X});
    columns_.y = first({ColumnRole::Y});
    // Without a name, a running number names the point, else the first
    // further column.
    columns_.name =
        first({ColumnRole::Name, ColumnRole::Number, ColumnRole::Code, ColumnRole::Other});
}

bool PointText::readsAsHeading(std::size_t number, const std::vector<std::string_view>& fields) {
    // Blank-separated words are grouped into cells by headingCellsOfWords; otherwise each field is
    // one cell.
    auto cellsOf = [&] {
        if (layout_.separator == ' ') return headingCellsOfWords(fields);
        return std::vector<std::string>(fields.begin(), fields.end());
    };
    if (!firstHeadingRow_.empty()) {
        // The second row of a heading whose first named no X and Y: a title
        // over the columns it names.
        const bool numbers = std::any_of(fields.begin(), fields.end(), PointNumber::isDecimal);
        if (numbers) failNoCoordinates(1);
        const std::vector<std::string> second = cellsOf();
        // Column by column the second row's cell wins where it is a heading word, else the first
        // row's cell stands: a title over 'X Y' keeps the title only where no word names a column.
        std::vector<std::string> merged(std::max(second.size(), firstHeadingRow_.size()));
        for (std::size_t c = 0; c < merged.size(); ++c) {
            const bool named = c < second.size() && headingWordOf(second[c]) != HeadingWord::None;
            merged[c] = named ? second[c] : c < firstHeadingRow_.size() ? firstHeadingRow_[c] : "";
        }
        const auto roles = rolesOfHeading({merged.begin(), merged.end()});
        if (!roles) failNoCoordinates(1);
        firstHeadingRow_.clear();
        layout_.headingLines = 2;
        layout_.headings = merged;
        takeRoles(*roles);
        return true;
    }
    // A line with a number where a coordinate stands is a point.
    if (numberAt(fields, columns_.x) || numberAt(fields, columns_.y)) return false;
    const std::vector<std::string> cells = cellsOf();
    layout_.headingLines = 1;
    layout_.headings = cells;
    // The user's roles stand; the line is kept only as the headings shown.
    if (userColumns_) return true;
    std::optional<std::vector<ColumnRole>> roles;
    try {
        // A heading's error is rethrown with the line's number.
        roles = rolesOfHeading({cells.begin(), cells.end()});
    } catch (const Error& e) {
        failAtLine(number, e.what());
    }
    if (roles) {
        takeRoles(*roles);
    } else {
        // Kept so that the next line may complete it.
        firstHeadingRow_ = cells;
    }
    return true;
}

const std::vector<std::string_view>& PointText::fieldsOf(const TextLine& line,
                                                         LineWork& work) const {
    const auto& split = work.splitter.split(line.number, line.text, layout_.separator);
    // Copied so the fields can be joined and replaced without touching the splitter's vector.
    work.fields.assign(split.begin(), split.end());
    work.texts.clear();
    work.lackedColumns.clear();
    // Only where the fields are split at blanks and the name is the first column can a name be
    // spread over several words.
    if (layout_.separator == ' ' && columns_.name == 0) joinNameWords(line.number, work);
    if (!line.lacked.empty()) markLackedCharacters(line, work);
    return work.fields;
}

void PointText::joinNameWords(std::size_t number, LineWork& work) const {
    std::vector<std::string_view>& fields = work.fields;
    std::size_t more = 0;  // the name's words after its first
    // Roles that every line's count of fields reaches make the extra words the name's.
    if (rolesGiven_ && fewestBlankFields_ >= layout_.roles.size()) {
        // Every line holds every column the roles name: the words beyond
        // them are the name's.
        more = fields.size() > layout_.roles.size() ? fields.size() - layout_.roles.size() : 0;
    } else if (fewestBlankFields_ >= 3 && fields.size() > fewestBlankFields_) {
        // Example with fewest 3 and X, Y in columns 1 and 2: 'Well A 100.5 200.5' gives extra 1,
        // asColumns false ('A'), asName true, so the name is 'Well A'. 'Pt 1 100.5 200.5' reads
        // both ways and fails.
        const std::size_t extra = fields.size() - fewestBlankFields_;
        const bool asColumns = numberAt(fields, columns_.x) && numberAt(fields, columns_.y);
        const bool asName =
            numberAt(fields, columns_.x + extra) && numberAt(fields, columns_.y + extra);
        if (asColumns && asName) {
            failAtLine(number, "the line reads two ways: the name '" +
                                   joined(fields, 0, extra + 1) + "', or the name '" +
                                   std::string(fields[0]) + "' with X '" +
                                   std::string(fields[columns_.x]) +
                                   "': say which column is which in a heading line, or quote "
                                   "names that hold blanks");
        }
        if (asName) more = extra;
    }
    if (more == 0) return;
    // The joined name is kept in work.texts for fields[0] to view.
    fields[0] = work.texts.emplace_back(joined(fields, 0, more + 1));
    fields.erase(fields.begin() + 1, fields.begin() + std::ptrdiff_t(more) + 1);
}

void PointText::markLackedCharacters(const TextLine& line, LineWork& work) const {
    for (std::size_t c = 0; c < work.fields.size(); ++c) {
        const std::string_view field = work.fields[c];
        // The marker stands where the line held a character Windows-1251 lacks; only the first in
        // each field is looked for here.
        const std::size_t at = field.find(kLackedCharacter);
        if (at == std::string_view::npos) continue;
        if (c == columns_.name) {
            // Which of the line's lacked characters: those before it in the
            // line, where the name is a piece of it.
            const bool inLine = field.data() >= line.text.data() &&
                                field.data() < line.text.data() + line.text.size();
            // The markers before this one in the line give its index in line.lacked; a name not
            // inside the line counts none and names the first.
            const std::size_t before =
                inLine
                    ? std::size_t(std::count(line.text.data(), field.data() + at, kLackedCharacter))
                    : 0;
            failAtLine(line.number,
                       "the name holds a character Windows-1251 lacks (" +
                           codePointName(line.lacked[std::min(before, line.lacked.size() - 1)]) +
                           ")");
        }
        // Other fields show the replacement character instead, kept in work.texts for the view.
        std::string& shown = work.texts.emplace_back(field);
        std::replace(shown.begin(), shown.end(), kLackedCharacter, kReplacementChar);
        work.fields[c] = shown;
        // Listed by the constructor in the layout's lacked characters.
        work.lackedColumns.push_back(c);
    }
}

void PointText::checkLine(std::size_t number, const std::vector<std::string_view>& fields,
                          PointNumber& x, PointNumber& y) {
    std::size_t longest = 0;
    for (const std::string_view field : fields) longest = std::max(longest, field.size());
    // A missing field and an overlong one share this check; failMisshapen finds which it was.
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
    // Missing fields are named in the order name, X, Y.
    for (const auto& [column, what] : {std::pair{columns_.name, "name"}, std::pair{columns_.x, "X"},
                                       std::pair{columns_.y, "Y"}}) {
        if (column >= fields.size())
            failAtLine(number, std::string("the ").append(what).append(" field is missing"));
    }
    // Else a field is too long: the first such is named.
    const std::size_t c = std::size_t(
        std::find_if(fields.begin(), fields.end(),
                     [](std::string_view field) { return field.size() > kLongestPointName; }) -
        fields.begin());
    // A further column is shown by its first 20 characters and '...'.
    std::string what = c == columns_.name ? std::string("the name")
                       : c == columns_.x  ? std::string("X")
                       : c == columns_.y
                           ? std::string("Y")
                           : quoted(std::string(fields[c].substr(0, 20)).append("..."));
    failAtLine(number, what.append(" is longer than ")
                           .append(std::to_string(kLongestPointName))
                           .append(" characters"));
}

void PointText::readCoordinate(std::size_t number, std::string_view text, PointNumber& read) {
    if (!PointNumber::read(text, read))
        failAtLine(number, quoted(text).append(" is not a valid floating point value"));
    // The first mark seen fixes the file's mark; a coordinate with none fits either.
    if (read.mark != 0) {
        if (layout_.mark != 0 && layout_.mark != read.mark)
            failAtLine(number, "the file mixes \".\" and \",\" as decimal marks");
        layout_.mark = read.mark;
    }
}

const PointRow& PointText::rowOf(const std::vector<std::string_view>& fields, PointRow& row) const {
    // Every column but the name, X and Y follows them in the file's order,
    // but those skipped; a line short of the widest has empty texts there.
    const bool inFileOrder = columns_.name == 0 && columns_.x == 1 && columns_.y == 2 && !skips_;
    // Returned as they stand where already in table order and long enough. In the first pass
    // shape_.columns is still empty, so a row is as long as its line.
    if (inFileOrder && fields.size() >= shape_.columns.size()) return fields;
    if (inFileOrder) {
        row.assign(fields.begin(), fields.end());
    } else {
        // Name, X and Y first, then every other column that is not skipped, in the file's order.
        row.assign({fields[columns_.name], fields[columns_.x], fields[columns_.y]});
        for (std::size_t c = 0; c < fields.size(); ++c) {
            const bool skipped = c < layout_.roles.size() && layout_.roles[c] == ColumnRole::Skip;
            if (c != columns_.name && c != columns_.x && c != columns_.y && !skipped)
                row.push_back(fields[c]);
        }
    }
    // Padded with empty views up to the table's columns.
    row.resize(std::max(row.size(), shape_.columns.size()));
    return row;
}

void PointText::nameColumns(std::size_t count) {
    // Columns beyond the roles get Other where roles were given, else the defaults by position.
    if (layout_.roles.size() < count) {
        for (std::size_t c = layout_.roles.size(); c < count; ++c)
            layout_.roles.push_back(rolesGiven_ ? ColumnRole::Other : defaultRole(c));
    }
    shape_.columns = {"NAME", "X", "Y"};
    for (std::size_t c = 0; c < count; ++c) {
        const ColumnRole role = layout_.roles[c];
        // Name, X and Y are the table's first three columns, and skipped ones have none.
        if (c == columns_.name || c == columns_.x || c == columns_.y || role == ColumnRole::Skip)
            continue;
        std::string name = c < layout_.headings.size() ? fieldNameOf(layout_.headings[c]) : "";
        auto taken = [&](const std::string& n) {
            return std::find(shape_.columns.begin(), shape_.columns.end(), n) !=
                   shape_.columns.end();
        };
        // The heading's name, else the role's default, else 'F' and the column's number: two
        // Height columns, at 3 and 4, give 'H' and then 'F5'.
        if (name.empty() || taken(name)) name = defaultName(role, c);
        if (taken(name)) name = defaultName(ColumnRole::Other, c);
        shape_.columns.push_back(name);
    }
    // One width per column; a column no point reached keeps 0.
    shape_.widths.resize(shape_.columns.size());
}

void PointText::forEachPoint(const std::function<void(const PointRow&)>& take) const {
    LineWork work;
    PointRow row;
    // As many lines as the first pass took for headings are skipped.
    std::size_t headings = layout_.headingLines;
    lines_.forEach([&](const TextLine& line) {
        if (headings > 0) {
            --headings;
            return;
        }
        const std::vector<std::string_view>& fields = fieldsOf(line, work);
        // A line must still reach the name, X and Y and be no wider than the widest of the first
        // pass.
        const bool fits = fields.size() > std::max({columns_.name, columns_.x, columns_.y}) &&
                          fields.size() <= widest_;
        if (!fits) throw Error("The file changed while it was read");
        take(rowOf(fields, row));
    });
}

}  // namespace geocalc
