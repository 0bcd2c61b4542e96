// Point text files as users' files are, and instruments' GSI records, read
// into points and written as the dBASE working copy, read back by the table
// engine.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "charset/code_page.h"
#include "import/line_fields.h"
#include "import/point_source.h"
#include "import/point_table.h"
#include "import/point_text.h"
#include "table/table_dataset.h"
#include "temp_folder.h"
#include "test_support.h"

namespace geocalc {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The text handed over `size` bytes at a time (line ends split between
// chunks where size is small).
TextChunks chunksOf(std::string text, std::size_t size = 1 << 20) {
    return [text = std::move(text), size](const std::function<bool(std::string_view)>& take) {
        for (std::size_t at = 0; at < text.size() && take(std::string_view(text).substr(at, size));
             at += size) {
        }
    };
}

struct ReadPoints {
    std::vector<std::string> columns;
    Rows rows;
};

ReadPoints readText(const std::string& text, std::size_t chunk = 1 << 20) {
    const auto points = readPoints(chunksOf(text, chunk));
    ReadPoints read{points->shape().columns, {}};
    points->forEachPoint(
        [&read](const PointRow& row) { read.rows.emplace_back(row.begin(), row.end()); });
    EXPECT_EQ(read.rows.size(), points->shape().points);
    return read;
}

std::string tableBytes(const std::string& text) {
    std::string bytes;
    writePointTable(*readPoints(chunksOf(text)), std::tm{}, "p.txt",
                    [&bytes](std::string_view piece) { bytes += piece; });
    return bytes;
}

// `count` lines "P<i><separator>1<separator>2".
std::string manyPoints(std::size_t count, const std::string& separator) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += "P" + std::to_string(i) + separator + "1" + separator + "2\n";
    return text;
}

const std::string kTochka1 = "\xD2\xEE\xF7\xEA\xE0 1";  // "Точка 1" in Windows-1251

TEST(PointTextTest, TheFormsUsersFilesComeIn) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> columns;
        Rows rows;
    };
    const std::vector<Case> cases = {
        {"semicolons, decimal commas, CR LF",
         "A;6171234,56;2310456,78\r\nB;6171398,1;2310587\r\n",
         {"NAME", "X", "Y"},
         {{"A", "6171234,56", "2310456,78"}, {"B", "6171398,1", "2310587"}}},
        {"commas, decimal points, a height and a code",
         "1,100.5,200.25,12.3,fence\n2,101,201,12,\n",
         {"NAME", "X", "Y", "H", "CODE"},
         {{"1", "100.5", "200.25", "12.3", "fence"}, {"2", "101", "201", "12", ""}}},
        {"blanks, decimal commas",
         "A   100,5  200,25\nB\t101,0 201\n",
         {"NAME", "X", "Y"},
         {{"A", "100,5", "200,25"}, {"B", "101,0", "201"}}},
        {"blanks, decimal points, comments and blank lines, CR ends",
         "# survey 12\r\rA 1.5 2.5\rB -3 4\r",
         {"NAME", "X", "Y"},
         {{"A", "1.5", "2.5"}, {"B", "-3", "4"}}},
        {"tabs, a quoted name with the separator",
         "\"\xD2\xEE\xF7\xEA\xE0 1, \xF3\xE3\xEE\xEB\"\t1\t2\n",
         {"NAME", "X", "Y"},
         {{"\xD2\xEE\xF7\xEA\xE0 1, \xF3\xE3\xEE\xEB", "1", "2"}}},
        {"UTF-8 with a byte-order mark",
         "\xEF\xBB\xBF\xD0\xA2\xD0\xBE\xD1\x87\xD0\xBA\xD0\xB0 1;1;2\n",
         {"NAME", "X", "Y"},
         {{kTochka1, "1", "2"}}},
        {"UTF-8 without one",
         "\xD0\xA2\xD0\xBE\xD1\x87\xD0\xBA\xD0\xB0 1;1;2\n",
         {"NAME", "X", "Y"},
         {{kTochka1, "1", "2"}}},
        {"Windows-1251", kTochka1 + ";1;2\n", {"NAME", "X", "Y"}, {{kTochka1, "1", "2"}}},
        {"a heading in another order",
         "y;x;name;code\n2;1;A;c1\n",
         {"NAME", "X", "Y", "CODE"},
         {{"A", "1", "2", "c1"}}},
        {"a Russian heading",
         "\xE2\xEE\xF1\xF2\xEE\xEA;\xF1\xE5\xE2\xE5\xF0;\xB9\n20;10;7\n",  // восток;север;№
         {"NAME", "X", "Y"},
         {{"7", "10", "20"}}},
        {"a heading naming no column",
         "point;north;east\nA;1;2\n",
         {"NAME", "X", "Y"},
         {{"A", "1", "2"}}},
    };
    for (const Case& c : cases) {
        for (const std::size_t chunk : {std::size_t(1), std::size_t(5), c.text.size()}) {
            SCOPED_TRACE(std::string(c.what) + ", chunks of " + std::to_string(chunk));
            const ReadPoints read = readText(c.text, chunk);
            EXPECT_EQ(read.columns, c.columns);
            EXPECT_EQ(read.rows, c.rows);
        }
    }
}

// The points a file's text means, read back through the table they make,
// as name, X and Y; the text written in UTF-8 here and read as Windows-1251
// where `ansi`.
using Points = std::vector<std::array<std::string, 3>>;

Points pointsThroughTable(const std::string& utf8, const PointTextOptions& options = {},
                          bool ansi = false) {
    const std::string text = ansi ? ansiFromUtf8(utf8) : utf8;
    TempFolder folder;
    std::string bytes;
    writePointTable(*readPoints(chunksOf(text, 3), options), std::tm{}, "p.txt",
                    [&bytes](std::string_view piece) { bytes += piece; });
    writeBytes(folder.file("p.dbf"), bytes);
    TableDataset table;
    table.setTableName(folder.file("p.dbf"));
    table.open();
    Points points;
    for (int row = 0; row < table.rowCount(); ++row) {
        points.push_back({utf8FromAnsi(table.fieldTextAt(row, 0)), table.fieldTextAt(row, 1),
                          table.fieldTextAt(row, 2)});
    }
    return points;
}

// Headings in the words surveyors use say which column is which, whatever
// the order; never the second and third column by default.
TEST(PointTextTest, TheHeadingSaysWhichColumnIsXAndWhichY) {
    struct Case {
        const char* what;
        std::string text;  // UTF-8
        Points points;
    };
    const std::vector<Case> cases = {
        {"easting first, in English",
         "Point,Easting,Northing,Elev,Code\nP1,2310456.78,6171234.56,12.3,fence\n",
         {{"P1", "6171234.56", "2310456.78"}}},
        {"east and north", "Name,East,North\nA,200.5,100.25\n", {{"A", "100.25", "200.5"}}},
        {"Y before X, with units",
         "№ точки;Y, м;X, м\n1;2310456,78;6171234,56\n",
         {{"1", "6171234.56", "2310456.78"}}},
        {"Cyrillic У and Х",
         "№;У;Х\n1;2310456,78;6171234,56\n",
         {{"1", "6171234.56", "2310456.78"}}},
        {"N the point's number beside X and Y", "N;X;Y\n7;100;200\n", {{"7", "100", "200"}}},
        {"a code before the coordinates",
         "PointId,FeatureCode,Northing,Easting\nA1,TREE,100,200\n",
         {{"A1", "100", "200"}}},
        {"a running number first",
         "№ п/п;Имя точки;X, м;Y, м\n1;Репер;100;200\n2;Т2;101;201\n",
         {{"Репер", "100", "200"}, {"Т2", "101", "201"}}},
        {"a blank-separated heading of two-word names",
         "Point ID  E  N  H\nP1  200.0  100.0  5.0\n",
         {{"P1", "100", "200"}}},
        {"a title row over X and Y",
         "Имя;Координаты, м;\n;X;Y\nA;100;200\n",
         {{"A", "100", "200"}}},
        {"no heading: name, X, Y", "A;100;200\n", {{"A", "100", "200"}}},
    };
    for (const Case& c : cases) {
        for (const bool ansi : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (ansi ? ", Windows-1251" : ", UTF-8"));
            EXPECT_EQ(pointsThroughTable(c.text, {}, ansi), c.points);
        }
    }
}

// A line with a number where a coordinate stands is a point, the first
// one too: a fault in it is refused naming it, never taken for a heading.
// A heading that places no X and Y is refused, not read in a default order.
TEST(PointTextTest, TheFirstLineIsAHeadingOnlyWithoutNumbersWhereTheCoordinatesStand) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Т1;б171234,560;2310456,780\nТ2;6171234,56;2310456,78\n",
         "Line 1: '\xE1"
         "171234,560' is not a valid floating point value"},
        {"Т1;;2310456,780\nТ2;6171234,56;2310456,78\n",
         "Line 1: '' is not a valid floating point value"},
        {"Point;A;B\nP1;1;2\n",
         ansiFromUtf8("Line 1: the heading names no X and Y column: a heading names them X, N, "
                      "Northing, Север or Х and Y, E, Easting, Восток or У")},
        {"Name;Lat;Lon\nP1;55.7;37.6\n",
         "Line 1: the heading names latitude and longitude: geocalc needs plane coordinates, X and "
         "Y"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        EXPECT_ERROR(pointsThroughTable(text, {}, true), message);
    }
}

// In a blank-separated text a name may hold blanks: it is what stands before
// the columns after it where a heading or the user says how many there are,
// or where only that reading puts numbers where X and Y stand. A line that
// reads both ways is refused.
TEST(PointTextTest, ANameWithABlankReadsWholeWhereTheLinesAgree) {
    const std::vector<std::pair<std::string, Points>> read = {
        {"Имя X Y\nРепер 1 6171234.560 2310456.780\nТ2 6171300.1 2310500.2\n",
         {{"Репер 1", "6171234.56", "2310456.78"}, {"Т2", "6171300.1", "2310500.2"}}},
        {"Репер А 6171234.56 2310456.78\nТ2 6171300.1 2310500.2\n",
         {{"Репер А", "6171234.56", "2310456.78"}, {"Т2", "6171300.1", "2310500.2"}}},
        {"A 1 2 fence\nB 3 4\n", {{"A", "1", "2"}, {"B", "3", "4"}}},
    };
    for (const auto& [text, points] : read) {
        SCOPED_TRACE(text);
        EXPECT_EQ(pointsThroughTable(text, {}, true), points);
    }
    PointTextOptions columns;
    columns.columns = columnRolesOf("name,x,y");
    EXPECT_EQ(pointsThroughTable("Репер 1 100 200\nТ2 101 201\n", columns, true),
              (Points{{"Репер 1", "100", "200"}, {"Т2", "101", "201"}}));
    // Columns the user gives that not every line holds: the name is found
    // as without them, so that confirming what was found reads the same.
    columns.columns = columnRolesOf("name,x,y,h");
    EXPECT_EQ(pointsThroughTable("A 1 2\nРепер 1 стенка 4 5\nB 3 4\n", columns, true),
              (Points{{"A", "1", "2"}, {"Репер 1 стенка", "4", "5"}, {"B", "3", "4"}}));
    EXPECT_ERROR(
        pointsThroughTable("Т2 6171300.1 2310500.2\nРепер 1 6171234.5 2310456.7\n", {}, true),
        ansiFromUtf8("Line 2: the line reads two ways: the name 'Репер 1', or the name "
                     "'Репер' with X '1': say which column is which in a heading line, "
                     "or quote names that hold blanks"));
}

// The order the user gives holds over the heading and the default order:
// easting-first exports read right.
TEST(PointTextTest, TheUsersColumnsHoldOverTheHeadingAndTheDefault) {
    PointTextOptions eastingFirst;
    eastingFirst.columns = columnRolesOf("name,y,x,h,code");
    EXPECT_EQ(pointsThroughTable("P1 2310456.78 6171234.56 12.3 fence\n", eastingFirst),
              (Points{{"P1", "6171234.56", "2310456.78"}}));
    EXPECT_EQ(pointsThroughTable("Name,X,Y\nP1,2310456.78,6171234.56\n", eastingFirst),
              (Points{{"P1", "6171234.56", "2310456.78"}}));
    PointTextOptions skipping;
    skipping.columns = columnRolesOf("-,name,x,y");
    const auto points = readPoints(chunksOf("1;A;100;200;x\n"), skipping);
    EXPECT_EQ(points->shape().columns, (std::vector<std::string>{"NAME", "X", "Y", "F5"}));
}

// The separator is the one every point's line holds outside quotes: a ";"
// inside a quoted field or one description does not split the file.
TEST(PointTextTest, TheSeparatorIsTheOneEveryLineHolds) {
    const std::vector<std::pair<std::string, Points>> cases = {
        {"A\t100\t200\tdesc; more\nB\t101\t201\tother\n",
         {{"A", "100", "200"}, {"B", "101", "201"}}},
        {"A,100,200,\"a; b\"\nB,101,201,c\n", {{"A", "100", "200"}, {"B", "101", "201"}}},
        {"A 100,5 200,5\nB 101,5 201,5\n", {{"A", "100.5", "200.5"}, {"B", "101.5", "201.5"}}},
    };
    for (const auto& [text, points] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(pointsThroughTable(text), points);
    }
}

// A character Windows-1251 lacks fails only in a name; elsewhere it reads
// as "?", and the layout says where.
TEST(PointTextTest, ACharacterWindows1251LacksIsKeptAsAQuestionMarkOutsideTheName) {
    const auto points = readPoints(chunksOf("A;1;2;\xC3\x98 20\nB;3;4;x\n"));
    ReadPoints read{points->shape().columns, {}};
    points->forEachPoint(
        [&read](const PointRow& row) { read.rows.emplace_back(row.begin(), row.end()); });
    EXPECT_EQ(read.rows, (Rows{{"A", "1", "2", "? 20"}, {"B", "3", "4", "x"}}));
    const auto& layout = dynamic_cast<const PointText&>(*points).layout();
    ASSERT_EQ(layout.lacked.size(), 1u);
    EXPECT_EQ(layout.lacked[0].line, 1u);
    EXPECT_EQ(layout.lacked[0].column, 3u);
    EXPECT_EQ(layout.lacked[0].character, U'\u00D8');
}

TEST(PointTextTest, ALineThatDoesNotFitFailsTheFileNamingTheLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"A;1;2\nB;abc;3\n", "Line 2: 'abc' is not a valid floating point value"},
        {"A;1;2\n\n# c\nB;1\n", "Line 4: the Y field is missing"},
        {"A;1.5;2\nB;1,5;2\n", "Line 2: the file mixes \".\" and \",\" as decimal marks"},
        {"A;1;2\nB;\"1;2\n", "Line 2: a quoted field has no closing quote"},
        {std::string("A;1;2\nB;1;2\0;\n", 13), "Line 2: a NUL byte is no text"},
        {"A;1;2\n\xD0\xA2\xE2\x82\xAC\xF0\x9F\x98\x80;1;2\n",
         "Line 2: the name holds a character Windows-1251 lacks (U+1F600)"},
        {"\xD0\xA2;1;2\nB;3;4\n\xE0;5;6\n",
         "Line 3: the file mixes encodings: line 1 is UTF-8, this line is not"},
        {"A;1;2\n" + std::string(255, 'n') + ";1;2\n",
         "Line 2: the name is longer than 254 characters"},
        {"# nothing\n\n", "The file holds no points"},
        {"name;x;y\n", "The file holds no points"},
        {"\xEF\xBB\xBF"
         "A;1;2\nB\xD0;1;2\n",
         "Line 2: an invalid UTF-8 sequence"},
        {"A;1;2\n\nB;1;2" + std::string(kLongestTextLine, ' ') + "\n",
         "Line 3: the line is longer than 1048576 bytes"},
        // The separator is judged on the first thousand point lines; a later
        // line without it is refused, never read as one field.
        {manyPoints(SeparatorChoice::kLinesAsked, ";") + "Q 1 2\n",
         "Line 1001: the line holds no ';', the file's separator"},
        {manyPoints(SeparatorChoice::kLinesAsked, "\t") + "Q 1 2\n",
         "Line 1001: the line holds no '\\t', the file's separator"},
    };
    for (const auto& [text, message] : cases) EXPECT_ERROR(readText(text), message);
}

// The working copy made from a text holds its points as the text writes
// them: the engine reads back every name and coordinate, padded to the most
// decimals any coordinate has.
TEST(PointTextTest, TheTableMadeFromTheTextReadsBackAsTheText) {
    TempFolder folder;
    writeBytes(folder.file("p.dbf"),
               tableBytes(kTochka1 + ";6171234,5;-2310456,78;12,5;\"a, b\"\nB;+1;2;;\n"));
    TableDataset table;
    table.setTableName(folder.file("p.dbf"));
    table.open();
    ASSERT_EQ(table.fieldCount(), 5);
    EXPECT_EQ(table.field(0).length, 10);
    EXPECT_EQ(table.field(1).decimals, 2);
    EXPECT_EQ(table.field(3).name, "H");
    const Rows expected = {{kTochka1, "6171234.5", "-2310456.78", "12,5", "a, b"},
                           {"B", "1", "2", "", ""}};
    for (int row = 0; row < 2; ++row) {
        for (int field = 0; field < 5; ++field) {
            EXPECT_EQ(table.fieldTextAt(row, field), expected[std::size_t(row)][std::size_t(field)])
                << row << field;
        }
    }
    EXPECT_ERROR(
        tableBytes("A;1;2\nB;1" + std::string(25, '0') + ";2,5\n"),
        "Line 2: X needs 28 characters with the file's 1 decimals; a number field holds 20");
}

// GSI-8 and GSI-16 blocks as instruments write them (the measurement and
// code blocks are those of a published GSI-8 example): X the northing (82),
// Y the easting (81), each in metres by its unit, the height a column only
// where a block has one.
TEST(PointTextTest, GsiCoordinateBlocksAreThePoints) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> columns;
        Rows rows;
    };
    const std::vector<Case> cases = {
        {"GSI-8 in millimetres among measurement and code blocks",
         "410001+00130027 42....+00001810 43....+00000010 \r\n"
         "110002+00130021 21.102+19723700 22.102+10000000 31..00+00045179 51....+0000+000 \r\n"
         "110003+00000012 81..10+12345678 82..10-00001234 \r\n",
         {"NAME", "X", "Y"},
         {{"12", "-1.234", "12345.678"}}},
        {"GSI-16 with heights in tenths and hundredths of a millimetre",
         "*110001+000000000000A101 81..16+0000004531234567 82..16+0000061712345678 "
         "83..18+0000000000012345\n"
         "*110002+0000000000000102 81..10+0000000000000000 82..10-0000000000000005\n",
         {"NAME", "X", "Y", "H"},
         {{"A101", "6171234.5678", "453123.4567", "0.12345"}, {"102", "-0.005", "0.000", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadPoints read = readText(c.text, 7);
        EXPECT_EQ(read.columns, c.columns);
        EXPECT_EQ(read.rows, c.rows);
    }
}

// A word 11 starts a block wherever the lines break; coordinates belong to
// the block they stand in; what DOS programs and instruments add around
// the words reads.
TEST(PointTextTest, GsiBlocksArePointsWhereverTheLinesBreak) {
    const std::string block1 = "110001+00000001 81..10+00001000 82..10+00002000 ";
    const std::string block2 = "110002+00000002 81..10+00003000 82..10+00004000 ";
    const Rows both = {{"1", "2.000", "1.000"}, {"2", "4.000", "3.000"}};
    struct Case {
        const char* what;
        std::string text;
        Rows rows;
    };
    const std::vector<Case> cases = {
        {"blocks on one line", block1 + block2 + "\r\n", both},
        {"a block over two lines",
         "110001+00000001 81..10+00001000\r\n82..10+00002000 \r\n" + block2, both},
        {"a measurement block after the coordinates on their line",
         block1 + "110009+00000009 21.102+19723700 22.102+10000000 31..00+00045179\r\n" + block2,
         both},
        {"a station block before a point",
         "110077+00000077 84..10+00009000 85..10+00009000\n" + block1 + "\n" + block2, both},
        {"a Ctrl-Z and blanks at the end", block1 + "\r\n" + block2 + "  \r\n\x1A\x1A garbage",
         both},
        {"a title line", "JOB 17 SURVEY\r\n" + block1 + "\r\n" + block2 + "\r\n", both},
        {"GSI-16 without the star, blanks in the id",
         "110001+            A110 81..10+0000000000001000 82..10+0000000000002000 \n",
         {{"A110", "2.000", "1.000"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(readText(c.text, 5).rows, c.rows);
    }
}

TEST(PointTextTest, AGsiBlockThatDoesNotFitFailsTheFileNamingTheLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"110001+00000001 81..11+00001000 82..11+00002000\n",
         "Line 1: word 81 is in feet; coordinates are read in metres"},
        {"110001+00000001 81..12+00001000 82..10+00002000\n",
         "Line 1: word 81 gives no length unit ('2')"},
        {"110001+00000001 81..10+00001000\n", "Line 1: the northing (word 82) is missing"},
        {"81..10+00001000 82..10+00002000\n", "Line 1: the point number (word 11) is missing"},
        {"110001+00000001 81..10+0000100A 82..10+00002000\n",
         "Line 1: word 81's value '0000100A' is not a number"},
        {"110001+00000001 81..10+00001000 82..10+0000200\n", "Line 1: no GSI word at character 33"},
        {"110001+00000001 21.102+19723700\n",
         "The file holds no coordinates (GSI words 81 and 82)"},
    };
    for (const auto& [text, message] : cases) EXPECT_ERROR(readText(text), message);
}

// Windows-1251 and CP866 told apart by their letters, UTF-16 by its mark; a
// file mixing encodings, or whose letters cannot tell, is refused.
TEST(PointTextTest, TheEncodingIsFoundFromTheWholeFile) {
    const std::string reper = "\xD0\xE5\xEF\xE5\xF0";  // "Репер" in Windows-1251
    struct Case {
        const char* what;
        std::string text;
        std::string name;
    };
    auto utf16 = [](bool big) {
        std::string bytes = big ? "\xFE\xFF" : "\xFF\xFE";
        for (const char16_t c : std::u16string(u"Репер;1;2\r\n")) {
            const char hi = char(c >> 8), lo = char(c & 0xFF);
            bytes += big ? std::string{hi, lo} : std::string{lo, hi};
        }
        return bytes;
    };
    const std::vector<Case> cases = {
        {"CP866", "\x90\xA5\xAF\xA5\xE0;1;2\n\x92\xAE\xE7\xAA\xA0;3;4\n", reper},
        {"Windows-1251", reper + ";1;2\n", reper},
        {"UTF-16, little end first", utf16(false), reper},
        {"UTF-16, big end first", utf16(true), reper},
    };
    for (const Case& c : cases) {
        for (const std::size_t chunk : {std::size_t(1), std::size_t(3), c.text.size()}) {
            SCOPED_TRACE(std::string(c.what) + ", chunks of " + std::to_string(chunk));
            EXPECT_EQ(readText(c.text, chunk).rows.front().front(), c.name);
        }
    }
    EXPECT_ERROR(
        readText(reper + ";1;2\n\x90\xA5\xAF\xA5\xE0;3;4\n" + reper + ";5;6\n"),
        "Line 2: the file mixes encodings: its letters are Windows-1251, this line's CP866");
    EXPECT_ERROR(readText("\xE1\xE0\xE7\xE0;1;2\n"),  // "база" in Windows-1251, "срчр" in CP866
                 "Line 1: the letters do not tell Windows-1251 ('\xE1\xE0\xE7\xE0;1;2') from CP866 "
                 "('\xF1\xF0\xF7\xF0;1;2'): give the file's encoding");
    PointTextOptions cp866;
    cp866.encoding = TextEncoding::Cp866;
    const auto points = readPoints(chunksOf("\xE1\xE0\xE7\xE0;1;2\n"), cp866);
    points->forEachPoint([](const PointRow& row) { EXPECT_EQ(row[0], "\xF1\xF0\xF7\xF0"); });
}

// The table is written on a second reading: a file that changed since the
// first (another program still writing it) fails rather than giving a table
// that is neither.
TEST(PointTextTest, AFileThatChangesBetweenItsReadingsFails) {
    const std::vector<std::pair<std::string, std::string>> changes = {
        {"A;1;2\nB;3;4\n", "A;1;2\nB;3;4\nC;5;6\n"},
        {"A;1;2\nB;3;4\n", "A;1;2\nB;3;45.5\n"},
        {"A;1;2\nB;3;4\n", "A;1;2\nB;3\n"},
        {"A;1;2\nB;3;4\n", "A;1;2\nB;3;4;h\n"},
    };
    for (const auto& [first, then] : changes) {
        int readings = 0;  // three to learn the encoding and the shape, then the one that writes
        const TextChunks changing = [&, first = first, then = then](const auto& take) {
            take(readings++ < 3 ? first : then);
        };
        const auto points = readPoints(changing);
        EXPECT_ERROR(writePointTable(*points, std::tm{}, "p.txt", [](std::string_view) {}),
                     "The file changed while it was read");
    }
}

}  // namespace
}  // namespace geocalc
