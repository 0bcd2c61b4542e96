/*
 * Runs the parcel command end to end and checks what it writes and what it refuses. Each test
 * hands runParcelCommand a table (the shipped sample, a DBF built with DbfBuilder, or a point text
 * file) and a list of record numbers or names. ParcelOptions choose the format, the -o file, name
 * lookup and the other switches. Results are read back from the out and err streams, parsed as
 * JSON, or taken from the files in a TempFolder, whose list of names also shows that nothing else
 * was left. Failures are checked by their exact message through EXPECT_ERROR, or caught as a
 * UsageError whose message is compared.
 */
#include "cli/parcel_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <sstream>

#include <nlohmann/json.hpp>

#include "../table/dbf_builder.h"
#include "cli/cli_io.h"
#include "temp_folder.h"
#include "test_support.h"

namespace geocalc::cli {
namespace {

// GEOCALC_SOURCE_DIR comes from the build; the tests below rely on this sample holding eight
// records, as Failures expects.
const std::string kSample = std::string(GEOCALC_SOURCE_DIR) + "/samples/pts.dat";

// Only the format, the -o path and name lookup are set; every other option keeps the ParcelOptions
// default. An empty path sends the document to the out stream, which is how these tests read it.
ParcelOptions options(ParcelFormat format, std::string outputPath = "", bool byName = false) {
    ParcelOptions o;
    o.format = format;
    o.outputPath = std::move(outputPath);
    o.byName = byName;
    return o;
}

TEST(ParcelCommandTest, DescribesTheSampleByNumbersOrNames) {
    // Out and err are one stream here, so the search only asks that the two lines stand together
    // somewhere in all that was written. The area is given both ways: 215 239 m² divided by 10 000
    // is 21.5239 ha.
    std::ostringstream byNumber, byName;
    runParcelCommand({kSample, "1", "2", "3", "4", "5", "6", "7", "8"}, options(ParcelFormat::Text),
                     byNumber, byNumber);
    EXPECT_NE(byNumber.str().find("Area: 215 239 m² (21.5239 ha)\nOrientation: clockwise\n"),
              std::string::npos)
        << byNumber.str();
    // With byName the IDs are record names rather than numbers; three named points are enough for
    // a parcel.
    runParcelCommand({kSample, "Репер 1", "Точка 2", "Точка 3"},
                     options(ParcelFormat::Json, "", true), byName, byName);
    EXPECT_NE(byName.str().find("\"name\": \"Точка 3\""), std::string::npos) << byName.str();
}

TEST(ParcelCommandTest, WritesTheFileWholeWithO) {
    TempFolder folder;
    std::ostringstream none;
    // One stream serves as out and err and must stay empty: with -o the document goes only to the
    // file, and the folder afterwards holds p.dxf alone, so no temporary file is left beside it.
    runParcelCommand({kSample, "1", "2", "3"}, options(ParcelFormat::Dxf, folder.file("p.dxf")),
                     none, none);
    EXPECT_EQ(none.str(), "");
    const std::string dxf = readBytes(folder.file("p.dxf"));
    // The DXF declares its code page and carries the names in that code page's bytes, not in
    // UTF-8.
    EXPECT_NE(dxf.find("ANSI_1251"), std::string::npos);
    EXPECT_NE(dxf.find("\xD0\xE5\xEF\xE5\xF0 1"), std::string::npos);  // "Репер 1" in Windows-1251
    EXPECT_EQ(folder.names(), std::vector<std::string>{"p.dxf"});
}

// A boundary crossing itself has no area to hand over: nothing written
// (an existing file left as it was), exit code 1; asked for, every format is
// written and marked.
TEST(ParcelCommandTest, ACrossingGetsNoDocumentsUnlessAskedForThenEachIsMarked) {
    // The order 1, 3, 2, 4 makes side 1 run from the first listed record to the second (record 3)
    // and side 3 from record 2 to record 4; these two sides cross. The literal's pieces join into
    // one message.
    const std::string warning =
        "Warning: side 1 (Репер 1 - Точка 3) and side 3 (Точка 2 - Точка 4) cross or touch: the "
        "point "
        "order is wrong and the area means nothing.\n";
    TempFolder folder;
    // An existing file at the -o path, to show that a refused document leaves it as it was.
    writeBytes(folder.file("kept.svg"), "kept");
    for (const ParcelFormat format : {ParcelFormat::Text, ParcelFormat::Json, ParcelFormat::Csv,
                                      ParcelFormat::Svg, ParcelFormat::Dxf}) {
        SCOPED_TRACE(int(format));
        // Each format is tried both to the out stream (empty path) and into the existing file;
        // each time the run returns kExitFailure rather than throwing, out stays empty and err
        // holds the warning and the refusal.
        for (const std::string& path : {std::string(), folder.file("kept.svg")}) {
            std::ostringstream out, err;
            EXPECT_EQ(
                runParcelCommand({kSample, "1", "3", "2", "4"}, options(format, path), out, err),
                kExitFailure);
            EXPECT_EQ(out.str(), "");
            EXPECT_EQ(
                err.str(),
                warning +
                    "Nothing written: the area of such a boundary means nothing "
                    "(--allow-crossing writes the documents, marked, to look for the fault)\n");
        }
        EXPECT_EQ(readBytes(folder.file("kept.svg")), "kept");

        // With allowCrossing the same run returns 0, still prints the warning, and writes the
        // document with the crossing marked in it.
        ParcelOptions allowed = options(format);
        allowed.allowCrossing = true;
        std::ostringstream out, err;
        EXPECT_EQ(runParcelCommand({kSample, "1", "3", "2", "4"}, allowed, out, err), 0);
        EXPECT_EQ(err.str(), warning);
        // JSON marks the crossing by the sides' zero-based indices, so sides 1 and 3 become [0,2];
        // DXF names the side's points in code page bytes, the other formats in UTF-8.
        const std::string marked = format == ParcelFormat::Json  ? "\"crossing\": [0,2]"
                                   : format == ParcelFormat::Dxf ? "side 1 (\xD0\xE5\xEF\xE5\xF0 1"
                                                                 : "side 1 (Репер 1";
        EXPECT_NE(out.str().find(marked), std::string::npos) << out.str();
    }
}

// Every measure is the one a reader recomputes from the printed catalogue:
// a table in millimetres printed to centimetres and to whole metres, its
// measures recomputed here from the coordinates as printed.
TEST(ParcelCommandTest, MeasuresComeFromTheCoordinatesAsPrinted) {
    // Whole millimetres, so that rounding to the printed step and the shoelace sum below stay
    // exact integer arithmetic.
    struct Corner {
        long long x, y;  // mm
    };
    // Each coordinate has a millimetre tail that rounding changes: 6000040506 mm prints as
    // 6000040.51 with two decimals and as 6000041 with none.
    const std::vector<Corner> corners = {{6000000004, 2000000006},
                                         {6000040005, 2000000004},
                                         {6000040506, 2000049495},
                                         {6000000003, 2000040504}};
    TempFolder folder;
    DbfBuilder builder;
    builder.field("NAME", 'C', 10).field("X", 'N', 14, 3).field("Y", 'N', 14, 3);
    // Writes millimetres as metres with three decimals; adding 1000 and dropping the first digit
    // pads the remainder: 2000000004 gives "2000000" and "1004" → "004", so "2000000.004". Holds
    // only for non-negative values, as all here are.
    auto millimetres = [](long long v) {
        return std::to_string(v / 1000) + "." + std::to_string(1000 + v % 1000).substr(1);
    };
    for (std::size_t i = 0; i < corners.size(); ++i) {
        builder.textRecord(
            {"P" + std::to_string(i + 1), millimetres(corners[i].x), millimetres(corners[i].y)});
    }
    writeBytes(folder.file("mm.dbf"), builder.bytes());

    for (const int decimals : {2, 0}) {
        SCOPED_TRACE(decimals);
        // Millimetres per last printed digit: 10 for two decimals, 1000 for none.
        long long unit = 1;  // mm in a printed step
        for (int d = decimals; d < 3; ++d) unit *= 10;
        auto printed = [unit](long long v) {
            // Rounds half up to a multiple of unit: with unit 10, 6000040506 + 5 = 6000040511, and
            // dividing by 10 then multiplying by 10 gives 6000040510.
            return (v + unit / 2) / unit * unit;
        };                        // half up, all positive
        long long twiceArea = 0;  // mm²
        long double perimeter = 0;
        std::vector<long double> lengths, directions;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Corner& a = corners[i];
            const Corner& b = corners[(i + 1) % corners.size()];
            const long long ax = printed(a.x), ay = printed(a.y), bx = printed(b.x),
                            by = printed(b.y);
            // The shoelace sum over the rounded corners, in mm²; each product is about 4·10^4 ×
            // 4·10^9, far inside long long. Its sign follows the orientation, hence llabs below.
            twiceArea += (ax - bx) * (ay + by);
            const long double length =
                std::hypot((long double)(bx - ax), (long double)(by - ay)) / 1000;
            lengths.push_back(length);
            perimeter += length;
            // The side's direction in degrees as atan2 of the y difference over the x difference,
            // moved from (-180, 180] into [0, 360).
            long double angle = std::atan2((long double)(by - ay), (long double)(bx - ax)) * 180 /
                                std::numbers::pi_v<long double>;
            directions.push_back(angle < 0 ? angle + 360 : angle);
        }
        ParcelOptions o = options(ParcelFormat::Json);
        o.handover.decimals = decimals;
        std::ostringstream out, err;
        runParcelCommand({folder.file("mm.dbf"), "1", "2", "3", "4"}, o, out, err);
        const nlohmann::json json = nlohmann::json::parse(out.str());
        // Halved and turned from mm² into m²: the program's area must equal the area of the
        // coordinates as printed, not as stored.
        EXPECT_DOUBLE_EQ(json["area"].get<double>(), double(std::llabs(twiceArea)) / 2 / 1e6);
        EXPECT_NEAR(json["perimeter"].get<double>(), double(perimeter), 1e-9);
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const nlohmann::json& point = json["points"][i];
            EXPECT_NEAR(point["length"].get<double>(), double(lengths[i]), 1e-9);
            int degrees = 0, minutes = 0;
            double seconds = 0;
            // The direction is text of degrees, minutes and seconds with a separator after the
            // degrees and an apostrophe after the minutes; all three numbers must parse.
            ASSERT_EQ(std::sscanf(point["direction"].get<std::string>().c_str(), "%d\xC2\xB0%d'%lf",
                                  &degrees, &minutes, &seconds),
                      3);
            // Turned back into degrees and compared within 0.06 arc seconds.
            EXPECT_NEAR(degrees + minutes / 60.0 + seconds / 3600, double(directions[i]),
                        0.06 / 3600);
            // x is compared as the text the catalogue prints: with two decimals 6000040510 mm
            // becomes "6000040" and "1510" cut to "51", so "6000040.51"; with none, only the whole
            // metres.
            const long long x = printed(corners[i].x);
            EXPECT_EQ(point["x"],
                      std::to_string(x / 1000) +
                          (decimals > 0 ? "." + std::to_string(1000 + x % 1000).substr(1, decimals)
                                        : ""));
        }
    }
}

// Repeating the first point at the end says the figure closes, as it
// always does: the same parcel as without it.
TEST(ParcelCommandTest, TheFirstPointRepeatedLastClosesTheFigure) {
    std::ostringstream open, closed, byName;
    // The same eight points, without and then with the first repeated last, must give
    // byte-identical JSON.
    runParcelCommand({kSample, "1", "2", "3", "4", "5", "6", "7", "8"}, options(ParcelFormat::Json),
                     open, open);
    runParcelCommand({kSample, "1", "2", "3", "4", "5", "6", "7", "8", "1"},
                     options(ParcelFormat::Json), closed, closed);
    // Three named points with the first repeated last: the repeat is dropped, leaving a triangle
    // with no crossing.
    runParcelCommand({kSample, "Репер 1", "Точка 2", "Точка 3", "Репер 1"},
                     options(ParcelFormat::Json, "", true), byName, byName);
    EXPECT_EQ(closed.str(), open.str());
    const std::string three = byName.str();
    EXPECT_NE(three.find("\"crossing\": null"), std::string::npos) << three;
    // Counting braces works because the JSON's only objects are the parcel and one per point.
    EXPECT_EQ(std::count(three.begin(), three.end(), '{'), 4);  // the parcel and its 3 points
}

// Texts that are no number, and values no output can carry, name their record.
TEST(ParcelCommandTest, BadCoordinatesNameTheirRecord) {
    TempFolder folder;
    DbfBuilder builder;
    // Character fields, so X and Y can hold any text: a number too large for the outputs, or no
    // number at all.
    builder.field("NAME", 'C', 10).field("X", 'C', 20).field("Y", 'C', 20);
    builder.textRecord({"A", "0", "0"});
    builder.textRecord({"B", "1e300", "0"});
    builder.textRecord({"C", "0", "1e300"});
    builder.textRecord({"\xD2\xEE\xF7\xEA\xE0 3", "abc", "0"});
    writeBytes(folder.file("t.dbf"), builder.bytes());
    std::ostringstream out;
    // Records 1, 2 and 4: record 4's X is no number, and the message gives the record's number,
    // its name and the field.
    EXPECT_ERROR(runParcelCommand({folder.file("t.dbf"), "1", "2", "4"}, {}, out, out),
                 "Record 4 (\xD2\xEE\xF7\xEA\xE0 3), X: 'abc' is not a valid floating point value");
    // Records 1, 2 and 3 are (0,0), (1e300,0) and (0,1e300). Each coordinate fits a double, but
    // the area, 1e300 × 1e300 / 2, lies far above the double range. Every format tried refuses it
    // before writing to out or creating the -o file.
    for (const ParcelFormat format : {ParcelFormat::Text, ParcelFormat::Json, ParcelFormat::Csv}) {
        EXPECT_ERROR(runParcelCommand({folder.file("t.dbf"), "1", "2", "3"},
                                      options(format, folder.file("o")), out, out),
                     "The area is larger than any number the outputs can carry");
    }
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(std::filesystem::exists(folder.file("o")));
}

// A number field's characters that are no number are quoted as stored.
TEST(ParcelCommandTest, ANumberFieldThatHoldsNoNumberIsQuotedAsStored) {
    TempFolder folder;
    DbfBuilder builder;
    // N fields 12 wide with 2 decimals; record B's X holds spaces and letters, and record C's Y
    // has a comma.
    builder.field("NAME", 'C', 10).field("X", 'N', 12, 2).field("Y", 'N', 12, 2);
    builder.textRecord({"A", "  6174000.00", "  2310000.00"});
    builder.textRecord({"B", "         abc", "  2310000.00"});
    builder.textRecord({"C", "  6174010.00", "  6174010,00"});
    writeBytes(folder.file("t.dbf"), builder.bytes());
    std::ostringstream out;
    // The quoted text is the field's stored characters without their leading spaces.
    EXPECT_ERROR(runParcelCommand({folder.file("t.dbf"), "1", "2", "3"}, {}, out, out),
                 "Record 2 (B), X: 'abc' is not a valid floating point value");
    // Listing record 3 first makes C's Y the first bad value met, so the error comes from it and
    // not from B.
    EXPECT_ERROR(runParcelCommand({folder.file("t.dbf"), "3", "1", "2"}, {}, out, out),
                 "Record 3 (C), Y: '6174010,00' is not a valid floating point value");
}

// --marking-field fills the catalogue's marking column from a field named
// in any case; a field the table lacks is named with the ones it has.
TEST(ParcelCommandTest, TheMarkingComesFromTheFieldNamed) {
    TempFolder folder;
    DbfBuilder builder;
    builder.field("NAME", 'C', 10)
        .field("X", 'N', 12, 2)
        .field("Y", 'N', 12, 2)
        .field("MARK", 'C', 30);
    builder.textRecord({"A", "  6174000.00", "  2310000.00", "\xEC\xE5\xF2. \xF8\xF2\xFB\xF0\xFC"});
    builder.textRecord({"B", "  6174000.00", "  2310010.00", ""});
    builder.textRecord({"C", "  6174010.00", "  2310010.00", "\xE1\xE5\xE7 \xE7\xED\xE0\xEA\xE0"});
    writeBytes(folder.file("t.dbf"), builder.bytes());
    ParcelOptions o = options(ParcelFormat::Csv);
    // Given in lower case, it still matches the MARK field.
    o.markingField = "mark";
    std::ostringstream out, err;
    runParcelCommand({folder.file("t.dbf"), "1", "2", "3"}, o, out, err);
    // Each CSV row is the number, the name, the quoted X and Y, then the marking; an empty marking
    // leaves the last column empty.
    EXPECT_NE(out.str().find(",Description of the point's marking\r\n"
                             "1,A,\"6174000.00\",\"2310000.00\",\"мет. штырь\"\r\n"
                             "2,B,\"6174000.00\",\"2310010.00\",\r\n"
                             "3,C,\"6174010.00\",\"2310010.00\",без знака\r\n"),
              std::string::npos)
        << out.str();
    o.format = ParcelFormat::Json;
    std::ostringstream json;
    runParcelCommand({folder.file("t.dbf"), "1", "2", "3"}, o, json, err);
    EXPECT_EQ(nlohmann::json::parse(json.str())["points"][0]["marking"], "мет. штырь");
    // A field the table lacks is a UsageError whose message lists the table's fields in their
    // order; the handler checks the message and rethrows, so EXPECT_THROW still checks the type.
    o.markingField = "KIND";
    EXPECT_THROW(
        try {
            runParcelCommand({folder.file("t.dbf"), "1", "2", "3"}, o, out, err);
        } catch (const UsageError& e) {
            EXPECT_EQ(e.message,
                      "--marking-field: the table has no field 'KIND' (its fields: NAME, X, Y, "
                      "MARK)");
            throw;
        },
        UsageError);
}

// A drawing of several sheets: -o names the first, the further ones go
// beside it with "-2", "-3" ... before the extension (or at the end of a
// name without one); to standard output only a drawing of one sheet goes.
// A wavy field of `corners` points as a table in `folder`: its name.
std::string wavyField(const TempFolder& folder, int corners) {
    // Writes a point text file with a header and semicolon-separated columns. The points go round
    // (6171000, 2310000) at a radius of 300 plus or minus 40 that waves seven times, so a large
    // count gives a long boundary. std::to_string writes six decimals, and every call writes to
    // the same name, points.csv.
    std::string points = "name;x;y\n";
    for (int i = 0; i < corners; ++i) {
        const double angle = 2 * std::numbers::pi * i / corners,
                     radius = 300 + 40 * std::sin(7 * angle);
        points += "P" + std::to_string(i + 1) + ";" +
                  std::to_string(6171000 + radius * std::cos(angle)) + ";" +
                  std::to_string(2310000 + radius * std::sin(angle)) + "\n";
    }
    const std::string table = folder.file("points.csv");
    writeBytes(table, points);
    return table;
}

TEST(ParcelCommandTest, FurtherSheetsGoBesideTheFirst) {
    TempFolder folder;
    // 400 points make an SVG drawing of several sheets.
    const std::string table = wavyField(folder, 400);
    std::ostringstream none;
    // Once with an extension and once without, so both numbering rules show: plan-2.svg and
    // drawing-2.
    for (const std::string name : {"plan.svg", "drawing"}) {
        runParcelCommand({table, "1-400"}, options(ParcelFormat::Svg, folder.file(name)), none,
                         none);
    }
    std::vector<std::string> names = folder.names();
    std::erase(names, "points.csv");
    // At least four names means at least two sheets per run; halving the count takes both runs to
    // give the same number of sheets.
    ASSERT_GE(names.size(), 4u);
    const std::size_t sheets = names.size() / 2;
    std::vector<std::string> expected;
    for (std::size_t k = 1; k <= sheets; ++k) {
        const std::string number = k == 1 ? "" : "-" + std::to_string(k);
        expected.push_back("drawing" + number);
        expected.push_back("plan" + number + ".svg");
    }
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    EXPECT_NE(readBytes(folder.file("plan-2.svg")).find("Sheet 2 of " + std::to_string(sheets)),
              std::string::npos);
    // Without -o an SVG of several sheets is refused with a UsageError that gives the sheet count,
    // and nothing is written.
    try {
        runParcelCommand({table, "1-400"}, options(ParcelFormat::Svg), none, none);
        ADD_FAILURE() << "a drawing of several sheets went to standard output";
    } catch (const UsageError& e) {
        EXPECT_EQ(e.message, "the drawing has " + std::to_string(sheets) +
                                 " sheets: name its file with -o (plan.svg, then plan-2.svg ...)");
    }
    EXPECT_EQ(none.str(), "");

    // The DXF holds every sheet in one file, to standard output as to -o.
    std::ostringstream dxf;
    // The DXF sent to the out stream and the one written through -o must be the same bytes.
    runParcelCommand({table, "1-400"}, options(ParcelFormat::Dxf), dxf, none);
    runParcelCommand({table, "1-400"}, options(ParcelFormat::Dxf, folder.file("plan.dxf")), none,
                     none);
    EXPECT_EQ(readBytes(folder.file("plan.dxf")), dxf.str());
    EXPECT_NE(dxf.str().find("Sheet " + std::to_string(sheets) + " of " + std::to_string(sheets)),
              std::string::npos);
    EXPECT_TRUE(dxf.str().ends_with("0\r\nEOF\r\n"));
    EXPECT_EQ(none.str(), "");
}

// The sheets are one set: a sheet that cannot be written fails naming the
// first such in order, and no sheet of the set written before is changed,
// nor any temporary file left.
TEST(ParcelCommandTest, ASheetThatCannotBeWrittenLeavesTheEarlierSetAsItWas) {
    TempFolder folder;
    // 3000 points give a drawing of many sheets; the error expected below shows plan-5.svg is
    // among them.
    const std::string table = wavyField(folder, 3000);
    // Folders standing at two sheet names make writing those sheets fail; the error must name
    // plan-5.svg, the first in order, not plan-30.svg.
    for (const char* taken : {"plan-5.svg", "plan-30.svg"})
        std::filesystem::create_directory(folder.file(taken));
    const std::vector<std::string> earlier = {"plan.svg", "plan-2.svg", "plan-3.svg", "plan-4.svg",
                                              "plan-6.svg"};
    // An earlier set whose contents must survive the failed run, plan-6.svg among them although it
    // comes after the failing sheet.
    for (const std::string& name : earlier) writeBytes(folder.file(name), "earlier " + name);
    std::ostringstream none;
    EXPECT_ERROR(runParcelCommand({table, "1-3000"},
                                  options(ParcelFormat::Svg, folder.file("plan.svg")), none, none),
                 "Cannot write '" + folder.file("plan-5.svg") + "': access is denied");
    for (const std::string& name : earlier)
        EXPECT_EQ(readBytes(folder.file(name)), "earlier " + name);
    // Names beginning with ".geocalc-" would be temporary files left behind by the failed run.
    for (const std::string& name : folder.names())
        EXPECT_FALSE(name.starts_with(".geocalc-")) << name;
}

// A drawing of fewer sheets written where a larger set stood takes the
// whole set's place: the earlier sheets beyond its own go, and only they.
TEST(ParcelCommandTest, ASmallerSetReplacesTheEarlierSetWhole) {
    TempFolder folder;
    // An earlier set with gaps and a high number; none of its sheets beyond plan.svg may remain
    // once a one-sheet drawing is written there.
    const std::vector<std::string> earlier = {"plan.svg", "plan-2.svg", "plan-3.svg", "plan-6.svg",
                                              "plan-12.svg"};
    // Names that look like sheets but are not: a zero-padded number, no number, another extension,
    // an empty number, a trailing suffix and another stem; all of them must survive.
    const std::vector<std::string> others = {"plan-02.svg", "plan-x.svg",     "plan-3.txt",
                                             "plan-.svg",   "plan-2.svg.bak", "other-2.svg"};
    for (const std::string& name : earlier) writeBytes(folder.file(name), "earlier");
    for (const std::string& name : others) writeBytes(folder.file(name), "other");
    std::ostringstream none;
    // The sample's eight points fit on one sheet, so only plan.svg is written.
    runParcelCommand({kSample, "1-8"}, options(ParcelFormat::Svg, folder.file("plan.svg")), none,
                     none);
    EXPECT_TRUE(readBytes(folder.file("plan.svg")).ends_with("</svg>\n"));
    std::vector<std::string> left = folder.names();
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = others;
    expected.push_back("plan.svg");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
}

TEST(ParcelCommandTest, Failures) {
    std::ostringstream out;
    // Two points are too few; record 9 is past the sample's eight; the same record twice makes a
    // side of zero length.
    EXPECT_ERROR(runParcelCommand({kSample, "1", "2"}, {}, out, out),
                 "A parcel needs at least three points, got 2");
    EXPECT_ERROR(runParcelCommand({kSample, "1", "2", "9"}, {}, out, out),
                 "Record 9 does not exist: the table has 8 records");
    EXPECT_ERROR(
        runParcelCommand({kSample, "1", "2", "2"}, {}, out, out),
        "Records 2 (\xD2\xEE\xF7\xEA\xE0 2) and 2 (\xD2\xEE\xF7\xEA\xE0 2) are one point: the side "
        "between them has no direction");
    EXPECT_ERROR(runParcelCommand({kSample, "Репер 1", "нет", "Точка 2"},
                                  options(ParcelFormat::Text, "", true), out, out),
                 "No record is named '\xED\xE5\xF2'");
    // A missing folder in the -o path is reported as such.
    EXPECT_ERROR(runParcelCommand({kSample, "1", "2", "3"},
                                  options(ParcelFormat::Svg, "/no/such/folder/x.svg"), out, out),
                 "Cannot write '/no/such/folder/x.svg': the folder does not exist");
    // A table with no IDs is a usage error, and none of the failures above wrote to the stream.
    EXPECT_THROW(runParcelCommand({kSample}, {}, out, out), UsageError);
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace geocalc::cli
