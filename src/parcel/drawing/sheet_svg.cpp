#include "parcel/drawing/sheet_svg.h"

#include <cmath>

#include "parcel/documents/parcel_numbers.h"

namespace geocalc {

namespace {

std::string escaped(std::string_view utf8) {
    std::string out;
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
    return out;
}

// Sheet coordinates to a hundredth of a millimetre.
std::string mm(double v) { return machineNumber(std::round(v * 100) / 100); }

std::string idOf(const std::string& id) { return id.empty() ? "" : " id=\"" + id + "\""; }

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
std::string element(const SheetLine& line, const std::string& id) {
    return "<line" + idOf(id) + " stroke=\"black\" stroke-width=\"" + mm(line.width) + "\" x1=\"" +
           mm(line.from.x) + "\" y1=\"" + mm(line.from.y) + "\" x2=\"" + mm(line.to.x) +
           "\" y2=\"" + mm(line.to.y) + "\"/>\n";
}

std::string element(const SheetPolygon& polygon, const std::string& id) {
    std::string svg = "<polygon" + idOf(id) + " fill=\"" + colour(polygon.fill) + "\"";
    if (polygon.outline > 0) {
        svg += " stroke=\"black\" stroke-width=\"" + mm(polygon.outline) +
               "\" stroke-linejoin=\"round\"";
    }
    svg += " points=\"";
    for (const PagePoint& p : polygon.corners) svg += mm(p.x) + "," + mm(p.y) + " ";
    if (!polygon.corners.empty()) svg.pop_back();
    return svg + "\"/>\n";
}

std::string element(const SheetMark& mark, const std::string& id) {
    return "<circle" + idOf(id) + " cx=\"" + mm(mark.centre.x) + "\" cy=\"" + mm(mark.centre.y) +
           "\" r=\"" + mm(mark.radius) + "\"/>\n";
}

std::string element(const SheetText& text, const std::string& id) {
    std::string svg = "<text" + idOf(id) + " font-size=\"" + mm(text.size) + "\"";
    if (text.bold) svg += " font-weight=\"bold\"";
    if (text.anchor != Anchor::Start)
        svg += text.anchor == Anchor::Middle ? " text-anchor=\"middle\"" : " text-anchor=\"end\"";
    if (text.ink != Ink::Black) svg += std::string(" fill=\"") + colour(text.ink) + "\"";
    return svg + " x=\"" + mm(text.at.x) + "\" y=\"" + mm(text.at.y) + "\">" + escaped(text.utf8) +
           "</text>\n";
}

std::string element(const SheetShape& shape, const std::string& id) {
    return std::visit([&id](const auto& s) { return element(s, id); }, shape);
}

}  // namespace

std::string sheetSvg(const Sheet& sheet) {
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + machineNumber(sheet.width) +
           "mm\" height=\"" + machineNumber(sheet.height) + "mm\" viewBox=\"0 0 " +
           machineNumber(sheet.width) + " " + machineNumber(sheet.height) +
           "\" font-family=\"sans-serif\">\n";
    for (const SheetPart& part : sheet.parts) {
        // A named part of one shape is that shape by its name; of several, a group.
        if (part.shapes.size() == 1) {
            svg += element(part.shapes.front(), part.id);
            continue;
        }
        const bool grouped = !part.id.empty();
        if (grouped) svg += "<g" + idOf(part.id) + ">\n";
        for (const SheetShape& shape : part.shapes) svg += element(shape, "");
        if (grouped) svg += "</g>\n";
    }
    return svg + "</svg>\n";
}

}  // namespace geocalc
