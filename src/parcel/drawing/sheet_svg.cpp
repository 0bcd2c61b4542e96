#include "parcel/drawing/sheet_svg.h"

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

// Room for the document's head and, about, a table's cell as a text.
constexpr std::size_t kHead = 256, kBytesPerShape = 96;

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
void append(std::string& out, const SheetLine& line, const std::string& id) {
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

void append(std::string& out, const SheetPolygon& polygon, const std::string& id) {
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
    for (std::size_t i = 0; i < polygon.corners.size(); ++i) {
        if (i > 0) out += ' ';
        appendRounded(out, polygon.corners[i].x, kDecimals);
        out += ',';
        appendRounded(out, polygon.corners[i].y, kDecimals);
    }
    out += "\"/>\n";
}

void append(std::string& out, const SheetMark& mark, const std::string& id) {
    out += "<circle";
    appendId(out, id);
    appendLength(out, "cx", mark.centre.x);
    appendLength(out, "cy", mark.centre.y);
    appendLength(out, "r", mark.radius);
    out += "/>\n";
}

void append(std::string& out, const SheetText& text, const std::string& id) {
    out += "<text";
    appendId(out, id);
    appendLength(out, "font-size", text.size);
    if (text.bold) out += " font-weight=\"bold\"";
    if (text.anchor != Anchor::Start)
        out += text.anchor == Anchor::Middle ? " text-anchor=\"middle\"" : " text-anchor=\"end\"";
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

void append(std::string& out, const SheetShape& shape, const std::string& id) {
    std::visit([&](const auto& s) { append(out, s, id); }, shape);
}

}  // namespace

std::string sheetSvg(const Sheet& sheet) {
    std::size_t shapes = 0;
    for (const SheetPart& part : sheet.parts) shapes += part.shapes.size();
    std::string svg;
    svg.reserve(kHead + shapes * kBytesPerShape);  // grown by doubling, it would copy itself
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + machineNumber(sheet.width) +
           "mm\" height=\"" + machineNumber(sheet.height) + "mm\" viewBox=\"0 0 " +
           machineNumber(sheet.width) + " " + machineNumber(sheet.height) +
           "\" font-family=\"sans-serif\">\n";
    for (const SheetPart& part : sheet.parts) {
        // A named part of one shape is that shape by its name; of several, a group.
        if (part.shapes.size() == 1) {
            append(svg, part.shapes.front(), part.id);
            continue;
        }
        const bool grouped = !part.id.empty();
        if (grouped) {
            svg += "<g";
            appendId(svg, part.id);
            svg += ">\n";
        }
        for (const SheetShape& shape : part.shapes) append(svg, shape, "");
        if (grouped) svg += "</g>\n";
    }
    return svg + "</svg>\n";
}

}  // namespace geocalc
