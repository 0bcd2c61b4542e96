// Each format read back by a reader independent of geocalc: Python's json and
// csv modules, xmllint and Python's XML parser, GDAL's ogr2ogr.
#include "parcel/parcel_formats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "numtext/format_settings.h"
#include "parcel/documents/document_lines.h"
#include "parcel/documents/parcel_documents.h"
#include "parcel/documents/parcel_numbers.h"
#include "parcel/drawing/parcel_drawing.h"
#include "parcel/drawing/parcel_dxf.h"
#include "parcel/figure/printed_coordinate.h"
#include "temp_folder.h"
#include "test_support.h"

namespace geocalc {
namespace {

// Runs a shell command on a file holding `content`, named by $FILE; its standard output.
std::string readBack(const std::string& content, const std::string& command,
                     const char* extension) {
    TempFolder folder;
    const std::string file = folder.file(std::string("parcel.") + extension);
    writeBytes(file, content);
    FILE* pipe = popen(("FILE='" + file + "'; " + command + " 2>&1").c_str(), "r");
    std::string out;
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
    return out;
}

// A rectangle of 100 m by 100.5 m listed east first, its X texts with the
// run's separator, names that need care in every format.
Parcel square() {
    const std::string north = std::string("6000100") + numberFormat().decimalSeparator + "5";
    return describeParcel({{"\xD0\xE5\xEF\xE5\xF0 1", "6000000", "500000"},  // "Репер 1"
                           {"A&B <\"q\">", "6000000", "500100"},
                           {"x;y,z", north, "500100"},
                           {"\xD2\xEE\xF7\xEA\xE0 4", north, "500000"}});  // "Точка 4"
}

TEST(ParcelFormatsTest, TextIsAnAlignedCatalogueWithTotals) {
    EXPECT_EQ(parcelText(square(), {}),
              "Catalogue of coordinates\n"
              "№  Point            X, m       Y, m\n"
              "1  Репер 1    6000000.00  500000.00\n"
              "2  A&B <\"q\">  6000000.00  500100.00\n"
              "3  x;y,z      6000100.50  500100.00\n"
              "4  Точка 4    6000100.50  500000.00\n"
              "\n"
              "Parts of the boundary\n"
              "From point  To point   Horizontal distance (S), m   Direction\n"
              "Репер 1     A&B <\"q\">                      100.00   90°0'0.0\"\n"
              "A&B <\"q\">   x;y,z                          100.50    0°0'0.0\"\n"
              "x;y,z       Точка 4                        100.00  270°0'0.0\"\n"
              "Точка 4     Репер 1                        100.50  180°0'0.0\"\n"
              "The perimeter is computed from the coordinates, not from the rounded lengths.\n"
              "\n"
              "Perimeter: 401.00 m\n"
              "Area: 10 050 m² (1.0050 ha)\n"
              "Orientation: counter-clockwise\n");
    SeparatorGuard comma(',');
    const std::string text = parcelText(
        describeParcel({{"a", "0", "0"}, {"b", "10", "10"}, {"c", "0", "10"}, {"d", "10", "0"}}),
        {});
    EXPECT_NE(text.find("Area: 0 m² (0,0000 ha)"), std::string::npos) << text;
    EXPECT_NE(text.find("Warning: side 1 (a - b) and side 3 (c - d) cross or touch"),
              std::string::npos)
        << text;
}

TEST(ParcelFormatsTest, CoordinatesGetTheCataloguesDecimalsExactly) {
    struct Case {
        const char* text;
        int digits;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"6000100.5", 2, "6000100.50"},
        {"1.005", 2, "1.01"},
        {"-1.005", 2, "-1.01"},
        {"1.0049999", 2, "1.00"},
        {"-0.004", 2, "0.00"},
        {"123", 0, "123"},
        {"1e3", 2, "1000.00"},
        {"0.125", 1, "0.1"},
        {"0.15", 1, "0.2"},
        {"2310456.785", 2, "2310456.79"},  // the double nearest is below the tie
        {"12345678901234567890.5", 0, "12345678901234567891"},
        {"9.995", 2, "10.00"},
        {"-999.96", 1, "-1000.0"},
        {"007.5", 0, "8"},
        {"0.004", 2, "0.00"},
        {"12.", 1, "12.0"},
        {".5", 0, "1"},
        {"-0.5", 0, "-1"},
        {"1.5e1", 0, "15"},
        // Printed so already, or all but: kept, or mended.
        {"6171234.56", 2, "6171234.56"},
        {"-12.30", 2, "-12.30"},
        {"0.00", 2, "0.00"},
        {"-0.00", 2, "0.00"},
        {"-0", 0, "0"},
        {"00.50", 2, "0.50"},
        {"12.", 0, "12"},
        {"12", 1, "12.0"},
        {"0", 0, "0"},
        {"-7", 0, "-7"},
        {"12.345", 2, "12.35"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(coordinateText(c.text, c.digits), c.shown) << c.text;
        // Kept as it is exactly when it is printed so already.
        EXPECT_EQ(isPrintedAlready(c.text, c.digits, '.'), c.shown == c.text) << c.text;
    }
    SeparatorGuard comma(',');
    EXPECT_EQ(coordinateText("6000100,5", 3), "6000100,500");
}

TEST(ParcelFormatsTest, LargeNumbersForPeopleAreGroupedByThousands) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"215239", "215 239"}, {"1234567,89", "1 234 567,89"}, {"-1234", "-1 234"},
        {"999", "999"},        {"1000.5", "1 000.5"},          {"0.12345", "0.12345"},
    };
    for (const auto& [text, grouped] : cases) EXPECT_EQ(groupedThousands(text), grouped) << text;
}

// A handover: Russian, three decimals, Mt, two title lines and a
// coordinate system; ΔP = 3.5 · 0.1 · √10050 = 35.087 m².
Handover russianHandover() {
    Handover handover;
    handover.language = Language::Russian;
    handover.decimals = 3;
    handover.mt = 0.1;
    handover.title = {"Участок 50:01:0001", "Москва, ул. Полевая, 1"};
    handover.surveyor = "Иванов И. И.";
    handover.date = "2026-12-10";
    handover.crs = "МСК-50 (зона 2)";
    return handover;
}

TEST(ParcelFormatsTest, TextAndCsvInTheReadersLanguageWithTheHandover) {
    const std::string text = parcelText(square(), russianHandover());
    EXPECT_EQ(text.substr(0, text.find("\n1 ")),
              "Участок 50:01:0001\nМосква, ул. Полевая, 1\nСистема координат: МСК-50 (зона 2)\n\n"
              "Каталог координат\n"
              "№  Обозначение характерной точки         X, м        Y, м  Средняя квадратическая "
              "погрешность положения характерной точки (Mt), м");
    EXPECT_NE(text.find("\n3  x;y,z                          6000100.500  500100.000" +
                        std::string(69, ' ') + "0.1\n"),
              std::string::npos)
        << text;
    EXPECT_NE(
        text.find("\nСведения о частях границы\nот т.      до т.      Горизонтальное проложение "
                  "(S), м  Дирекционный угол\nРепер 1    A&B <\"q\">                           "
                  "100.000          90°0'0.0\"\n"),
        std::string::npos)
        << text;
    EXPECT_NE(
        text.find("\nПериметр: 401.000 м\nПлощадь: 10 050.0 ± 35.1 м² (1.00500 га)\nMt = 0.1 м\n"
                  "Обход: против часовой стрелки\n"),
        std::string::npos)
        << text;
    const std::string crossing = parcelText(
        describeParcel({{"a", "0", "0"}, {"b", "10", "10"}, {"c", "0", "10"}, {"d", "10", "0"}}),
        russianHandover());
    EXPECT_NE(
        crossing.find("Внимание: сторона 1 (a - b) и сторона 3 (c - d) пересекаются или касаются"),
        std::string::npos)
        << crossing;

    const std::string csv = parcelCsv(square(), russianHandover());
    EXPECT_EQ(csv.substr(0, csv.find("\r\n4,")),
              "\xEF\xBB\xBFКаталог координат\r\n"
              "№,Обозначение характерной точки,\"X, м\",\"Y, м\",\"Средняя квадратическая "
              "погрешность положения характерной точки (Mt), м\"\r\n"
              "1,Репер 1,\"6000000.000\",\"500000.000\",\"0.1\"\r\n"
              "2,\"A&B <\"\"q\"\">\",\"6000000.000\",\"500100.000\",\"0.1\"\r\n"
              "3,\"x;y,z\",\"6000100.500\",\"500100.000\",\"0.1\"");
    EXPECT_NE(
        csv.find("\r\n\r\nСведения о частях границы\r\n"
                 "\"от т.\",\"до т.\",\"Горизонтальное проложение (S), м\",Дирекционный угол\r\n"
                 "Репер 1,\"A&B <\"\"q\"\">\",\"100.000\",\"90°0'0.0\"\"\"\r\n"),
        std::string::npos)
        << csv;
    EXPECT_NE(
        csv.find(
            "\r\n\r\n\"Периметр, м\",\"401.000\"\r\n\"Площадь, м²\",\"10050.0\"\r\n"
            "\"Площадь, га\",\"1.00500\"\r\n\"Допустимая погрешность площади, м²\",\"35.1\"\r\n"
            "\"Mt, м\",\"0.1\"\r\n\r\nУчасток 50:01:0001\r\n\"Москва, ул. Полевая, 1\"\r\n"
            "Исполнитель,\"Иванов И. И.\"\r\nДата,\"10.12.2026\"\r\n"
            "Система координат,МСК-50 (зона 2)\r\n"),
        std::string::npos)
        << csv;
}

// Mt keeps the decimals it was given with, in the run's separator; the
// date is the reader's: day first in Russian, as given (ISO) in English.
TEST(ParcelFormatsTest, MtAsWrittenAndTheDateInTheReadersOrder) {
    Handover handover = russianHandover();
    handover.mtDecimals = 2;
    EXPECT_EQ(mtLine(handover), "Mt = 0.10 м");
    handover.mtDecimals = -1;
    EXPECT_EQ(mtLine(handover), "Mt = 0.1 м");
    EXPECT_EQ(documentDate(handover), "10.12.2026");
    handover.language = Language::English;
    EXPECT_EQ(documentDate(handover), "2026-12-10");
    const std::string svg = parcelSvg(square(), russianHandover()).front();
    EXPECT_NE(svg.find(">Дата: 10.12.2026<"), std::string::npos);
}

// Every key in every parcel's JSON; null where the handover says nothing.
TEST(ParcelFormatsTest, JsonKeepsOneSchemaWithTheHandover) {
    const char* reader = R"(python3 -c '
import json, sys
p = json.load(open(sys.argv[1], encoding="utf-8"))
print(sorted(p), p["area_error"], p["title"], p["crs"])
' "$FILE")";
    EXPECT_EQ(
        readBack(parcelJson(square(), russianHandover()), reader, "json"),
        "['area', 'area_error', 'crossing', 'crs', 'orientation', 'perimeter', 'points', 'title'] "
        "35.08739089758599 ['Участок 50:01:0001', 'Москва, ул. Полевая, 1'] МСК-50 (зона 2)\n");
    EXPECT_EQ(readBack(parcelJson(square(), {}), reader, "json"),
              "['area', 'area_error', 'crossing', 'crs', 'orientation', 'perimeter', 'points', "
              "'title'] None None None\n");
}

TEST(ParcelFormatsTest, JsonReadsBackWithItsNumbersUnrounded) {
    const std::string out = readBack(parcelJson(square(), {}), R"(python3 -c '
import json, sys
p = json.load(open(sys.argv[1], encoding="utf-8"))
print(p["points"][0]["name"], p["points"][1]["name"], p["points"][2]["x"], p["points"][0]["direction"])
print(*[repr(float(v)) for v in (p["points"][1]["length"], p["perimeter"], p["area"])], p["orientation"], p["crossing"])
' "$FILE")",
                                     "json");
    EXPECT_EQ(
        out,
        "Репер 1 A&B <\"q\"> 6000100.5 90°0'0.0\"\n100.5 401.0 10050.0 counterclockwise None\n");
}

TEST(ParcelFormatsTest, JsonIsTheSameInEveryLocale) {
    const std::string withPoint = parcelJson(square(), {});
    SeparatorGuard comma(',');
    EXPECT_EQ(parcelJson(square(), {}), withPoint);  // the table's texts had "," here
    EXPECT_EQ(withPoint.find("6000100,5"), std::string::npos);
}

TEST(ParcelFormatsTest, CsvReadsBackInTheUsersLocale) {
    const char* reader = R"(python3 -c '
import csv, sys
text = open(sys.argv[1], encoding="utf-8-sig", newline="").read()
for row in csv.reader(text.splitlines(), delimiter=sys.argv[2]):
    print("|".join(row))
' "$FILE" )";
    EXPECT_EQ(readBack(parcelCsv(square(), {}), reader + std::string("','"), "csv"),
              "Catalogue of coordinates\n"
              "№|Point|X, m|Y, m\n"
              "1|Репер 1|6000000.00|500000.00\n"
              "2|A&B <\"q\">|6000000.00|500100.00\n"
              "3|x;y,z|6000100.50|500100.00\n"
              "4|Точка 4|6000100.50|500000.00\n"
              "\n"
              "Parts of the boundary\n"
              "From point|To point|Horizontal distance (S), m|Direction\n"
              "Репер 1|A&B <\"q\">|100.00|90°0'0.0\"\n"
              "A&B <\"q\">|x;y,z|100.50|0°0'0.0\"\n"
              "x;y,z|Точка 4|100.00|270°0'0.0\"\n"
              "Точка 4|Репер 1|100.50|180°0'0.0\"\n"
              "\n"
              "Perimeter, m|401.00\n"
              "Area, m²|10050\n"
              "Area, ha|1.0050\n");
    SeparatorGuard comma(',');
    const std::string csv = parcelCsv(square(), {});
    EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    const std::string rows = readBack(csv, reader + std::string("';'"), "csv");
    EXPECT_NE(rows.find("\nx;y,z|Точка 4|100,00|270°0'0,0\"\n"), std::string::npos) << rows;
    // A spreadsheet that splits at commas, semicolons and tabs at once keeps
    // every quoted field whole: each field holding any of them, or the
    // decimal separator, is quoted.
    EXPECT_NE(csv.find("\r\n\"x;y,z\";Точка 4;\"100,00\";\"270°0'0,0\"\"\"\r\n"), std::string::npos)
        << csv;
}

TEST(ParcelFormatsTest, SvgIsValidXmlDrawnAtAStandardScale) {
    const std::string svg = parcelSvg(square(), {}).front();
    EXPECT_EQ(readBack(svg, "xmllint --noout \"$FILE\" && echo valid", "svg"), "valid\n");
    const std::string out = readBack(svg, R"(python3 -c '
import sys, xml.etree.ElementTree as ET
ns = {"s": "http://www.w3.org/2000/svg"}
root = ET.parse(sys.argv[1]).getroot()
print(root.get("width"), root.get("height"), root.get("viewBox"))
print(len(root.find("s:polygon[@id=\"parcel\"]", ns).get("points").split()))
print(root.find("s:polygon[@id=\"frame\"]", ns).get("points"))
texts = [t.text for t in root.iter("{http://www.w3.org/2000/svg}text")]
print("Scale 1:1000" in texts, "A&B <\"q\">" in texts, "Репер 1" in texts, "100.50" in texts, "N" in texts)
' "$FILE")",
                                     "svg");
    // 100 m is 200 mm at 1:500, more than an A4 holds within its frame,
    // which keeps 20 mm on the left for binding and 5 mm elsewhere.
    EXPECT_EQ(out,
              "297mm 210mm 0 0 297 210\n4\n20,5 292,5 292,205 20,205\nTrue True True True True\n");
}

// The scale is the largest at which the figure, with room for its labels
// (12 mm round it), fits an A4 page with the title block; the catalogue
// takes the room left, or goes on on a further sheet.
TEST(ParcelFormatsTest, SvgTakesTheLargestScaleAndTheBetterPage) {
    struct Case {
        const char *east, *north;  // extent of a rectangle, m
        std::string scale, width, height;
    };
    const std::vector<Case> cases = {
        {"10", "10", "1:100", "297mm", "210mm"},  // landscape leaves the figure more room
        {"23", "5", "1:100", "297mm", "210mm"},   // 230 mm across: only a landscape page
        {"25", "5", "1:200", "297mm", "210mm"},   // 250 mm: no A4 at 1:100
        {"2000", "1000", "1:10000", "297mm", "210mm"},
        // 200 mm tall leaves A4 room for the title block below it, not for
        // the catalogue too: it goes on a second sheet, the scale stays.
        {"1000", "2000", "1:10000", "210mm", "297mm"},
        // 1:500000 only; below it, the catalogue and the title block side by
        // side leave a landscape page's figure the most room.
        {"60000", "10", "1:500000", "297mm", "210mm"},
        // At 1:100 the figure fills an A4, no room for the title block.
        {"23.5", "16.5", "1:200", "297mm", "210mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.east) + " x " + c.north);
        const std::string svg = parcelSvg(describeParcel({{"a", "0", "0"},
                                                          {"b", "0", c.east},
                                                          {"c", c.north, c.east},
                                                          {"d", c.north, "0"}}),
                                          {})
                                    .front();
        EXPECT_NE(svg.find(">Scale " + c.scale + "</text>"), std::string::npos);
        EXPECT_NE(svg.find("width=\"" + c.width + "\" height=\"" + c.height + "\""),
                  std::string::npos)
            << svg.substr(0, 200);
    }
}

// Renders a drawing with librsvg and prints, from the boxes of what it
// draws: the page, the number of labels, every part or label that leaves the
// printable area (10 mm margins), every two that overlap, every name without
// a leader (within 4 mm of its mark) that stands as near another point's
// mark as its own, every leader that crosses the boundary or another leader,
// and the number of leaders.
const char* kDrawingCheck = R"(/usr/bin/python3 -c '
import sys, itertools, xml.etree.ElementTree as ET
import gi
gi.require_version("Rsvg", "2.0")
from gi.repository import Rsvg
root = ET.parse(sys.argv[1]).getroot()
width, height = (float(v) for v in root.get("viewBox").split()[2:])
handle = Rsvg.Handle.new_from_file(sys.argv[1])
handle.set_dpi(25.4)  # a pixel of the viewport is a millimetre
viewport = Rsvg.Rectangle()
viewport.x, viewport.y, viewport.width, viewport.height = 0, 0, width, height
def box(name):  # the logical box: this librsvg puts the origin in the ink box of filled shapes
    found, _, shown = handle.get_geometry_for_layer("#" + name, viewport)
    return (shown.x, shown.y, shown.x + shown.width, shown.y + shown.height)
ids = [e.get("id") for e in root.iter() if e.get("id")]
labels = [i for i in ids if i.startswith("label-")]
parts = [i for i in ("catalogue", "title-block", "north-arrow", "scale-bar") if i in ids] + [i for i in ids if i.startswith("scale-bar-text-")]
boxes = {i: box(i) for i in labels + parts + [i for i in ["parcel"] if i in ids]}
outside = [i for i, b in boxes.items() if b[0] < 10 or b[1] < 10 or b[2] > width - 10 or b[3] > height - 10]
overlapping = [a + "/" + b for a, b in itertools.combinations(labels + parts, 2)
               if boxes[a][0] < boxes[b][2] and boxes[b][0] < boxes[a][2] and boxes[a][1] < boxes[b][3] and boxes[b][1] < boxes[a][3]]
figure = root.find("{http://www.w3.org/2000/svg}polygon[@id=\"parcel\"]")
marks = [tuple(float(v) for v in xy.split(",")) for xy in figure.get("points").split()] if figure is not None else []
def distance(b, m):
    return ((max(b[0] - m[0], 0, m[0] - b[2])) ** 2 + (max(b[1] - m[1], 0, m[1] - b[3])) ** 2) ** 0.5
ambiguous = []
for i in labels:
    own = int(i[len("label-"):])
    if own >= len(marks): continue  # a side length
    near = distance(boxes[i], marks[own])
    if near <= 4 and any(distance(boxes[i], m) <= near for k, m in enumerate(marks) if k != own):
        ambiguous.append(i)
def turn(o, a, b):
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])
def cross(a, b, c, d):
    return turn(c, d, a) * turn(c, d, b) < 0 and turn(a, b, c) * turn(a, b, d) < 0
leaders = [e for e in root.iter("{http://www.w3.org/2000/svg}line") if (e.get("id") or "").startswith("leader-")]
ends = lambda e: ((float(e.get("x1")), float(e.get("y1"))), (float(e.get("x2")), float(e.get("y2"))))
sides = [(marks[k], marks[(k + 1) % len(marks)]) for k in range(len(marks))]
crossing = [e.get("id") for e in leaders if any(cross(*ends(e), *side) for side in sides)]
crossing += [a.get("id") + "/" + b.get("id") for a, b in itertools.combinations(leaders, 2) if cross(*ends(a), *ends(b))]
def to_segment(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    t = max(0, min(1, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / (dx * dx + dy * dy))) if dx or dy else 0
    return ((p[0] - a[0] - t * dx) ** 2 + (p[1] - a[1] - t * dy) ** 2) ** 0.5
def box_to_side(b, side):
    a, c = side
    corners = [(b[0], b[1]), (b[2], b[1]), (b[2], b[3]), (b[0], b[3])]
    if distance(b, a) == 0 or distance(b, c) == 0: return 0
    if any(turn(a, c, corners[k]) * turn(a, c, corners[(k + 1) % 4]) <= 0 and turn(corners[k], corners[(k + 1) % 4], a) * turn(corners[k], corners[(k + 1) % 4], c) <= 0 for k in range(4)): return 0
    return min([distance(b, a), distance(b, c)] + [to_segment(q, a, c) for q in corners])
wrong_side = []
for i in labels:
    own = int(i[len("label-"):]) - len(marks)
    if own < 0: continue
    near = box_to_side(boxes[i], sides[own])
    if any(box_to_side(boxes[i], side) < near + 0.5 for k, side in enumerate(sides) if k != own):
        wrong_side.append(i)
print(int(width), int(height), len(labels), "outside:", outside, "overlapping:", overlapping, "ambiguous:", ambiguous, "crossing:", crossing, "wrong side:", wrong_side, "leaders:", len(leaders))
' "$FILE")";

// A boundary of `n` points, wavy so that its labels crowd.
Parcel wavyParcel(int n) {
    std::vector<BoundaryPoint> points;
    for (int i = 0; i < n; ++i) {
        const double angle = 2 * 3.141592653589793 * i / n;
        const double radius = 300 + 40 * std::sin(7 * angle) + 15 * std::sin(23 * angle);
        points.push_back({"\xD2\xEE\xF7\xEA\xE0 " + std::to_string(i + 1),  // "Точка N"
                          decimalsText(6171000 + radius * std::cos(angle), 2),
                          decimalsText(2310000 + radius * std::sin(angle), 2), i + 1});
    }
    return describeParcel(std::move(points));
}

// A document larger than a piece reaches its sink in several, in order and
// with nothing lost: the readers find every point and the document's end.
TEST(ParcelFormatsTest, ALargeDocumentArrivesWholeInPieces) {
    constexpr int kPoints = 6000;
    const Parcel parcel = wavyParcel(kPoints);
    const std::string lastName = "Точка " + std::to_string(kPoints);
    auto inPieces = [&](ParcelFormat format) {
        std::string whole;
        int pieces = 0;
        ParcelDocuments(parcel, format, {}).write(0, [&](std::string_view bytes) {
            whole += bytes;
            ++pieces;
        });
        EXPECT_GT(pieces, 1);
        return whole;
    };
    EXPECT_EQ(readBack(inPieces(ParcelFormat::Json), R"(python3 -c '
import json, sys
p = json.load(open(sys.argv[1], encoding="utf-8"))
print(len(p["points"]), p["points"][-1]["name"], p["crs"])
' "$FILE")",
                       "json"),
              std::to_string(kPoints) + " " + lastName + " None\n");
    EXPECT_EQ(readBack(inPieces(ParcelFormat::Csv), R"(python3 -c '
import csv, sys
rows = list(csv.reader(open(sys.argv[1], encoding="utf-8-sig", newline="")))
print(sum(1 for r in rows if len(r) == 4 and r[0].isdigit()), rows[-1][0])
' "$FILE")",
                       "csv"),
              std::to_string(kPoints) + " Area, ha\n");
    const std::string text = inPieces(ParcelFormat::Text);
    EXPECT_NE(text.find("\n" + std::to_string(kPoints) + "  " + lastName + " "), std::string::npos);
    EXPECT_TRUE(text.ends_with("\nOrientation: clockwise\n"));
    const std::string dxf = inPieces(ParcelFormat::Dxf);
    std::size_t points = 0;
    for (std::size_t at = 0; (at = dxf.find("\r\nPOINT\r\n", at)) != std::string::npos; ++at)
        ++points;
    EXPECT_EQ(points, std::size_t(kPoints));
    EXPECT_TRUE(dxf.ends_with("0\r\nENDSEC\r\n0\r\nEOF\r\n"));
}

// Drawn by librsvg, no two labels overlap, nor a label and the catalogue,
// the title block, the north arrow or the scale bar, and nothing leaves
// the printable area: the sample (in Russian, on A4: its tables above the
// title block; with Mt's column on two A4 sheets), the first sheet of a
// crowded 200-point parcel (A4, its catalogue going on on further sheets), a 1 m × 5 km strip, and
// a long title block with a crossing's warning.
TEST(ParcelFormatsTest, SvgLabelsNeverOverlapAndAllStaysWithinTheMargins) {
    Handover handover = russianHandover();
    const std::vector<std::string> withMt = parcelSvg(square(), handover);
    EXPECT_EQ(withMt.size(), 2u);
    EXPECT_EQ(readBack(withMt.front(), kDrawingCheck, "svg"),
              "210 297 8 outside: [] overlapping: [] ambiguous: [] crossing: [] wrong side: [] "
              "leaders: 0\n");
    handover.mt.reset();
    const std::string sample = parcelSvg(square(), handover).front();
    EXPECT_EQ(readBack(sample, kDrawingCheck, "svg"),
              "210 297 8 outside: [] overlapping: [] ambiguous: [] crossing: [] wrong side: [] "
              "leaders: 0\n");
    handover.mt = 0.1;

    const std::string crowdedSvg = parcelSvg(wavyParcel(200), handover).front();
    const std::string crowded = readBack(crowdedSvg, kDrawingCheck, "svg");
    EXPECT_EQ(crowded.substr(0, 8), "210 297 ") << crowded;
    EXPECT_NE(
        crowded.find(" outside: [] overlapping: [] ambiguous: [] crossing: [] wrong side: [] "),
        std::string::npos)
        << crowded;
    // Nine in ten points by their number, "(12)"; the rest are in the
    // catalogue, as the title block's note says.
    int pointLabels = 0;  // label-0 to label-199
    for (std::size_t at = 0; (at = crowdedSvg.find("id=\"label-", at)) != std::string::npos; ++at)
        pointLabels += std::stoi(crowdedSvg.substr(at + 10)) < 200;
    EXPECT_GE(pointLabels, 175) << crowded;
    EXPECT_GT(std::stoi(crowded.substr(crowded.find("leaders: ") + 9)), 20) << crowded;

    const Parcel strip = describeParcel({{"A1", "6000000", "500000"},
                                         {"A2", "6000000", "505000"},
                                         {"A3", "6000001", "505000"},
                                         {"A4", "6000001", "500000"}});
    // 1 m wide at its scale: no length stands nearer its own side than the
    // other, so each is left to the catalogue.
    EXPECT_EQ(readBack(parcelSvg(strip, handover).front(), kDrawingCheck, "svg"),
              "297 210 4 outside: [] overlapping: [] ambiguous: [] crossing: [] wrong side: [] "
              "leaders: 4\n");

    // A 40 m × 2 km strip of 150 corners: at its scale the lengths of one
    // edge stand nearer the other edge unless each is checked.
    std::vector<BoundaryPoint> edges;
    for (int i = 0; i < 75; ++i)
        edges.push_back({"a" + std::to_string(i), decimalsText(6000000 + 27.0 * i, 2), "500000",
                         int(edges.size()) + 1});
    for (int i = 74; i >= 0; --i)
        edges.push_back({"b" + std::to_string(i), decimalsText(6000000 + 27.0 * i + 0.3, 2),
                         "500040", int(edges.size()) + 1});
    const std::string strip40 = readBack(
        parcelSvg(describeParcel(std::move(edges)), handover).front(), kDrawingCheck, "svg");
    EXPECT_NE(
        strip40.find(" outside: [] overlapping: [] ambiguous: [] crossing: [] wrong side: [] "),
        std::string::npos)
        << strip40;

    // Squares drawn at 1:10000 and 1:100000 and between: the scale bar's
    // texts stand apart at each.
    for (const double side : {700.0, 1800.0, 3500.0, 7000.0, 18000.0}) {
        const Parcel square =
            describeParcel({{"a", "6000000", "500000"},
                            {"b", "6000000", decimalsText(500000 + side, 2)},
                            {"c", decimalsText(6000000 + side, 2), decimalsText(500000 + side, 2)},
                            {"d", decimalsText(6000000 + side, 2), "500000"}});
        const std::string checked =
            readBack(parcelSvg(square, handover).front(), kDrawingCheck, "svg");
        EXPECT_NE(checked.find(" outside: [] overlapping: [] "), std::string::npos)
            << side << " " << checked;
    }

    handover.title.push_back(std::string(300, 'W'));  // one word wider than the block
    handover.title.push_back(
        "очень длинный адрес участка, который не помещается в одну строку штампа чертежа");
    const Parcel crossing =
        describeParcel({{"a", "0", "0"}, {"b", "10", "10"}, {"c", "0", "10"}, {"d", "10", "0"}});
    const std::string warned =
        readBack(parcelSvg(crossing, handover).front(), kDrawingCheck, "svg");
    EXPECT_NE(
        warned.find(" outside: [] overlapping: [] ambiguous: [] crossing: [] wrong side: [] "),
        std::string::npos)
        << warned;
}

// The texts drawn on a sheet, one after another: the notes wrap over several.
std::string textsOf(const std::string& svg) {
    std::string texts;
    for (std::size_t at = svg.find("<text"); at != std::string::npos;
         at = svg.find("<text", at + 1)) {
        const std::size_t start = svg.find('>', at) + 1;
        texts += svg.substr(start, svg.find('<', start) - start) + " ";
    }
    return texts;
}

// The notes of a drawing that leaves things out send the reader where they
// are: labels without room to the catalogue, which is always drawn, on
// further sheets where the first cannot hold it; both to the text or CSV
// output where the catalogue is too wide for any sheet.
TEST(ParcelFormatsTest, SvgNotesSendTheReaderWhereWhatIsLeftOutIs) {
    const std::string toCatalogue =
        "Names and lengths without room on the drawing are in the catalogue.";
    const std::string toOutput =
        "Names and lengths without room on the drawing are in the text or CSV output.";
    const std::string tooWide =
        "The catalogue is too wide for the drawing: see the text or CSV output.";
    for (const int points : {200, 400}) {
        SCOPED_TRACE(points);
        const std::string crowded = textsOf(parcelSvg(wavyParcel(points), {}).front());
        EXPECT_NE(crowded.find(toCatalogue), std::string::npos) << crowded;
        EXPECT_EQ(crowded.find(tooWide), std::string::npos);
    }
    std::vector<BoundaryPoint> named = wavyParcel(200).points;
    named[7].name = std::string(254, 'W');  // the longest a table holds
    const std::string wide = textsOf(parcelSvg(describeParcel(std::move(named)), {}).front());
    EXPECT_NE(wide.find(tooWide), std::string::npos) << wide;
    EXPECT_NE(wide.find(toOutput), std::string::npos) << wide;
    EXPECT_EQ(wide.find(toCatalogue), std::string::npos);
}

// Where a crowded figure is labelled by the points' numbers in the
// catalogue, no number reads as a name: they take a form no name takes,
// and the title block says what they are.
TEST(ParcelFormatsTest, NumbersStandingForNamesReadAsNoName) {
    struct Case {
        std::vector<std::string> names;  // given in turn to the points
        std::string first, legend;
    };
    const std::string says =
        ", \u2026 \u2014 the points&apos; numbers in the catalogue (column \u2116)";
    const std::vector<Case> cases = {
        {{"118", "5",
          "\xED"
          "98"},
         "(1)",
         "(1), (2)" + says},  // "н98"
        {{"(5)", "7"}, "[1]", "[1], [2]" + says},
        {{"(5)", "[7]", "#1"}, "\u21161", "\u21161, \u21162" + says},
    };
    for (const Case& c : cases) {
        std::vector<BoundaryPoint> points = wavyParcel(200).points;
        for (std::size_t i = 0; i < points.size(); ++i)
            points[i].name = c.names[i % c.names.size()];
        const std::string svg = parcelSvg(describeParcel(std::move(points)), {}).front();
        const std::string texts = textsOf(svg);
        EXPECT_NE(texts.find(c.legend), std::string::npos) << c.first;
        const std::size_t label = svg.find("id=\"label-0\"");
        ASSERT_NE(label, std::string::npos) << c.first;
        const std::size_t text = svg.find('>', label) + 1;
        EXPECT_EQ(svg.substr(text, svg.find('<', text) - text), c.first);
    }
}

// A title line too long for the title block wraps within its entry: no rule
// between its lines, as between entries.
TEST(ParcelFormatsTest, AWrappedTitleLineIsOneEntry) {
    auto titleBlock = [](const std::string& title) {
        Handover handover = russianHandover();
        handover.title = {title};
        const std::string svg = parcelSvg(square(), handover).front();
        const std::size_t start = svg.find("<g id=\"title-block\"");
        const std::string block = svg.substr(start, svg.find("</g>", start) - start);
        auto count = [&block](const std::string& what) {
            int n = 0;
            for (std::size_t at = block.find(what); at != std::string::npos;
                 at = block.find(what, at + 1))
                ++n;
            return n;
        };
        return std::pair{count("<text"), count("<line")};
    };
    const auto [shortTexts, shortRules] = titleBlock("Участок 50:01:0001");
    EXPECT_EQ(shortRules, shortTexts - 1);
    const auto [longTexts, longRules] = titleBlock(
        "Участок 50:01:0001234:56, Московская область, городской округ Химки, деревня "
        "Полевое, улица Садовая, земельный участок 12");
    EXPECT_GE(longTexts, shortTexts + 2);  // wrapped over three lines or more
    EXPECT_EQ(longRules, shortRules);
}

// A catalogue the first sheet cannot hold goes on on further A4 sheets, each
// with its short title block ("Лист 2 из 3"): every point's row once, in
// order, over the sheets, and every sheet passes the drawing check.
TEST(ParcelFormatsTest, SvgCatalogueGoesOnOnFurtherSheets) {
    const std::vector<std::string> sheets = parcelSvg(wavyParcel(400), russianHandover());
    ASSERT_GE(sheets.size(), 2u);
    std::string names;
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        SCOPED_TRACE(k + 1);
        const std::string texts = textsOf(sheets[k]);
        EXPECT_NE(
            texts.find("Лист " + std::to_string(k + 1) + " из " + std::to_string(sheets.size())),
            std::string::npos)
            << texts;
        EXPECT_NE(
            readBack(sheets[k], kDrawingCheck, "svg")
                .find(" outside: [] overlapping: [] ambiguous: [] crossing: [] wrong side: [] "),
            std::string::npos);
        names += readBack(sheets[k], R"(python3 -c '
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
for group in root.iter("{http://www.w3.org/2000/svg}g"):
    if group.get("id") == "catalogue":
        print(" ".join(t.text for t in group.iter("{http://www.w3.org/2000/svg}text") if t.text.startswith("Точка ")))
' "$FILE")",
                          "svg");
    }
    std::string expected;
    for (int i = 1; i <= 400; ++i) expected += "Точка " + std::to_string(i) + (i < 400 ? " " : "");
    std::string joined;  // the sheets' lines as one
    for (const char c : names) joined += c == '\n' ? ' ' : c;
    EXPECT_EQ(joined.substr(0, joined.find_last_not_of(' ') + 1), expected);
}

// The (x, y) pairs of the first WKT geometry of `kind` in GDAL's CSV.
std::vector<std::pair<double, double>> wktPoints(const std::string& csv, const std::string& kind) {
    std::vector<std::pair<double, double>> points;
    const std::size_t start = csv.find(kind + " Z (");
    if (start == std::string::npos) return points;
    std::istringstream coordinates(
        csv.substr(start + kind.size() + 4, csv.find(')', start) - start - kind.size() - 4));
    for (std::string vertex; std::getline(coordinates, vertex, ',');) {
        std::istringstream xyz(vertex);
        double x = 0, y = 0;
        xyz >> x >> y;
        points.emplace_back(x, y);
    }
    return points;
}

// The boundary's corners are the catalogue's coordinates exactly, as it
// prints them, with "." whatever the run's separator.
TEST(ParcelFormatsTest, DxfCornersAreTheCataloguesCoordinates) {
    SeparatorGuard comma(',');
    const Parcel printed = describePrintedParcel({{"1", "6000000", "500000"},
                                                  {"2", "6000000,004", "500100,1"},
                                                  {"3", "6000100,5", "500100,1"}},
                                                 2);
    const std::string dxf = parcelDxf(printed, {});
    for (const char* corner : {"VERTEX\r\n8\r\nPARCEL\r\n10\r\n500000.00\r\n20\r\n6000000.00\r\n",
                               "VERTEX\r\n8\r\nPARCEL\r\n10\r\n500100.10\r\n20\r\n6000000.00\r\n",
                               "POINT\r\n8\r\nPOINTS\r\n10\r\n500100.10\r\n20\r\n6000100.50\r\n"})
        EXPECT_NE(dxf.find(corner), std::string::npos) << corner;
}

TEST(ParcelFormatsTest, DxfReadsBackThroughGdal) {
    const std::string out =
        readBack(parcelDxf(square(), {}),
                 "ogr2ogr -f CSV /vsistdout/ \"$FILE\" -lco GEOMETRY=AS_WKT", "dxf");
    // CAD x is Y (east), CAD y is X (north); the boundary is closed.
    const std::vector<std::pair<double, double>> boundary = {{500000, 6000000},
                                                             {500100, 6000000},
                                                             {500100, 6000100.5},
                                                             {500000, 6000100.5},
                                                             {500000, 6000000}};
    EXPECT_EQ(wktPoints(out, "LINESTRING"), boundary) << out;
    EXPECT_NE(out.find(",PARCEL,"), std::string::npos);
    EXPECT_EQ(wktPoints(out, "POINT"), (std::vector<std::pair<double, double>>{{500000, 6000000}}));
    // The names come back from Windows-1251, each on the labels layer.
    for (const char* label : {",LABELS,,,,,Репер 1\n", ",LABELS,,,,,Точка 4\n",
                              ",LABELS,,,,,\"x;y,z\"\n", ",LABELS,,,,,\"A&B <\"\"q\"\">\"\n"}) {
        EXPECT_NE(out.find(label), std::string::npos) << label << "\n" << out;
    }
}

// CAD programs open the drawing on the figure, show the names in a font
// with Cyrillic letters, and show every text as written; ezdxf's audit finds
// nothing to mend.
TEST(ParcelFormatsTest, DxfHasItsExtentsAStyleWithCyrillicTheCatalogueAndTheArea) {
    const std::string dxf =
        parcelDxf(describeParcel({{"50%%d", "6000000", "500000"},
                                  {"\xD2\xEE\xF7\xEA\xE0 2", "6000000", "500100"},
                                  {"3", "6000100.5", "500100"}}),
                  {});
    // Each "%" as "%%%", the escape CAD programs read as one percent sign
    // (GDAL and ezdxf decode only %%c, %%d and %%p, so they cannot check it).
    EXPECT_NE(dxf.find("\r\n50%%%%%%d\r\n"), std::string::npos);
    const std::string out = readBack(dxf,
                                     R"(/usr/bin/python3 -c '
import ezdxf, sys
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("audit", len(auditor.errors), len(auditor.fixes))
print("extents", *doc.header["$EXTMIN"][:2], *doc.header["$EXTMAX"][:2])
print("style", doc.styles.get("GEOCALC").dxf.font)
for t in doc.modelspace().query("TEXT"):
    print(t.dxf.layer, t.dxf.style, t.plain_text(), round(t.dxf.insert.x, 3), round(t.dxf.insert.y, 3))
' "$FILE")",
                                     "dxf");
    EXPECT_NE(out.find("audit 0 0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("style arial.ttf\n"), std::string::npos) << out;
    EXPECT_NE(out.find("LABELS GEOCALC Точка 2 "), std::string::npos) << out;
    EXPECT_NE(out.find("CATALOGUE GEOCALC Точка 2 "), std::string::npos) << out;
    EXPECT_NE(out.find("TITLE GEOCALC Area: 5 025 sq. m (0.5025 ha) "), std::string::npos) << out;
    // The extents hold the sheet: the figure, its labels, the tables and
    // the title block.
    std::istringstream extents(out.substr(out.find("extents ") + 8));
    double minEast = 0, minNorth = 0, maxEast = 0, maxNorth = 0;
    extents >> minEast >> minNorth >> maxEast >> maxNorth;
    EXPECT_LE(minEast, 500000);
    EXPECT_LE(minNorth, 6000000);
    EXPECT_GE(maxEast, 500100);
    EXPECT_GE(maxNorth, 6000100.5);
    std::istringstream texts(out);
    for (std::string line; std::getline(texts, line);) {
        if (line.find(" GEOCALC ") == std::string::npos) continue;
        std::istringstream at(line.substr(line.rfind(' ', line.rfind(' ') - 1)));
        double east = 0, north = 0;
        at >> east >> north;
        EXPECT_TRUE(east >= minEast && east <= maxEast && north >= minNorth && north <= maxNorth)
            << line;
    }
}

// A text CAD shows as written, whatever it holds: a control as a blank (a
// DXF line is one group's value), a character Windows-1251 lacks as "?",
// a superscript two not after a metre as that, and each "%" escaped.
TEST(ParcelFormatsTest, DxfTextsAreOneLineOfTheCodePage) {
    Handover handover;
    handover.title = {"Lot\t7\x01 \xCE\xA9 x\xC2\xB2 5 m\xC2\xB2 100%"};
    const std::string dxf = parcelDxf(square(), handover);
    EXPECT_NE(dxf.find("\r\nLot 7  ? x? 5 sq. m 100%%%\r\n"), std::string::npos) << dxf;
}

// The handover's texts in CAD: the catalogue and the totals in Russian, the
// coordinate system also as a comment in the header; CAD programs and
// ezdxf read it all.
TEST(ParcelFormatsTest, DxfCarriesTheHandoverInTheReadersLanguage) {
    const std::string dxf = parcelDxf(square(), russianHandover());
    EXPECT_EQ(dxf.substr(0, dxf.find("\r\n9\r\n")),
              "0\r\nSECTION\r\n2\r\nHEADER\r\n999\r\n"
              "\xD1\xE8\xF1\xF2\xE5\xEC\xE0 \xEA\xEE\xEE\xF0\xE4\xE8\xED\xE0\xF2: \xCC\xD1\xCA-50 "
              "(\xE7\xEE\xED\xE0 2)");
    const std::string out = readBack(dxf, R"(/usr/bin/python3 -c '
import ezdxf, sys
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("audit", len(auditor.errors), len(auditor.fixes))
for t in doc.modelspace().query("TEXT"):
    if t.dxf.layer in ("CATALOGUE", "TITLE"):
        print(t.dxf.layer, t.plain_text())
' "$FILE")",
                                     "dxf");
    EXPECT_NE(out.find("audit 0 0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("CATALOGUE Каталог координат\nCATALOGUE №\nCATALOGUE Обозначение\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("TITLE Площадь: 10 050.0 ± 35.1 кв. м (1.00500 га)\nTITLE Периметр: 401.000 "
                       "м\nTITLE Mt = 0.1 м\n"),
              std::string::npos)
        << out;
}

// The DXF is the drawing at its scale: every label and every cell of the
// tables stands where the SVG puts it (the same placer: none overlap there),
// and further sheets stand to the right of the first.
TEST(ParcelFormatsTest, DxfIsTheDrawingAtItsScale) {
    const Parcel parcel = wavyParcel(400);
    const std::vector<std::string> sheets = parcelSvg(parcel, russianHandover());
    ASSERT_GE(sheets.size(), 2u);
    TempFolder folder;
    writeBytes(folder.file("first.svg"), sheets.front());
    writeBytes(folder.file("parcel.dxf"), parcelDxf(parcel, russianHandover()));
    writeBytes(folder.file("check.py"), R"(
import sys, ezdxf, xml.etree.ElementTree as ET
svg = ET.parse(sys.argv[1]).getroot()
ns = "{http://www.w3.org/2000/svg}"
x0, y0 = map(float, svg.find(ns + "polygon").get("points").split()[0].split(","))
scale = next(float(t.text.split(":")[1]) for t in svg.iter(ns + "text") if t.text.startswith("Масштаб"))
def page(group):
    return sorted((t.text, float(t.get("x")), float(t.get("y")))
                  for e in svg.iter() if group(e.get("id") or "") for t in e.iter(ns + "text"))
doc = ezdxf.readfile(sys.argv[2])
e0, n0 = float(sys.argv[3]), float(sys.argv[4])
width = float(svg.get("width")[:-2])
def cad(layer, first_sheet):
    out = []
    for t in doc.modelspace().query("TEXT[layer==\"%s\"]" % layer):
        at = t.dxf.align_point if t.dxf.halign else t.dxf.insert
        x = x0 + (at.x - e0) * 1000 / scale
        if x < width or not first_sheet:
            out.append((t.plain_text(), x, y0 - (at.y - n0) * 1000 / scale))
    return sorted(out)
def same(a, b):  # the SVG writes hundredths of a millimetre
    return len(a) == len(b) and all(p[0] == q[0] and abs(p[1] - q[1]) < 0.011 and abs(p[2] - q[2]) < 0.011
                                    for p, q in zip(a, b))
print("labels", same(page(lambda i: i.startswith("label-")), cad("LABELS", True)), len(cad("LABELS", True)))
print("tables", same(page(lambda i: i in ("catalogue", "boundary-parts")), cad("CATALOGUE", True)))
print("further", len(cad("CATALOGUE", False)) > len(cad("CATALOGUE", True)))
)");
    FILE* pipe = popen(
        ("cd '" + folder.path().string() + "' && /usr/bin/python3 check.py first.svg parcel.dxf " +
         parcel.points[0].y + " " + parcel.points[0].x + " 2>&1")
            .c_str(),
        "r");
    std::string out;
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
    // The first sheet's texts where the SVG has them, and more beyond it.
    EXPECT_EQ(out.substr(0, 7), "labels ") << out;
    EXPECT_NE(out.find("labels True "), std::string::npos) << out;
    EXPECT_NE(out.find("\ntables True\nfurther True\n"), std::string::npos) << out;
}

}  // namespace
}  // namespace geocalc
