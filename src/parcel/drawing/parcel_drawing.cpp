#include "parcel/drawing/parcel_drawing.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "charset/code_page.h"
#include "parcel/documents/document_lines.h"
#include "parcel/documents/document_words.h"
#include "parcel/documents/parcel_numbers.h"
#include "parcel/drawing/figure_labels.h"
#include "parcel/drawing/label_placer.h"
#include "parcel/drawing/page_layout.h"
#include "parcel/drawing/sheet.h"
#include "parcel/drawing/sheet_svg.h"
#include "parcel/drawing/sheet_tables.h"
#include "parcel/drawing/text_measure.h"

namespace geocalc {

namespace {

constexpr double kTitleSize = 2.8;      // mm
constexpr double kTitleRow = 5;         // mm
constexpr double kTitleWidth = 95;      // mm
constexpr double kPadding = 1.5;        // mm between a text and its frame
constexpr double kMark = 0.6;           // mm, radius of a point's mark
constexpr double kScaleBarTarget = 40;  // mm a scale bar is at most
// Line widths, mm.
constexpr double kBoundaryLine = 0.35;  // the figure and the title block's frame
constexpr double kFrameLine = 0.5;      // the sheet's frame
constexpr double kScaleBarLine = 0.3;
constexpr double kTableLine = 0.2;  // the north arrow's outline
constexpr double kTitleRule = 0.15;
// Texts sit on a baseline this far above the bottom of their row, mm.
constexpr double kTitleBaselineLift = 1.4;
constexpr double kMarkClearance = 0.4;  // mm a label keeps from a point's mark
// The north arrow's box and its parts, mm.
constexpr double kArrowWidth = 8, kArrowHeight = 18;
constexpr double kArrowLetterBaseline = 3, kArrowTip = 4.5, kArrowNotch = 3, kArrowInset = 0.5;
// The scale bar's box, its strip of divisions and their labels above it, mm.
constexpr double kScaleBarHeight = 6, kScaleBarLabelRoom = 20;
constexpr double kScaleBarLift = 1, kScaleBarStrip = 1, kScaleBarLabelLift = 0.8;

// A round length (1, 2 or 5 times a power of ten) of at most `metres`.
double roundLength(double metres) {
    const double power = std::pow(10.0, std::floor(std::log10(metres)));
    for (const double step : {5.0, 2.0}) {
        if (step * power <= metres) return step * power;
    }
    return power;
}

struct TitleLine {
    std::string text;  // UTF-8
    bool bold = false, warning = false;
    bool continues = false;  // wrapped on from the line above: one entry with it
};

// Adds a text's lines, wrapped to the title block's width.
void addTitleLine(std::vector<TitleLine>& lines, std::string_view utf8, bool bold = false,
                  bool warning = false) {
    bool continues = false;
    for (std::string& line : wrapped(utf8, kTitleWidth - 2 * kPadding, kTitleSize, bold)) {
        lines.push_back({std::move(line), bold, warning, continues});
        continues = true;
    }
}

// "Sheet 2 of 3"; nothing for a drawing of one sheet.
std::string sheetLine(Language language, std::size_t sheet, std::size_t sheets) {
    if (sheets < 2) return {};
    // Appended piece by piece: GCC 12 takes "text" + a temporary string for
    // an overlapping copy (-Wrestrict) in optimised builds.
    return std::string(word<"Sheet">(language))
        .append(" ")
        .append(std::to_string(sheet))
        .append(" ")
        .append(word<"of">(language))
        .append(" ")
        .append(std::to_string(sheets));
}

// The title block's lines, wrapped to its width; `scale` stands in its line,
// `sheet` (where there are several) at its end.
std::vector<TitleLine> titleLines(const Parcel& parcel, const Handover& handover, double scale,
                                  const std::optional<NumberForm>& numbers, bool labelsLeftOut,
                                  bool catalogueLeftOut, const std::string& sheet) {
    const Language language = handover.language;
    std::vector<TitleLine> lines;
    auto add = [&lines](std::string_view utf8, bool bold = false, bool warning = false) {
        addTitleLine(lines, utf8, bold, warning);
    };
    for (std::size_t i = 0; i < handover.title.size(); ++i) add(handover.title[i], i == 0);
    add(areaLine(parcel, handover));
    add(perimeterLine(parcel, handover));
    if (handover.mt) add(mtLine(handover));
    add(std::string(word<"Scale">(language)) + " 1:" + machineNumber(scale));
    if (!handover.crs.empty())
        add(std::string(word<"Coordinate system">(language)) + ": " + handover.crs);
    if (!handover.surveyor.empty())
        add(std::string(word<"Surveyor">(language)) + ": " + handover.surveyor);
    if (!handover.date.empty())
        add(std::string(word<"Date">(language)) + ": " + documentDate(handover));
    if (parcel.crossing) add(utf8FromAnsi(crossingWarning(parcel, language)), false, true);
    if (numbers) {
        add(numbers->of(1) + ", " + numbers->of(2) + ", \u2026 \u2014 " +
            std::string(word<"the points' numbers in the catalogue (column №)">(language)));
    }
    if (labelsLeftOut && catalogueLeftOut)
        add(word<"Names and lengths without room on the drawing are in the text or CSV output.">(
            language));
    else if (labelsLeftOut)
        add(word<"Names and lengths without room on the drawing are in the catalogue.">(language));
    if (catalogueLeftOut)
        add(word<"The catalogue is too wide for the drawing: see the text or CSV output.">(
            language));
    if (!sheet.empty()) add(sheet);
    return lines;
}

// A further sheet's title block: the title's first line and the sheet.
std::vector<TitleLine> shortTitleLines(const Handover& handover, const std::string& sheet) {
    std::vector<TitleLine> lines;
    if (!handover.title.empty()) addTitleLine(lines, handover.title.front(), true);
    addTitleLine(lines, sheet);
    return lines;
}

double titleHeight(const std::vector<TitleLine>& lines) { return double(lines.size()) * kTitleRow; }

SheetPart titleBlockOnSheet(const std::vector<TitleLine>& lines, const Box& box) {
    SheetPart part{"title-block", {boxOutline(box, kBoundaryLine)}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double rowTop = box.top + double(i) * kTitleRow;
        if (i > 0 && !lines[i].continues)  // a rule between entries, none within one
            part.add(SheetLine{{box.left, rowTop}, {box.right, rowTop}, kTitleRule});
        part.add(SheetText{{box.left + kPadding, rowTop + kTitleRow - kTitleBaselineLift},
                           lines[i].text,
                           kTitleSize,
                           lines[i].bold,
                           Anchor::Start,
                           lines[i].warning ? Ink::Red : Ink::Black});
    }
    return part;
}

// A conventional north arrow: a long narrow triangle along +X, its left half
// black and its right half white, the letter above it.
SheetPart northArrowOnSheet(const Box& box, Language language) {
    const double x = (box.left + box.right) / 2, tip = box.top + kArrowTip, foot = box.bottom,
                 notch = foot - kArrowNotch;
    const double half = box.width() / 2 - kArrowInset;
    return {
        "north-arrow",
        {SheetPolygon{pagePoints({{x, tip}, {x - half, foot}, {x, notch}}), Ink::Black, kTableLine},
         SheetPolygon{pagePoints({{x, tip}, {x + half, foot}, {x, notch}}), Ink::White, kTableLine},
         SheetText{{x, box.top + kArrowLetterBaseline},
                   std::string(word<"N">(language)),
                   kNameSize,
                   true,
                   Anchor::Middle}}};
}

// The scale bar's label at division k of `divisions`, the unit after the last.
std::string scaleBarLabel(double metres, int k, int divisions, Language language) {
    std::string label = utf8FromAnsi(groupedThousands(machineNumber(metres * k / divisions)));
    if (k == divisions) label.append(" ").append(word<"m">(language));
    return label;
}

// Whether the labels of a bar `length` mm long in `divisions` stand apart:
// the first starts at the bar, the others stand centred on their marks.
bool scaleBarLabelsApart(double metres, double length, int divisions, Language language) {
    constexpr double kGap = 1;  // mm between two labels
    double previousEnd = 0;
    for (int k = 0; k <= divisions; ++k) {
        const double width =
            textWidth(scaleBarLabel(metres, k, divisions, language), kLengthSize, false);
        const double at = length * k / divisions, start = k == 0 ? at : at - width / 2;
        if (k > 0 && start < previousEnd + kGap) return false;
        previousEnd = start + width;
    }
    return true;
}

// A divided bar: a round length in whole divisions (five, or four of half a
// unit for a length starting with 2; fewer and longer where their labels
// would meet), black and white in turn, each division's end labelled in
// metres, the unit after the last. Each label is a part of its own.
std::vector<SheetPart> scaleBarOnSheet(const Box& box, double paper, Language language) {
    const double metres = roundLength(kScaleBarTarget / paper), length = metres * paper;
    const double leading = metres / std::pow(10.0, std::floor(std::log10(metres)));
    const long first = std::lround(leading);
    int divisions = 1;
    for (const int tried : first == 2   ? std::vector{4, 2}
                           : first == 1 ? std::vector{5, 2}
                                        : std::vector{5}) {
        if (scaleBarLabelsApart(metres, length, tried, language)) {
            divisions = tried;
            break;
        }
    }
    const double step = length / divisions, bottom = box.bottom - kScaleBarLift;
    const double top = bottom - kScaleBarStrip;
    std::vector<SheetPart> parts{{"scale-bar", {}}};
    for (int k = 0; k < divisions; ++k) {
        const double left = box.left + k * step;
        parts.front().add(boxOutline({left, top, left + step, bottom}, kScaleBarLine / 2,
                                     k % 2 == 0 ? Ink::Black : Ink::White));
    }
    for (int k = 0; k <= divisions; ++k) {
        // The first label starts at the bar, within the figure's room.
        parts.push_back({"scale-bar-text-" + std::to_string(k),
                         {SheetText{{box.left + k * step, top - kScaleBarLabelLift},
                                    scaleBarLabel(metres, k, divisions, language),
                                    kLengthSize,
                                    false,
                                    k == 0 ? Anchor::Start : Anchor::Middle}}});
    }
    return parts;
}

double medianSide(const Parcel& parcel) {
    std::vector<double> lengths;
    lengths.reserve(parcel.sides.size());
    for (const ParcelSide& side : parcel.sides) lengths.push_back(side.length);
    if (lengths.empty()) return 0;
    std::nth_element(lengths.begin(), lengths.begin() + std::ptrdiff_t(lengths.size() / 2),
                     lengths.end());
    return lengths[lengths.size() / 2];
}

}  // namespace

ParcelDrawing::ParcelDrawing(const Parcel& parcel, const Handover& handover)
    : handover_(handover), tables_(parcel, handover) {
    const Language language = handover.language;
    const PlanExtent extent = extentOf(parcel);
    // The title blocks' heights are known before the scale and the sheets:
    // their lines are one line each.
    const std::string someSheet = sheetLine(language, 1, 2);
    const double provisionalTitle = titleHeight(
        titleLines(parcel, handover, 1e9, numberFormFor(parcel), true, true, someSheet));
    layouts_ =
        layOutSheets({extent.east(), extent.north(), medianSide(parcel), tables_.blockWidth(),
                      tables_.headingRows(), tables_.rows(), kTitleWidth, provisionalTitle,
                      titleHeight(shortTitleLines(handover, someSheet))},
                     {handover.paper, handover.scale});
    PageLayout& layout = layouts_.front();
    const double paper = kMillimetresPerMetre / layout.scale;
    FigureOnPage figure = figureOnPage(parcel, extent, layout);

    const Box arrow{layout.figure.right - kArrowWidth, layout.figure.top, layout.figure.right,
                    layout.figure.top + kArrowHeight};
    const Box scaleBar{layout.figure.left, layout.figure.bottom - kScaleBarHeight,
                       layout.figure.left + kScaleBarTarget + kScaleBarLabelRoom,
                       layout.figure.bottom};
    FigureLabels labels;
    {  // the placer's cells let go before the sheet's shapes are made
        LabelPlacer placer(layout.figure, figure.corners, 2 * kMark + kMarkClearance);
        placer.take(arrow);
        placer.take(scaleBar);
        labels = placeLabels(parcel, figure, placer, handover);
    }

    const bool catalogueLeftOut =
        std::all_of(layouts_.begin(), layouts_.end(),
                    [](const PageLayout& l) { return l.catalogueBlocks == 0; });
    const std::vector<TitleLine> title =
        titleLines(parcel, handover, layout.scale, labels.numbers, labels.leftOut > 0,
                   catalogueLeftOut, sheetLine(language, 1, layouts_.size()));
    layout.title.top = layout.title.bottom - titleHeight(title);  // no taller than laid out for
    firstTitle_ = titleBlockOnSheet(title, layout.title);

    first_ =
        Sheet{layout.width, layout.height, {}, PlanOnSheet{figure.corners.front(), layout.scale}};
    std::vector<SheetPart>& parts = first_.parts;
    const PagePoints corners = pagePoints(std::move(figure.corners));
    parts.push_back({"parcel", {SheetPolygon{corners, Ink::None, kBoundaryLine}}});
    parts.push_back({"frame", {boxOutline(layout.frame, kFrameLine)}});
    parts.push_back({"marks", {SheetMarks{corners, kMark}}});
    parts.insert(parts.end(), std::make_move_iterator(labels.parts.begin()),
                 std::make_move_iterator(labels.parts.end()));
    parts.push_back(northArrowOnSheet(arrow, language));
    for (SheetPart& part : scaleBarOnSheet(scaleBar, paper, language))
        parts.push_back(std::move(part));
}

Sheet ParcelDrawing::sheet(std::size_t k) const {
    const PageLayout& layout = layouts_.at(k);
    Sheet sheet;
    SheetPart title;
    if (k == 0) {
        sheet = first_;
        title = firstTitle_;
    } else {
        const std::vector<TitleLine> shortTitle =
            shortTitleLines(handover_, sheetLine(handover_.language, k + 1, layouts_.size()));
        Box titleBox = layout.title;
        titleBox.top = titleBox.bottom - titleHeight(shortTitle);
        sheet = Sheet{layout.width, layout.height, {}};
        sheet.parts.push_back({"frame", {boxOutline(layout.frame, kFrameLine)}});
        title = titleBlockOnSheet(shortTitle, titleBox);
    }
    if (layout.catalogueBlocks > 0) {
        for (SheetPart& part : tables_.on(layout)) sheet.parts.push_back(std::move(part));
    }
    sheet.parts.push_back(std::move(title));
    return sheet;
}

std::vector<std::string> parcelSvg(const Parcel& parcel, const Handover& handover) {
    const ParcelDrawing drawing(parcel, handover);
    std::vector<std::string> sheets;
    for (std::size_t k = 0; k < drawing.sheetCount(); ++k)
        sheets.push_back(sheetSvg(drawing.sheet(k)));
    return sheets;
}

}  // namespace geocalc
