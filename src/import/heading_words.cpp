/*
 * Turns a point text's heading cells into column roles and reads the role list given with
 * --columns. Each cell is normalized (case, brackets, units, leading words) and looked up in a
 * word table that words() converts from UTF-8 to Windows-1251 once, on first use. rolesOfHeading
 * then resolves the bare N and E by whether X or Y is present and turns repeated Name, X and Y
 * roles into Other. headingCellsOfWords regroups blank-split words into cells with the same
 * lookup, and columnRolesOf parses and checks a comma list through kRoleNames.
 */
#include "import/heading_words.h"

#include <algorithm>
#include <array>
#include <utility>

#include "charset/ansi_case.h"
#include "charset/code_page.h"
#include "core/error.h"

namespace geocalc {

namespace {

// Every word a heading cell may say, lower case, in UTF-8: adding a word is
// a line here.
constexpr std::pair<std::string_view, HeadingWord> kWords[] = {
    {"name", HeadingWord::Name},
    {"point", HeadingWord::Name},
    {"point id", HeadingWord::Name},
    {"pointid", HeadingWord::Name},
    {"point name", HeadingWord::Name},
    {"point number", HeadingWord::Name},
    {"pt", HeadingWord::Name},
    {"pt id", HeadingWord::Name},
    {"id", HeadingWord::Name},
    {"station", HeadingWord::Name},
    {"имя", HeadingWord::Name},
    {"имя точки", HeadingWord::Name},
    {"точка", HeadingWord::Name},
    {"№", HeadingWord::Name},
    {"№ точки", HeadingWord::Name},
    {"номер", HeadingWord::Name},
    {"номер точки", HeadingWord::Name},
    {"обозначение", HeadingWord::Name},
    {"обозначение точки", HeadingWord::Name},
    {"обозначение характерной точки", HeadingWord::Name},
    {"название", HeadingWord::Name},
    {"пункт", HeadingWord::Name},
    {"№ п/п", HeadingWord::Number},
    {"№п/п", HeadingWord::Number},
    {"п/п", HeadingWord::Number},
    {"#", HeadingWord::Number},
    {"x", HeadingWord::X},
    {"х", HeadingWord::X},  // Cyrillic, as Russian catalogues write it
    {"north", HeadingWord::X},
    {"northing", HeadingWord::X},
    {"север", HeadingWord::X},
    {"y", HeadingWord::Y},
    {"у", HeadingWord::Y},  // Cyrillic
    {"east", HeadingWord::Y},
    {"easting", HeadingWord::Y},
    {"восток", HeadingWord::Y},
    {"n", HeadingWord::BareN},
    {"e", HeadingWord::BareE},
    {"h", HeadingWord::Height},
    {"z", HeadingWord::Height},
    {"height", HeadingWord::Height},
    {"elev", HeadingWord::Height},
    {"elevation", HeadingWord::Height},
    {"высота", HeadingWord::Height},
    {"отметка", HeadingWord::Height},
    {"code", HeadingWord::Code},
    {"feature", HeadingWord::Code},
    {"feature code", HeadingWord::Code},
    {"featurecode", HeadingWord::Code},
    {"description", HeadingWord::Code},
    {"desc", HeadingWord::Code},
    {"remark", HeadingWord::Code},
    {"comment", HeadingWord::Code},
    {"код", HeadingWord::Code},
    {"описание", HeadingWord::Code},
    {"примечание", HeadingWord::Code},
    {"lat", HeadingWord::Latitude},
    {"latitude", HeadingWord::Latitude},
    {"широта", HeadingWord::Latitude},
    {"b", HeadingWord::Latitude},
    {"lon", HeadingWord::Longitude},
    {"long", HeadingWord::Longitude},
    {"longitude", HeadingWord::Longitude},
    {"долгота", HeadingWord::Longitude},
    {"l", HeadingWord::Longitude},
    {"м", HeadingWord::Unit},
    {"m", HeadingWord::Unit},
};

// Words before the one that names the column ("Координата X").
constexpr std::string_view kLeadingWords[] = {"координата", "coordinate", "coord"};

// The table in Windows-1251, made once.
const std::vector<std::pair<std::string, HeadingWord>>& words() {
    // The static table is built on the first call and shared after that. An entry can match only
    // if it is written the way normalized() leaves a cell: lower case, single blanks, no '.' or
    // '_'.
    static const std::vector<std::pair<std::string, HeadingWord>> table = [] {
        std::vector<std::pair<std::string, HeadingWord>> made;
        for (const auto& [utf8, word] : kWords) made.emplace_back(ansiFromUtf8(utf8), word);
        return made;
    }();
    return table;
}

// The leading words get the same one-time conversion, so they compare with cells in the same
// encoding.
const std::vector<std::string>& leadingWords() {
    static const std::vector<std::string> table = [] {
        std::vector<std::string> made;
        for (const std::string_view utf8 : kLeadingWords) made.push_back(ansiFromUtf8(utf8));
        return made;
    }();
    return table;
}

// The cell as looked up: lower case, what stands in brackets or after a
// comma left off, "_" and "." as blanks, blanks single, a leading word that
// names no column and a trailing unit left off.
std::string normalized(std::string_view cell) {
    std::string text;
    // depth counts open brackets: the opening bracket, everything inside and the closing bracket
    // are dropped, while an unmatched ')' at depth 0 is kept as a character.
    int depth = 0;
    for (const char c : cell) {
        if (c == '(' || c == '[') ++depth;
        // A comma ends the cell only outside brackets, so "Y (m, WGS)" still gives "y".
        if (depth == 0 && c == ',') break;
        if (depth == 0) {
            const char lower = ansiToLower(c);
            // A blank is added only after a non-blank character, so "Point__ID" becomes "point id"
            // and leading blanks vanish.
            const bool blank = lower == ' ' || lower == '\t' || lower == '_' || lower == '.';
            if (!blank) {
                text += lower;
            } else if (!text.empty() && text.back() != ' ') {
                text += ' ';
            }
        }
        if ((c == ')' || c == ']') && depth > 0) --depth;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    // Each leading word is tried once, in list order, and only when a word follows it, so
    // "Координата X" gives "x" while a lone "coordinate" stays.
    for (const std::string& leading : leadingWords()) {
        if (text.starts_with(leading + ' ')) text.erase(0, leading.size() + 1);
    }
    // Only a last word that follows a blank is dropped as a unit, so "X м" gives "x" but a lone
    // "м" is kept and looks up as Unit.
    if (const std::size_t blank = text.rfind(' '); blank != std::string::npos) {
        const std::string_view last = std::string_view(text).substr(blank + 1);
        for (const auto& [word, meaning] : words()) {
            if (meaning == HeadingWord::Unit && word == last) {
                text.erase(blank);
                break;
            }
        }
    }
    return text;
}

HeadingWord lookUp(const std::string& normal) {
    for (const auto& [word, meaning] : words()) {
        // An exact match is needed, and the first matching entry wins.
        if (word == normal) return meaning;
    }
    return HeadingWord::None;
}

// BareN, BareE, Latitude, Longitude, Unit and None all become Other here; rolesOfHeading replaces
// the bare N and E afterwards.
ColumnRole roleOf(HeadingWord word) {
    switch (word) {
        case HeadingWord::Name:
            return ColumnRole::Name;
        case HeadingWord::X:
            return ColumnRole::X;
        case HeadingWord::Y:
            return ColumnRole::Y;
        case HeadingWord::Height:
            return ColumnRole::Height;
        case HeadingWord::Code:
            return ColumnRole::Code;
        case HeadingWord::Number:
            return ColumnRole::Number;
        default:
            return ColumnRole::Other;
    }
}

// Each role has exactly one entry, so columnRoleNamed and columnRoleName turn a name into its role
// and the role back into the same name.
constexpr std::pair<std::string_view, ColumnRole> kRoleNames[] = {
    {"name", ColumnRole::Name}, {"x", ColumnRole::X},         {"y", ColumnRole::Y},
    {"h", ColumnRole::Height},  {"code", ColumnRole::Code},   {"number", ColumnRole::Number},
    {"-", ColumnRole::Skip},    {"other", ColumnRole::Other},
};

}  // namespace

HeadingWord headingWordOf(std::string_view cell) { return lookUp(normalized(cell)); }

std::optional<std::vector<ColumnRole>> rolesOfHeading(const std::vector<std::string_view>& cells) {
    std::vector<HeadingWord> said;
    for (const std::string_view cell : cells) said.push_back(headingWordOf(cell));
    auto says = [&said](HeadingWord word) {
        return std::find(said.begin(), said.end(), word) != said.end();
    };
    // Only both together fail; a heading with just one of them gets Other for that column.
    if (says(HeadingWord::Latitude) && says(HeadingWord::Longitude)) {
        throw Error(
            "the heading names latitude and longitude: geocalc needs plane coordinates, X and Y");
    }
    // A bare N beside X or Y is the point's number; without them, N and E
    // are the northing and the easting.
    const bool named = says(HeadingWord::X) || says(HeadingWord::Y);
    std::vector<ColumnRole> roles;
    bool nameTaken = false, xTaken = false, yTaken = false;
    for (const HeadingWord word : said) {
        ColumnRole role = roleOf(word);
        // "N X Y" gives Name, X, Y, while "N E H" gives X, Y, Height.
        if (word == HeadingWord::BareN) role = named ? ColumnRole::Name : ColumnRole::X;
        if (word == HeadingWord::BareE) role = named ? ColumnRole::Other : ColumnRole::Y;
        // A role said twice is the first column's; the others are kept as
        // further columns.
        bool* taken = role == ColumnRole::Name ? &nameTaken
                      : role == ColumnRole::X  ? &xTaken
                      : role == ColumnRole::Y  ? &yTaken
                                               : nullptr;
        // std::exchange marks the role taken and tells whether it already was, so the second and
        // later Name, X or Y become Other; Height, Code and Number have no flag and may repeat.
        if (taken && std::exchange(*taken, true)) role = ColumnRole::Other;
        roles.push_back(role);
    }
    // xTaken and yTaken are also set by a bare N and E standing in for X and Y; without both, the
    // heading places no coordinates.
    if (!xTaken || !yTaken) return std::nullopt;
    return roles;
}

std::vector<std::string> headingCellsOfWords(const std::vector<std::string_view>& words) {
    std::vector<std::string> cells;
    for (std::size_t k = 0; k < words.size(); ++k) {
        // A unit or a bracketed word joins the cell before it; as the very first word it starts a
        // cell of its own.
        const bool unit = headingWordOf(words[k]) == HeadingWord::Unit ||
                          words[k].starts_with('(') || words[k].starts_with('[');
        if (unit && !cells.empty()) {
            cells.back().append(" ").append(words[k]);
            continue;
        }
        std::string cell(words[k]);
        // The longest run of words that the table knows as one heading.
        for (std::size_t n = std::min<std::size_t>(3, words.size() - k); n > 1; --n) {
            std::string joined(words[k]);
            for (std::size_t j = 1; j < n; ++j) joined.append(" ").append(words[k + j]);
            const HeadingWord word = headingWordOf(joined);
            if (word != HeadingWord::None && word != HeadingWord::Unit) {
                cell = joined;
                k += n - 1;
                break;
            }
        }
        cells.push_back(std::move(cell));
    }
    return cells;
}

std::optional<ColumnRole> columnRoleNamed(std::string_view name) {
    for (const auto& [text, role] : kRoleNames) {
        if (text == name) return role;
    }
    return std::nullopt;
}

std::string_view columnRoleName(ColumnRole role) {
    for (const auto& [text, named] : kRoleNames) {
        if (named == role) return text;
    }
    return "other";
}

std::vector<ColumnRole> columnRolesOf(std::string_view list) {
    std::vector<ColumnRole> roles;
    for (std::size_t start = 0;;) {
        // Where no comma follows, the word runs to the list's end. Blanks are not trimmed, so "x,
        // y" fails on " y", and an empty list or a trailing comma fails on an empty word.
        const std::size_t comma = std::min(list.find(',', start), list.size());
        std::string word;
        for (const char c : list.substr(start, comma - start)) word += ansiToLower(c);
        const std::optional<ColumnRole> role = columnRoleNamed(word);
        if (!role) {
            throw Error("'" + word +
                        "' is no column role: name, x, y, h, code, number, other or - (skip)");
        }
        roles.push_back(*role);
        if (comma == list.size()) break;
        start = comma + 1;
    }
    // X and Y must each occur exactly once and Name at most once; all other roles may repeat.
    for (const ColumnRole needed : {ColumnRole::X, ColumnRole::Y, ColumnRole::Name}) {
        const auto count = std::count(roles.begin(), roles.end(), needed);
        if (count > 1 || (count == 0 && needed != ColumnRole::Name)) {
            throw Error("the columns need one x and one y, and at most one name");
        }
    }
    return roles;
}

}  // namespace geocalc
