// ASCII DXF R12, in metres, CAD x = Y (east) and CAD y = X (north), as
// surveyors bring coordinates into CAD; texts in Windows-1251, which the
// header declares, in a text style whose font has Cyrillic letters; the
// extents in the header, so that CAD programs open on the sheets.
#include "parcel/drawing/parcel_dxf.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

#include "charset/code_page.h"
#include "core/byte_words.h"
#include "core/parallel_work.h"
#include "numtext/format_settings.h"
#include "parcel/documents/document_lines.h"
#include "parcel/documents/document_words.h"
#include "parcel/documents/parcel_numbers.h"
#include "parcel/documents/text_room.h"
#include "parcel/figure/printed_coordinate.h"

namespace geocalc {

namespace {

constexpr double kSheetGap = 10;          // mm on paper between sheets side by side
constexpr double kCapHeightShare = 0.72;  // of the em: CAD's text height is the capitals'
constexpr int kSheetDecimals = 4;         // of a metre: the sheets' points to 0.1 mm
constexpr const char* kTextStyle = "GEOCALC";
constexpr const char* kTextFont =
    "arial.ttf";                         // TrueType, with Cyrillic, where CAD programs look for it
constexpr const char* kRedColour = "1";  // CAD's colour number

struct Group {
    int code;
    const char* value;
};
// R12, texts in Windows-1251.
constexpr Group kHeaderVariables[] = {
    {9, "$ACADVER"}, {1, "AC1009"}, {9, "$DWGCODEPAGE"}, {3, "ANSI_1251"}};
// The one text style, upright and unscaled, the font with Cyrillic, its
// height set by each text.
constexpr Group kStyleTable[] = {
    {0, "TABLE"}, {2, "STYLE"}, {70, "1"}, {0, "STYLE"}, {2, kTextStyle}, {70, "0"}, {40, "0"},
    {41, "1"},    {50, "0"},    {71, "0"}, {42, "2.5"},  {3, kTextFont},  {4, ""},   {0, "ENDTAB"}};
// The layers, and the sheet's parts each holds.
constexpr std::array<const char*, 7> kLayers = {"PARCEL", "POINTS", "LABELS", "CATALOGUE",
                                                "TITLE",  "SHEET",  "WARNING"};

const char* layerOf(const std::string& part) {
    if (part.starts_with("label-") || part.starts_with("leader-")) return "LABELS";
    if (part == "catalogue" || part == "boundary-parts") return "CATALOGUE";
    if (part == "title-block") return "TITLE";
    return "SHEET";  // the frame, the north arrow, the scale bar
}

// Square metres as the languages write them without the superscript two,
// which Windows-1251 lacks: "кв. м" and "sq. m".
std::string squareMetresSpelledOut(std::string_view utf8) {
    constexpr std::pair<std::string_view, std::string_view> kSquareMetres[] = {{"м²", "кв. м"},
                                                                               {"m²", "sq. m"}};
    std::string plain;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto* unit =
            std::find_if(std::begin(kSquareMetres), std::end(kSquareMetres),
                         [&](const auto& u) { return utf8.substr(at, u.first.size()) == u.first; });
        if (unit != std::end(kSquareMetres)) {
            plain += unit->second;
            at += unit->first.size();
        } else {
            plain += utf8[at++];
        }
    }
    return plain;
}

// A line for CAD in Windows-1251.
std::string cadLine(std::string_view utf8) { return ansiFromUtf8(squareMetresSpelledOut(utf8)); }

// Each character of a text in Windows-1251 (see writeCadText).
char* writeCadCharacters(char* at, std::string_view utf8) {
    const CodePage& page = ansiCodePage();
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[pos]);
        if (byte >= 0x80) {  // the same in both for the rest
            const int ansi = page.fromUnicode(decodeUtf8(utf8, pos));
            *at++ = ansi < 0 ? kReplacementChar : char(ansi);
            continue;
        }
        ++pos;
        if (byte == '%') {
            at = std::copy_n("%%%", 3, at);
        } else {
            *at++ = byte < 0x20 ? ' ' : char(byte);
        }
    }
    return at;
}

// Room for any text writeCadText writes of `utf8`: three bytes a byte ("%"
// as "%%%"; "m²", three bytes, as "sq. m").
std::size_t cadTextRoom(std::string_view utf8) { return 3 * utf8.size(); }

// A text as CAD shows it as written, in Windows-1251: one line (line breaks
// and other controls become blanks), square metres spelled out, and each
// "%" written "%%%", so that no "%%d" in a name turns into a degree sign.
// Written at `at`, which has cadTextRoom() bytes; the text's end is returned.
char* writeCadText(char* at, std::string_view utf8) {
    // Most texts, numbers and Latin names, go as they are.
    if (!words::any(utf8.data(), utf8.size(), [](std::uint64_t w) {
            return (w & words::kHighBits) | words::bytesBelow(w, 0x20) | words::bytesEqual(w, '%');
        })) {
        words::copy(at, utf8.data(), utf8.size());
        return at + utf8.size();
    }
    if (utf8.find("²") != std::string_view::npos)
        return writeCadCharacters(at, squareMetresSpelledOut(utf8));
    return writeCadCharacters(at, utf8);
}

constexpr std::size_t kCodeRoom = 8;  // a code of up to four digits, a line's end

// The lines of the codes below 100, made once: "10\r\n".
struct CodeLine {
    std::array<char, kCodeRoom> bytes{};
    std::size_t size = 0;
};
constexpr std::array<CodeLine, 100> kCodeLines = [] {
    std::array<CodeLine, 100> lines;
    for (std::size_t code = 0; code < lines.size(); ++code) {
        CodeLine& line = lines[code];
        if (code >= 10) line.bytes[line.size++] = char('0' + code / 10);
        line.bytes[line.size++] = char('0' + code % 10);
        line.bytes[line.size++] = '\r';
        line.bytes[line.size++] = '\n';
    }
    return lines;
}();

// Groups as their lines, for groups written together again and again.
std::string groupLines(std::initializer_list<Group> groups) {
    std::string lines;
    for (const auto& [code, value] : groups)
        lines.append(std::to_string(code)).append("\r\n").append(value).append("\r\n");
    return lines;
}

// What ends a text: its style, and how it is aligned on its second point
// where it is not on its first (an Anchor's).
const std::array<std::string, 3> kTextEnds = {groupLines({{7, kTextStyle}}),
                                              groupLines({{7, kTextStyle}, {72, "1"}}),
                                              groupLines({{7, kTextStyle}, {72, "2"}})};
static_assert(int(Anchor::Start) == 0 && int(Anchor::Middle) == 1 && int(Anchor::End) == 2);

// Groups written into a text: a piece of the document. Each group goes
// straight into the text's room (a drawing's DXF has millions of them).
class DxfWriter {
public:
    explicit DxfWriter(TextRoom& text) : text_(text), sheetNumbers_(kSheetDecimals) {}

    void group(int code, std::string_view value) {
        char* at = lineAt(code, value.size());
        words::copy(at, value.data(), value.size());  // most are a few bytes: no library call
        endLine(at + value.size());
    }
    // Groups made ahead (groupLines).
    void lines(std::string_view groups) {
        char* at = text_.room(groups.size());
        words::copy(at, groups.data(), groups.size());
        text_.wrote(at + groups.size());
    }
    // A plain decimal (see isPlainDecimal) with "." for its separator.
    void decimalGroup(int code, std::string_view decimal, char separator) {
        char* at = lineAt(code, decimal.size());
        words::copy(at, decimal.data(), decimal.size());
        std::replace(at, at + decimal.size(), separator, '.');
        endLine(at + decimal.size());
    }
    // A text for CAD (see writeCadText).
    void textGroup(int code, std::string_view utf8) {
        endLine(writeCadText(lineAt(code, cadTextRoom(utf8)), utf8));
    }
    // The shortest text that reads back as `value`.
    void group(int code, double value) {
        char* at = lineAt(code, kRoundedRoom);
        endLine(std::to_chars(at, at + kRoundedRoom, value, std::chars_format::fixed).ptr);
    }
    // A length or coordinate of the sheets in metres, to their precision.
    void sheetGroup(int code, double metres) {
        endLine(sheetNumbers_.write(lineAt(code, kRoundedRoom), metres));
    }
    // Its text alone, in `room` (kRoundedRoom bytes), for a value written twice.
    std::string_view sheetNumber(char* room, double metres) {
        return {room, sheetNumbers_.write(room, metres)};
    }
    void point(double east, double north, int code = 10) {
        group(code, east);
        group(code + 10, north);
        group(code + 20, "0");
    }
    // A point of the sheets, on the ground to a tenth of a millimetre, in
    // the plane (CAD takes 0 for the missing height).
    void sheetPoint(double east, double north, int code) {
        sheetGroup(code, east);
        sheetGroup(code + 10, north);
    }
    void entity(const char* kind, const char* layer, Ink ink = Ink::Black) {
        group(0, kind);
        group(8, layer);
        if (ink == Ink::Red) group(62, kRedColour);
    }

private:
    // The code's line written, and room made for a value of up to `value`
    // bytes and its line's end; where the value goes.
    char* lineAt(int code, std::size_t value) {
        char* at = text_.room(kCodeRoom + value + 2);
        if (code < int(kCodeLines.size())) {  // all but the comment's
            const CodeLine& line = kCodeLines[std::size_t(code)];
            words::store(at, words::load(line.bytes.data()));
            return at + line.size;
        }
        at = std::to_chars(at, at + kCodeRoom, code).ptr;
        *at++ = '\r';
        *at++ = '\n';
        return at;
    }
    void endLine(char* at) {
        *at++ = '\r';
        *at++ = '\n';
        text_.wrote(at);
    }

    TextRoom& text_;
    RoundedWriter sheetNumbers_;
};

// Where each sheet's left edge stands, in mm on paper from the first
// sheet's: sheets after the first stand to its right.
std::vector<double> sheetLefts(const ParcelDrawing& drawing) {
    std::vector<double> lefts(drawing.sheetCount(), 0);
    for (std::size_t k = 1; k < lefts.size(); ++k)
        lefts[k] = lefts[k - 1] + drawing.sheetWidth(k - 1) + kSheetGap;
    return lefts;
}

// A point of a sheet as a point of the ground, in the coordinate system's
// metres.
class GroundOfSheets {
public:
    GroundOfSheets(const Parcel& parcel, const PlanOnSheet& plan, double sheetLeft)
        : plan_(plan),
          metresPerMillimetre_(plan.scale / kMillimetresPerMetre),
          east_(double(parcel.originY)),
          north_(double(parcel.originX)),
          sheetLeft_(sheetLeft) {}
    double east(PagePoint p) const {
        return east_ + (sheetLeft_ + p.x - plan_.firstCorner.x) * metresPerMillimetre_;
    }
    double north(PagePoint p) const {
        return north_ + (plan_.firstCorner.y - p.y) * metresPerMillimetre_;
    }
    double metres(double millimetres) const { return millimetres * metresPerMillimetre_; }

private:
    PlanOnSheet plan_;
    double metresPerMillimetre_, east_, north_, sheetLeft_;
};

class SheetsDxf {
public:
    SheetsDxf(DxfWriter& dxf, const GroundOfSheets& ground) : dxf_(dxf), ground_(ground) {}

    void line(const char* layer, PagePoint from, PagePoint to) {
        dxf_.entity("LINE", layer);
        point(from);
        point(to, 11);
    }
    void polygon(const char* layer, const SheetPolygon& polygon) {
        const std::vector<PagePoint>& c = *polygon.corners;
        if (polygon.fill == Ink::Black && (c.size() == 3 || c.size() == 4)) {
            // SOLID takes its corners in a Z: the fourth the third of a triangle.
            dxf_.entity("SOLID", layer);
            const std::array<PagePoint, 4> z = {c[0], c[1], c.back(), c[2]};
            for (std::size_t k = 0; k < z.size(); ++k) point(z[k], 10 + int(k));
        }
        if (polygon.outline <= 0 && polygon.fill != Ink::None) return;
        dxf_.entity("POLYLINE", layer);
        dxf_.group(66, "1");
        dxf_.group(70, "1");  // closed
        dxf_.point(0, 0);
        for (const PagePoint& corner : c) {
            dxf_.entity("VERTEX", layer);
            point(corner);
        }
        dxf_.entity("SEQEND", layer);
    }
    // A text of a part whose texts start with `start` (its entity and layer).
    void text(std::string_view start, const SheetText& text) {
        if (text.ink == Ink::Red) {
            dxf_.entity("TEXT", "WARNING", text.ink);
        } else {
            dxf_.lines(start);
        }
        char eastRoom[kRoundedRoom], northRoom[kRoundedRoom];
        const std::string_view east = dxf_.sheetNumber(eastRoom, ground_.east(text.at));
        const std::string_view north = dxf_.sheetNumber(northRoom, ground_.north(text.at));
        dxf_.group(10, east);
        dxf_.group(20, north);
        dxf_.sheetGroup(40, ground_.metres(text.size * kCapHeightShare));
        dxf_.textGroup(1, text.utf8);
        dxf_.lines(kTextEnds[std::size_t(text.anchor)]);
        if (text.anchor != Anchor::Start) {  // aligned on a second point, the same
            dxf_.group(11, east);
            dxf_.group(21, north);
        }
    }
    void part(const SheetPart& part) {
        const char* layer = layerOf(part.id);
        const std::string textStart = groupLines({{0, "TEXT"}, {8, layer}});
        for (const SheetShape& shape : part.shapes) {
            if (const auto* l = std::get_if<SheetLine>(&shape)) line(layer, l->from, l->to);
            if (const auto* p = std::get_if<SheetPolygon>(&shape)) polygon(layer, *p);
            if (const auto* t = std::get_if<SheetText>(&shape)) text(textStart, *t);
        }
    }

private:
    void point(PagePoint p, int code = 10) {
        dxf_.sheetPoint(ground_.east(p), ground_.north(p), code);
    }

    DxfWriter& dxf_;
    const GroundOfSheets& ground_;
};

// The header: the coordinate system as a comment, which CAD programs pass
// over, the version, the code page and the extents: the sheets' paper.
void writeHeader(DxfWriter& dxf, const Parcel& parcel, const ParcelDrawing& drawing,
                 const Handover& handover) {
    dxf.group(0, "SECTION");
    dxf.group(2, "HEADER");
    if (!handover.crs.empty()) {
        std::string comment = cadLine(std::string(word<"Coordinate system">(handover.language)) +
                                      ": " + handover.crs);
        std::replace_if(
            comment.begin(), comment.end(),
            [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
        dxf.group(999, comment);
    }
    for (const auto& [code, value] : kHeaderVariables) dxf.group(code, value);
    const std::size_t last = drawing.sheetCount() - 1;
    double bottom = 0;
    for (std::size_t k = 0; k <= last; ++k) bottom = std::max(bottom, drawing.sheetHeight(k));
    const GroundOfSheets first(parcel, drawing.plan(), 0);
    dxf.group(9, "$EXTMIN");
    dxf.point(first.east({0, 0}), first.north({0, bottom}));
    const GroundOfSheets lastSheet(parcel, drawing.plan(), sheetLefts(drawing).back());
    dxf.group(9, "$EXTMAX");
    dxf.point(lastSheet.east({drawing.sheetWidth(last), 0}), lastSheet.north({0, 0}));
    dxf.group(0, "ENDSEC");
}

// The tables: the text style and the layers.
void writeTables(DxfWriter& dxf) {
    dxf.group(0, "SECTION");
    dxf.group(2, "TABLES");
    for (const auto& [code, value] : kStyleTable) dxf.group(code, value);
    dxf.group(0, "TABLE");
    dxf.group(2, "LAYER");
    dxf.group(70, std::to_string(kLayers.size()));
    for (const char* name : kLayers) {
        dxf.group(0, "LAYER");
        dxf.group(2, name);
        dxf.group(70, "0");
        dxf.group(62, std::string_view(name) == "WARNING" ? kRedColour : "7");
        dxf.group(6, "CONTINUOUS");
    }
    dxf.group(0, "ENDTAB");
    dxf.group(0, "ENDSEC");
}

// What starts a corner of the figure and a point at a corner; what ends
// both: the height, nought.
const std::string kVertexStart = groupLines({{0, "VERTEX"}, {8, "PARCEL"}});
const std::string kPointStart = groupLines({{0, "POINT"}, {8, "POINTS"}});
const std::string kOnTheGround = groupLines({{30, "0"}});

// Bytes a piece's room starts with: a sheet of tables' (a piece of
// corners, about 70 a corner, grows it once or twice; a room is reused).
constexpr std::size_t kPieceRoom = 96 * 1024;

// The entities in pieces made side by side (see makeInOrder): the figure
// as a closed polyline and each corner a point, at the catalogue's coordinates,
// a few thousand corners a piece; then each sheet but for the figure and
// its marks, written exactly before.
class EntityPieces {
public:
    EntityPieces(const Parcel& parcel, const ParcelDrawing& drawing)
        : parcel_(parcel),
          drawing_(drawing),
          lefts_(sheetLefts(drawing)),
          cornerPieces_((parcel.corners.size() + kCornersAPiece - 1) / kCornersAPiece) {}

    std::size_t count() const { return 2 * cornerPieces_ + drawing_.sheetCount(); }

    // Piece k, written into `piece` (emptied first).
    void make(std::size_t k, TextRoom& piece) const {
        piece.clear();
        DxfWriter dxf(piece);
        if (k < 2 * cornerPieces_) {
            writeCorners(dxf, k % cornerPieces_, k >= cornerPieces_);
        } else {
            writeSheet(dxf, k - 2 * cornerPieces_);
        }
    }

private:
    static constexpr std::size_t kCornersAPiece = 4096;

    void writeCorners(DxfWriter& dxf, std::size_t piece, bool asPoints) const {
        const std::vector<PlanPoint>& corners = parcel_.corners;
        const std::size_t first = piece * kCornersAPiece;
        const std::size_t last = std::min(first + kCornersAPiece, corners.size());
        if (!asPoints && piece == 0) {
            dxf.entity("POLYLINE", "PARCEL");
            dxf.group(66, "1");
            dxf.group(70, "1");  // closed
            dxf.point(0, 0);
        }
        const std::string& start = asPoints ? kPointStart : kVertexStart;
        for (std::size_t i = first; i < last; ++i) {
            dxf.lines(start);
            coordinate(dxf, 10, parcel_.points[i].y, parcel_.originY + corners[i].y);
            coordinate(dxf, 20, parcel_.points[i].x, parcel_.originX + corners[i].x);
            dxf.lines(kOnTheGround);
        }
        if (!asPoints && last == corners.size()) dxf.entity("SEQEND", "PARCEL");
    }

    // A corner's coordinate exactly as the catalogue prints it, with "." (a
    // printed coordinate is a plain decimal); any other text by its value.
    void coordinate(DxfWriter& dxf, int code, const std::string& text, long double value) const {
        if (isPlainDecimal(text, separator_)) {
            dxf.decimalGroup(code, text, separator_);
        } else {
            dxf.group(code, double(value));
        }
    }

    void writeSheet(DxfWriter& dxf, std::size_t k) const {
        const GroundOfSheets ground(parcel_, drawing_.plan(), lefts_[k]);
        SheetsDxf painter(dxf, ground);
        for (const SheetPart& part : drawing_.sheet(k).parts) {
            if (part.id == "parcel" || part.id == "marks") continue;
            painter.part(part);
        }
    }

    const Parcel& parcel_;
    const ParcelDrawing& drawing_;
    const std::vector<double> lefts_;
    const std::size_t cornerPieces_;
    const char separator_ = numberFormat().decimalSeparator;
};

}  // namespace

void writeParcelDxf(const Parcel& parcel, const ParcelDrawing& drawing, const Handover& handover,
                    const DocumentSink& sink) {
    TextRoom text;
    DxfWriter dxf(text);
    writeHeader(dxf, parcel, drawing, handover);
    writeTables(dxf);
    dxf.group(0, "SECTION");
    dxf.group(2, "ENTITIES");
    sink(text.written());
    // The pieces made ahead of the one written: a few for each core.
    constexpr std::size_t kPiecesAhead = 8;
    std::vector<TextRoom> rooms;
    for (std::size_t k = 0; k < kPiecesAhead; ++k) rooms.emplace_back(kPieceRoom);
    const EntityPieces pieces(parcel, drawing);
    makeInOrder(
        pieces.count(), kPiecesAhead,
        [&](std::size_t k) { pieces.make(k, rooms[k % kPiecesAhead]); },
        [&](std::size_t k) { sink(rooms[k % kPiecesAhead].written()); });
    text.clear();
    dxf.group(0, "ENDSEC");
    dxf.group(0, "EOF");
    sink(text.written());
}

std::string parcelDxf(const Parcel& parcel, const Handover& handover) {
    std::string dxf;
    writeParcelDxf(parcel, ParcelDrawing(parcel, handover), handover,
                   [&dxf](std::string_view bytes) { dxf += bytes; });
    return dxf;
}

}  // namespace geocalc
