#include "parcel/drawing/sheet_svg.h"

#include <algorithm>
#include <type_traits>
#include <vector>

#include "core/byte_words.h"
#include "parcel/documents/parcel_numbers.h"
#include "parcel/documents/text_room.h"

namespace geocalc {

namespace {

// Lengths and places in millimetres to a hundredth.
constexpr int kDecimals = 2;

// The sheet's SVG written into room ahead, handed to the sink a piece at
// a time (at an element's end).
class SvgText : public TextRoom {
public:
    explicit SvgText(const DocumentSink& sink)
        : TextRoom(kDocumentPiece + kDocumentPiece / 4), sink_(sink), lengths_(kDecimals) {}
    RoundedWriter& lengths() { return lengths_; }
    void mayHandOver() {
        if (written().size() >= kDocumentPiece) handOver();
    }
    void handOver() {
        if (!written().empty()) sink_(written());
        clear();
    }

private:
    const DocumentSink& sink_;
    RoundedWriter lengths_;
};

constexpr std::size_t kLongestEscape = 6;  // "&quot;"

// A high bit in each byte of a word that XML escapes or has no place for.
constexpr auto kEscapedBytes = [](std::uint64_t w) {
    return words::bytesEqual(w, '&') | words::bytesEqual(w, '<') | words::bytesEqual(w, '>') |
           words::bytesEqual(w, '"') | words::bytesEqual(w, '\'') | words::bytesBelow(w, 0x20);
};

// Writes a text with XML's special characters escaped, into room for
// kLongestEscape bytes a byte; most texts have none and are copied whole.
char* writeEscaped(char* at, std::string_view utf8) {
    if (!words::any(utf8.data(), utf8.size(), kEscapedBytes)) {
        words::copy(at, utf8.data(), utf8.size());
        return at + utf8.size();
    }
    for (const char c : utf8) {
        std::string_view escape;
        switch (c) {
            case '&':
                escape = "&amp;";
                break;
            case '<':
                escape = "&lt;";
                break;
            case '>':
                escape = "&gt;";
                break;
            case '"':
                escape = "&quot;";
                break;
            case '\'':
                escape = "&apos;";
                break;
            default:
                // XML 1.0 has no other controls.
                *at++ = static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
                continue;
        }
        at = std::copy(escape.begin(), escape.end(), at);
    }
    return at;
}

// Room for ` name="v"` with a name of up to 16 bytes.
constexpr std::size_t kLengthRoom = 20 + kRoundedRoom;

// Writes ` name="v"`, v in millimetres to a hundredth.
char* writeLength(char* at, std::string_view name, double v, RoundedWriter& numbers) {
    *at++ = ' ';
    at = std::copy(name.begin(), name.end(), at);
    *at++ = '=';
    *at++ = '"';
    at = numbers.write(at, v);
    *at++ = '"';
    return at;
}

void appendLength(SvgText& out, std::string_view name, double v) {
    out.wrote(writeLength(out.room(kLengthRoom), name, v, out.lengths()));
}

constexpr std::string_view kIdStart = " id=\"";

// Writes ` id="id"` for a part's id, into room for its size and kIdRoom.
constexpr std::size_t kIdRoom = kIdStart.size() + 1;
char* writeId(char* at, const std::string& id) {
    if (id.empty()) return at;
    at = std::copy(kIdStart.begin(), kIdStart.end(), at);
    at = std::copy(id.begin(), id.end(), at);
    *at++ = '"';
    return at;
}

void appendId(SvgText& out, const std::string& id) {
    out.wrote(writeId(out.room(id.size() + kIdRoom), id));
}

const char* colour(Ink ink) {
    switch (ink) {
        case Ink::Black:
            return "black";
        case Ink::White:
            return "white";
        case Ink::Red:
            return "red";
        case Ink::None:
            break;
    }
    return "none";
}

// "<line>" rather than "<path>", whose box some renderers report from the
// origin.
void append(SvgText& out, const SheetLine& line, const std::string& id) {
    out.append("<line");
    appendId(out, id);
    out.append(" stroke=\"black\"");
    appendLength(out, "stroke-width", line.width);
    appendLength(out, "x1", line.from.x);
    appendLength(out, "y1", line.from.y);
    appendLength(out, "x2", line.to.x);
    appendLength(out, "y2", line.to.y);
    out.append("/>\n");
}

// A figure's polygon may have a million corners: handed over as it goes.
void append(SvgText& out, const SheetPolygon& polygon, const std::string& id) {
    out.append("<polygon");
    appendId(out, id);
    out.append(" fill=\"");
    out.append(colour(polygon.fill));
    out.append("\"");
    if (polygon.outline > 0) {
        out.append(" stroke=\"black\"");
        appendLength(out, "stroke-width", polygon.outline);
        out.append(" stroke-linejoin=\"round\"");
    }
    out.append(" points=\"");
    const std::vector<PagePoint>& corners = *polygon.corners;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (i > 0) out.append(" ");
        char* at = writeRounded(out.room(2 * kRoundedRoom + 1), corners[i].x, kDecimals);
        *at++ = ',';
        out.wrote(writeRounded(at, corners[i].y, kDecimals));
        out.mayHandOver();
    }
    out.append("\"/>\n");
}

void appendCircle(SvgText& out, PagePoint centre, double radius) {
    out.append("<circle");
    appendLength(out, "cx", centre.x);
    appendLength(out, "cy", centre.y);
    appendLength(out, "r", radius);
    out.append("/>\n");
}

// A circle a mark (their part is a group: see writeSheetSvg).
void append(SvgText& out, const SheetMarks& marks, const std::string&) {
    for (const PagePoint& centre : *marks.centres) {
        appendCircle(out, centre, marks.radius);
        out.mayHandOver();
    }
}

// What a group's texts have unless they say otherwise: the most common
// size, weight and anchor among them, set once on the group (a table's
// cells are most of a drawing's texts, and alike).
struct TextStyle {
    double size = 0;  // none: every text says its own
    bool bold = false;
    Anchor anchor = Anchor::Start;
};

TextStyle commonStyle(const SheetPart& part) {
    std::vector<std::pair<double, std::size_t>> sizes;
    std::size_t bold = 0, texts = 0;
    std::size_t anchors[3] = {};
    for (const SheetShape& shape : part.shapes) {
        const auto* text = std::get_if<SheetText>(&shape);
        if (text == nullptr) continue;
        ++texts;
        bold += text->bold ? 1 : 0;
        ++anchors[int(text->anchor)];
        auto size = std::find_if(sizes.begin(), sizes.end(),
                                 [&](const auto& s) { return s.first == text->size; });
        if (size == sizes.end()) size = sizes.insert(sizes.end(), {text->size, 0});
        ++size->second;
    }
    if (texts == 0) return {};
    const auto mostCommonSize =
        std::max_element(sizes.begin(), sizes.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    return {mostCommonSize->first, 2 * bold > texts,
            Anchor(std::max_element(std::begin(anchors), std::end(anchors)) - std::begin(anchors))};
}

const char* anchorName(Anchor anchor) {
    switch (anchor) {
        case Anchor::Start:
            break;
        case Anchor::Middle:
            return "middle";
        case Anchor::End:
            return "end";
    }
    return "start";
}

char* writeText(char* at, std::string_view text) { return std::copy(text.begin(), text.end(), at); }

// Room for the style's attributes and a text's colour.
constexpr std::size_t kStyleRoom = kLengthRoom + 64;

// Writes the style's attributes that differ from what the text inherits.
char* writeStyle(char* at, const TextStyle& style, const TextStyle& inherited,
                 RoundedWriter& numbers) {
    if (style.size != inherited.size) at = writeLength(at, "font-size", style.size, numbers);
    if (style.bold != inherited.bold)
        at = writeText(at, style.bold ? " font-weight=\"bold\"" : " font-weight=\"normal\"");
    if (style.anchor != inherited.anchor) {
        at = writeText(at, " text-anchor=\"");
        at = writeText(at, anchorName(style.anchor));
        *at++ = '"';
    }
    return at;
}

void appendStyle(SvgText& out, const TextStyle& style, const TextStyle& inherited) {
    out.wrote(writeStyle(out.room(kStyleRoom), style, inherited, out.lengths()));
}

// In one piece: a drawing's texts are most of its SVG.
void append(SvgText& out, const SheetText& text, const std::string& id,
            const TextStyle& inherited) {
    constexpr std::string_view kStart = "<text", kEnd = "</text>\n";
    char* at = out.room(kStart.size() + id.size() + kIdRoom + kStyleRoom + 2 * kLengthRoom + 1 +
                        kLongestEscape * text.utf8.size() + kEnd.size());
    at = writeText(at, kStart);
    at = writeId(at, id);
    at = writeStyle(at, {text.size, text.bold, text.anchor}, inherited, out.lengths());
    if (text.ink != Ink::Black) {
        at = writeText(at, " fill=\"");
        at = writeText(at, colour(text.ink));
        *at++ = '"';
    }
    at = writeLength(at, "x", text.at.x, out.lengths());
    at = writeLength(at, "y", text.at.y, out.lengths());
    *at++ = '>';
    at = writeEscaped(at, text.utf8);
    out.wrote(std::copy(kEnd.begin(), kEnd.end(), at));
}

void append(SvgText& out, const SheetShape& shape, const std::string& id,
            const TextStyle& inherited = {}) {
    std::visit(
        [&](const auto& s) {
            if constexpr (std::is_same_v<std::decay_t<decltype(s)>, SheetText>) {
                append(out, s, id, inherited);
            } else {
                append(out, s, id);
            }
        },
        shape);
}

void appendHead(SvgText& out, const Sheet& sheet) {
    out.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    out.append("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + machineNumber(sheet.width) +
               "mm\" height=\"" + machineNumber(sheet.height) + "mm\" viewBox=\"0 0 " +
               machineNumber(sheet.width) + " " + machineNumber(sheet.height) +
               "\" font-family=\"sans-serif\">\n");
}

}  // namespace

void writeSheetSvg(const Sheet& sheet, const DocumentSink& sink) {
    SvgText svg(sink);
    appendHead(svg, sheet);
    for (const SheetPart& part : sheet.parts) {
        // A named part of one element is that element by its name; of
        // several (the marks are a circle each), a group.
        if (part.shapes.size() == 1 && !std::holds_alternative<SheetMarks>(part.shapes.front())) {
            append(svg, part.shapes.front(), part.id);
            continue;
        }
        const bool grouped = !part.id.empty();
        const TextStyle style = grouped ? commonStyle(part) : TextStyle{};
        if (grouped) {
            svg.append("<g");
            appendId(svg, part.id);
            appendStyle(svg, style, {});
            svg.append(">\n");
        }
        for (const SheetShape& shape : part.shapes) {
            append(svg, shape, "", style);
            svg.mayHandOver();
        }
        if (grouped) svg.append("</g>\n");
    }
    svg.append("</svg>\n");
    svg.handOver();
}

std::string sheetSvg(const Sheet& sheet) {
    return wholeDocument([&sheet](const DocumentSink& sink) { writeSheetSvg(sheet, sink); });
}

}  // namespace geocalc
