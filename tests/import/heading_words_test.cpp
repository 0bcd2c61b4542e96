// The heading words surveyors' files use, as roles of their columns.
#include "import/heading_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charset/code_page.h"
#include "test_support.h"

namespace geocalc {
namespace {

using R = ColumnRole;

// A heading's cells, written in UTF-8 here, as the reader sees them.
std::vector<std::string> cellsOf(const std::vector<std::string>& utf8) {
    std::vector<std::string> cells;
    for (const std::string& cell : utf8) cells.push_back(ansiFromUtf8(cell));
    return cells;
}

// The converted cells stay alive in `cells` for the whole call, because rolesOfHeading receives a
// range built from their iterators rather than the strings themselves.
std::optional<std::vector<ColumnRole>> rolesOf(const std::vector<std::string>& utf8) {
    const std::vector<std::string> cells = cellsOf(utf8);
    return rolesOfHeading({cells.begin(), cells.end()});
}

// Each case gives a heading and the role of each of its columns in order: a cell with no known
// word becomes Other, and a role named a second time, as the third cell of "X, Y, X", also becomes
// Other.
TEST(HeadingWordsTest, TheHeadingsOfInstrumentsSpreadsheetsAndCataloguesPlaceXAndY) {
    struct Case {
        std::vector<std::string> heading;
        std::vector<ColumnRole> roles;
    };
    const std::vector<Case> cases = {
        {{"Point", "Easting", "Northing", "Elev", "Code"},
         {R::Name, R::Y, R::X, R::Height, R::Code}},
        {{"Name", "East", "North"}, {R::Name, R::Y, R::X}},
        {{"№ точки", "Y, м", "X, м"}, {R::Name, R::Y, R::X}},
        {{"№", "У", "Х"}, {R::Name, R::Y, R::X}},  // Cyrillic У and Х
        {{"N", "X", "Y"}, {R::Name, R::X, R::Y}},  // beside X and Y, N is the number
        {{"Pt", "N", "E", "Z"}, {R::Name, R::X, R::Y, R::Height}},
        {{"PointId", "FeatureCode", "Northing", "Easting"}, {R::Name, R::Code, R::X, R::Y}},
        {{"№ п/п", "Имя точки", "X, м", "Y, м"}, {R::Number, R::Name, R::X, R::Y}},
        {{"ИМЯ", "Координата X (m)", "координата y [м]", "Отметка", "Описание"},
         {R::Name, R::X, R::Y, R::Height, R::Code}},
        {{"point_id", "x.", "y.", "remark", "extra"}, {R::Name, R::X, R::Y, R::Code, R::Other}},
        {{"X", "Y", "X"}, {R::X, R::Y, R::Other}},  // said twice: the first
    };
    for (const Case& c : cases) {
        // The trace names each case by its first two cells, so every heading here must hold at
        // least two.
        SCOPED_TRACE(c.heading.front() + "," + c.heading[1]);
        EXPECT_EQ(rolesOf(c.heading), c.roles);
    }
}

// A heading without both an X and a Y gives no roles (nullopt) rather than an error, while
// latitude and longitude words throw, so the caller can tell an unusable heading from a wrong kind
// of coordinates.
TEST(HeadingWordsTest, AHeadingPlacingNoXAndYPlacesNothingAndLatitudesAreRefused) {
    for (const std::vector<std::string>& heading : std::vector<std::vector<std::string>>{
             {"Point", "A", "B"}, {"Name", "X", "Code"}, {"N", "E", "X"}}) {
        SCOPED_TRACE(heading[1]);
        EXPECT_EQ(rolesOf(heading), std::nullopt);
    }
    for (const std::vector<std::string>& heading : std::vector<std::vector<std::string>>{
             {"Name", "Lat", "Lon"}, {"Имя", "Широта", "Долгота"}, {"Pt", "B", "L", "H"}}) {
        SCOPED_TRACE(heading[1]);
        EXPECT_ERROR(rolesOf(heading),
                     "the heading names latitude and longitude: geocalc needs plane coordinates, X "
                     "and Y");
    }
}

// A blank-separated heading's words: those that make one heading together
// joined, a unit joined to the word before it.
TEST(HeadingWordsTest, ABlankSeparatedHeadingsWordsMakeItsCells) {
    struct Case {
        std::string line;
        std::vector<std::string> cells;
    };
    const std::vector<Case> cases = {
        {"Point ID E N H", {"Point ID", "E", "N", "H"}},
        {"№ точки X м Y м", {"№ точки", "X м", "Y м"}},
        {"№ п/п Имя X Y", {"№ п/п", "Имя", "X", "Y"}},
        {"Name X (m) Y (m)", {"Name", "X (m)", "Y (m)"}},
        {"Feature Code X Y", {"Feature Code", "X", "Y"}},
    };
    // The line is converted to the code page before it is split, so the words are byte views into
    // `ansi`, which must outlive `words`.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string ansi = ansiFromUtf8(c.line);
        std::vector<std::string_view> words;
        // The loop splits at single blanks: find gives npos after the last word, min clamps `end`
        // to the size, and `at` then passes the size and ends the loop; "Name X (m)" gives "Name",
        // "X" and "(m)".
        for (std::size_t at = 0; at < ansi.size();) {
            const std::size_t end = std::min(ansi.find(' ', at), ansi.size());
            words.push_back(std::string_view(ansi).substr(at, end - at));
            at = end + 1;
        }
        // The expected cells are converted too, so both sides are compared as code-page bytes.
        EXPECT_EQ(headingCellsOfWords(words), cellsOf(c.cells));
    }
}

// Role names are matched in either case ("Y" and "y"), "-" skips a column, and a list with other
// than one x and one y is refused.
TEST(HeadingWordsTest, TheUsersColumnsAreRolesWithOneXAndOneY) {
    EXPECT_EQ(columnRolesOf("name,y,x,h,code"),
              (std::vector{R::Name, R::Y, R::X, R::Height, R::Code}));
    EXPECT_EQ(columnRolesOf("Y,-,X,number,other"),
              (std::vector{R::Y, R::Skip, R::X, R::Number, R::Other}));
    EXPECT_ERROR(columnRolesOf("name,e,n"),
                 "'e' is no column role: name, x, y, h, code, number, other or - (skip)");
    EXPECT_ERROR(columnRolesOf("name,x"), "the columns need one x and one y, and at most one name");
    EXPECT_ERROR(columnRolesOf("x,y,x"), "the columns need one x and one y, and at most one name");
}

}  // namespace
}  // namespace geocalc
