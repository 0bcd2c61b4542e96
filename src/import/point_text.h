// Points kept as text, as instruments, controllers, spreadsheets, catalogues
// and CAD programs write them: a point a line, its name, X and Y and maybe
// more, in columns split by ";", a tab, "," or blanks, with a heading that
// says which column is which or none, in UTF-8, UTF-16, Windows-1251 or
// CP866, with "." or "," as the decimal mark.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/heading_words.h"
#include "import/line_fields.h"
#include "import/point_source.h"
#include "import/text_lines.h"

namespace geocalc {

// Where a character Windows-1251 lacks was read as "?" (outside a name).
struct LackedCharacter {
    std::size_t line = 0;
    std::size_t column = 0;  // of the file, from 0
    char32_t character = 0;
};

// How a point text was read, as the import preview shows it.
struct PointTextLayout {
    char separator = ';';
    char mark = 0;  // the decimal mark, none where no coordinate has one
    TextEncoding encoding = TextEncoding::Utf8;
    std::size_t headingLines = 0;         // 0, 1 or 2 (a title row over X and Y)
    std::vector<ColumnRole> roles;        // a role for each column of the file
    std::vector<std::string> headings;    // each column's heading, where there is one
    std::vector<LackedCharacter> lacked;  // the first few
};

// A point text read as it is:
// - the separator per file (see SeparatorChoice); fields quoted with '"' as
//   CSV quotes them;
// - the decimal mark "." or "," per file;
// - the first line is a heading only when it holds no number where a
//   coordinate stands (the second and third column, or where the user's
//   columns put X and Y); otherwise it is data. A heading says which column
//   is which in the words of heading_words.h; a heading that places no X
//   and Y is read together with the second line (a title row over X and Y),
//   else refused: never read in a default order. The user's columns, where
//   given, hold over the heading's.
// - without a heading or the user's columns, the columns are name, X, Y, H,
//   code, then further columns;
// - in a blank-separated text, a name that holds blanks is what stands
//   before the columns after it, where the heading or the user's columns say
//   how many there are, or where only that reading puts numbers where X and
//   Y stand; a line that reads both ways is refused;
// - the further columns are named from the heading (upper case, at most ten
//   characters), else H, CODE, NUMBER, F4, ...; a column the user skips is
//   left out;
// - a character Windows-1251 lacks fails in a name; elsewhere it is read as
//   "?" and the layout says where.
// Any line that does not fit fails the whole file, naming the line: "Line
// 17: 'abc' is not a valid floating point value", "Line 4: the Y field is
// missing", "Line 9: the file mixes \".\" and \",\" as decimal marks", a name
// longer than 254 characters (and what TextLines refuses).
class PointText : public PointSource {
public:
    PointText(TextLines lines, const SeparatorChoice& separators,
              std::optional<std::vector<ColumnRole>> columns);
    void forEachPoint(const std::function<void(const PointRow&)>& take) const override;
    const PointTextLayout& layout() const { return layout_; }

private:
    struct Columns {
        std::size_t name = 0, x = 1, y = 2;
    };
    // What reading a line takes: its fields, the texts made for them (a
    // name joined from words, a field with "?"), which columns got "?".
    struct LineWork {
        LineSplitter splitter;
        std::vector<std::string_view> fields;
        std::deque<std::string> texts;
        std::vector<std::size_t> lackedColumns;
    };

    // The line's fields as the columns are read: a blank-separated name's
    // words joined, a character Windows-1251 lacks as "?".
    const std::vector<std::string_view>& fieldsOf(const TextLine& line, LineWork& work) const;
    void joinNameWords(std::size_t number, LineWork& work) const;
    void markLackedCharacters(const TextLine& line, LineWork& work) const;
    // Whether the line is a heading, or the second row of one; reads it.
    bool readsAsHeading(std::size_t number, const std::vector<std::string_view>& fields);
    void takeRoles(const std::vector<ColumnRole>& roles);
    // Reads the line's X and Y once it is found to fit.
    void checkLine(std::size_t number, const std::vector<std::string_view>& fields, PointNumber& x,
                   PointNumber& y);
    // Fails for a text that is no number, or one whose mark is not the
    // file's.
    void readCoordinate(std::size_t number, std::string_view text, PointNumber& read);
    // Fails saying which of the line's name, X or Y is missing or which
    // field is too long.
    [[noreturn]] void failMisshapen(std::size_t number,
                                    const std::vector<std::string_view>& fields) const;
    // The line's point in the table's columns, made from its fields.
    const PointRow& rowOf(const std::vector<std::string_view>& fields, PointRow& row) const;
    void nameColumns(std::size_t count);

    TextLines lines_;
    PointTextLayout layout_;
    std::size_t fewestBlankFields_;
    bool userColumns_ = false;
    bool rolesGiven_ = false;                   // by the user, or by a heading
    bool skips_ = false;                        // a column is left out
    std::vector<std::string> firstHeadingRow_;  // while the second is awaited
    std::size_t widest_ = 0;
    Columns columns_;
};

}  // namespace geocalc
