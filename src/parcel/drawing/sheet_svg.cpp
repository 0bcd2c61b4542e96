#include "parcel/drawing/sheet_svg.h"

#include <algorithm>
#include <type_traits>
#include <vector>

#include "parcel/documents/parcel_numbers.h"

namespace geocalc {

namespace {

// Appends a text with XML's special characters escaped.
void appendEscaped(std::string& out, std::string_view utf8) {
    for (const char c : utf8) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                // XML 1.0 has no other controls.
                out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        }
    }
}

// Lengths and places in millimetres to a hundredth.
constexpr int kDecimals = 2;

// Appends ` name="v"`, v in millimetres to a hundredth.
void appendLength(std::string& out, std::string_view name, double v) {
    out += ' ';
    out += name;
    out += "=\"";
    appendRounded(out, v, kDecimals);
    out += '"';
}

void appendId(std::string& out, const std::string& id) {
    if (id.empty()) return;
    out += " id=\"";
    out += id;
    out += '"';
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
void append(PieceWriter& writer, const SheetLine& line, const std::string& id) {
    std::string& out = writer.text();
    out += "<line";
    appendId(out, id);
    out += " stroke=\"black\"";
    appendLength(out, "stroke-width", line.width);
    appendLength(out, "x1", line.from.x);
    appendLength(out, "y1", line.from.y);
    appendLength(out, "x2", line.to.x);
    appendLength(out, "y2", line.to.y);
    out += "/>\n";
}

// A figure's polygon may have a million corners: handed over as it goes.
void append(PieceWriter& writer, const SheetPolygon& polygon, const std::string& id) {
    std::string& out = writer.text();
    out += "<polygon";
    appendId(out, id);
    out += " fill=\"";
    out += colour(polygon.fill);
    out += '"';
    if (polygon.outline > 0) {
        out += " stroke=\"black\"";
        appendLength(out, "stroke-width", polygon.outline);
        out += " stroke-linejoin=\"round\"";
    }
    out += " points=\"";
    const std::vector<PagePoint>& corners = *polygon.corners;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (i > 0) out += ' ';
        appendRounded(out, corners[i].x, kDecimals);
        out += ',';
        appendRounded(out, corners[i].y, kDecimals);
        writer.mayHandOver();
    }
    out += "\"/>\n";
}

void appendCircle(std::string& out, PagePoint centre, double radius) {
    out += "<circle";
    appendLength(out, "cx", centre.x);
    appendLength(out, "cy", centre.y);
    appendLength(out, "r", radius);
    out += "/>\n";
}

// A circle a mark (their part is a group: see writeSheetSvg).
void append(PieceWriter& writer, const SheetMarks& marks, const std::string&) {
    for (const PagePoint& centre : *marks.centres) {
        appendCircle(writer.text(), centre, marks.radius);
        writer.mayHandOver();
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

// The style's attributes that differ from what the text inherits.
void appendStyle(std::string& out, const TextStyle& style, const TextStyle& inherited) {
    if (style.size != inherited.size) appendLength(out, "font-size", style.size);
    if (style.bold != inherited.bold)
        out += style.bold ? " font-weight=\"bold\"" : " font-weight=\"normal\"";
    if (style.anchor != inherited.anchor) {
        out += " text-anchor=\"";
        out += anchorName(style.anchor);
        out += '"';
    }
}

void append(PieceWriter& writer, const SheetText& text, const std::string& id,
            const TextStyle& inherited) {
    std::string& out = writer.text();
    out += "<text";
    appendId(out, id);
    appendStyle(out, {text.size, text.bold, text.anchor}, inherited);
    if (text.ink != Ink::Black) {
        out += " fill=\"";
        out += colour(text.ink);
        out += '"';
    }
    appendLength(out, "x", text.at.x);
    appendLength(out, "y", text.at.y);
    out += '>';
    appendEscaped(out, text.utf8);
    out += "</text>\n";
}

void append(PieceWriter& writer, const SheetShape& shape, const std::string& id,
            const TextStyle& inherited = {}) {
    std::visit(
        [&](const auto& s) {
            if constexpr (std::is_same_v<std::decay_t<decltype(s)>, SheetText>) {
                append(writer, s, id, inherited);
            } else {
                append(writer, s, id);
            }
        },
        shape);
}

void appendHead(std::string& out, const Sheet& sheet) {
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + machineNumber(sheet.width) +
           "mm\" height=\"" + machineNumber(sheet.height) + "mm\" viewBox=\"0 0 " +
           machineNumber(sheet.width) + " " + machineNumber(sheet.height) +
           "\" font-family=\"sans-serif\">\n";
}

}  // namespace

void writeSheetSvg(const Sheet& sheet, const DocumentSink& sink) {
    PieceWriter writer(sink);
    std::string& svg = writer.text();
    appendHead(svg, sheet);
    for (const SheetPart& part : sheet.parts) {
        // A named part of one element is that element by its name; of
        // several (the marks are a circle each), a group.
        if (part.shapes.size() == 1 && !std::holds_alternative<SheetMarks>(part.shapes.front())) {
            append(writer, part.shapes.front(), part.id);
            continue;
        }
        const bool grouped = !part.id.empty();
        const TextStyle style = grouped ? commonStyle(part) : TextStyle{};
        if (grouped) {
            svg += "<g";
            appendId(svg, part.id);
            appendStyle(svg, style, {});
            svg += ">\n";
        }
        for (const SheetShape& shape : part.shapes) {
            append(writer, shape, "", style);
            writer.mayHandOver();
        }
        if (grouped) svg += "</g>\n";
    }
    svg += "</svg>\n";
    writer.handOver();
}

std::string sheetSvg(const Sheet& sheet) {
    return wholeDocument([&sheet](const DocumentSink& sink) { writeSheetSvg(sheet, sink); });
}

}  // namespace geocalc
