/*
 * Holds the dialog's state: boundary points copied from the lists, the option texts as typed with
 * one refusal each, the accepted Handover, the Parcel described from the points, and a
 * ParcelDrawing built over that Parcel. The constructor describes the figure, then lays out the
 * sheets. setText tries each typed value on a copy of the Handover and commits it only once a
 * drawing can be built from it. Saving checks refusals, asks about a crossing boundary, then
 * writes the format whose filter was chosen.
 */
#include "form/parcel_dialog.h"

#include <utility>

#include <algorithm>

#include "charset/code_page.h"
#include "core/error.h"
#include "parcel/documents/document_lines.h"
#include "parcel/documents/handover_options.h"

namespace geocalc {

namespace {

// The save dialog's filters in Windows-1251, the formats they write in
// that order: "Чертеж (*.svg)", "Чертеж для САПР (*.dxf)", "Каталог
// координат (*.csv)", "Ведомость (*.txt)", "Данные (*.json)".
constexpr const char* kDrawingFilter = "\xD7\xE5\xF0\xF2\xE5\xE6 (*.svg)";
constexpr const char* kCadFilter = "\xD7\xE5\xF0\xF2\xE5\xE6 \xE4\xEB\xFF \xD1\xC0\xCF\xD0 (*.dxf)";
constexpr const char* kCatalogueFilter =
    "\xCA\xE0\xF2\xE0\xEB\xEE\xE3 \xEA\xEE\xEE\xF0\xE4\xE8\xED\xE0\xF2 (*.csv)";
constexpr const char* kStatementFilter = "\xC2\xE5\xE4\xEE\xEC\xEE\xF1\xF2\xFC (*.txt)";
constexpr const char* kDataFilter = "\xC4\xE0\xED\xED\xFB\xE5 (*.json)";
// Indexed by the save dialog's filter index, in step with the filters above and kSaveSuffixes, so
// one index picks the format and its suffix.
constexpr std::array<ParcelFormat, 5> kSaveFormats = {ParcelFormat::Svg, ParcelFormat::Dxf,
                                                      ParcelFormat::Csv, ParcelFormat::Text,
                                                      ParcelFormat::Json};

// Point i of the lists: entry i of each of the three point lists.
std::vector<BoundaryPoint> pointsOf(const PointLists& lists) {
    // Each point pairs the i-th name with the i-th x and y.
    const int count = pointCount(lists);
    std::vector<BoundaryPoint> points;
    points.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        points.push_back({lists.names.at(i), lists.xs.at(i), lists.ys.at(i)});
    return points;
}

// The title's lines as typed, a line of the title block each; blank lines
// (a last Enter) are none.
std::vector<std::string> titleLinesOf(const std::string& utf8) {
    std::vector<std::string> lines;
    // The bound is inclusive so a last line without a newline is still taken. "A\r\nB" gives "A",
    // then "B", and stops at start 5. An empty text yields no lines.
    for (std::size_t start = 0; start <= utf8.size();) {
        // Clamping npos to the size lets substr end at the text's end.
        const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
        std::string line = utf8.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// The enumerators' order is the index into kOptions, texts_ and refusals_; kOptions lists them in
// that same order.
std::size_t indexOf(ParcelDialog::Option option) { return std::size_t(option); }

}  // namespace

const std::array<ParcelDialog::OptionField, 8> ParcelDialog::kOptions = {{
    {Option::Title, "Заголовок (строка на строку)", "--title", true},
    {Option::Surveyor, "Исполнитель", "--surveyor"},
    {Option::Crs, "Система координат", "--crs"},
    {Option::Mt, "Mt, м", "--mt"},
    {Option::Decimals, "Знаков после запятой", "--decimals"},
    {Option::Date, "Дата (ГГГГ-ММ-ДД)", "--date"},
    {Option::Paper, "Лист (A4, A3; пусто: авто)", "--paper"},
    {Option::Scale, "Масштаб 1: (пусто: наибольший)", "--scale"},
}};

ParcelDialog::ParcelDialog(const PointLists& lists)
    : SaveDialog{FileDialogSettings::Kind::Save,
                 kDrawingFilter,
                 {kCadFilter, kCatalogueFilter, kStatementFilter, kDataFilter},
                 std::string(kSaveSuffixes.front()),
                 "",
                 true,
                 std::vector<std::string>(kSaveSuffixes.begin(), kSaveSuffixes.end())},
      points_(pointsOf(lists)) {
    completeHandover(handover_);
    // Only the decimals and date fields start filled, from the completed handover. The other texts
    // start empty.
    texts_[indexOf(Option::Decimals)] = std::to_string(handover_.decimals);
    texts_[indexOf(Option::Date)] = handover_.date;
    // describe must run before layOut, since the drawing is built over parcel_.
    describe();
    layOut();
}

const std::string& ParcelDialog::text(Option option) const { return texts_[indexOf(option)]; }

const std::string& ParcelDialog::refusal(Option option) const { return refusals_[indexOf(option)]; }

bool ParcelDialog::documentsReady() const {
    // One refused option among the eight is enough to block saving.
    return std::all_of(refusals_.begin(), refusals_.end(),
                       [](const std::string& refusal) { return refusal.empty(); });
}

void ParcelDialog::setText(Option option, std::string utf8) {
    const std::size_t k = indexOf(option);
    texts_[k] = std::move(utf8);
    const std::string& typed = texts_[k];
    const std::string_view name = kOptions[k].optionName;
    // Working on a copy leaves handover_ as it was when the value is refused.
    Handover taken = handover_;
    try {
        if (option == Option::Title) {
            // The title is rebuilt from scratch, each typed line passed as another title option;
            // an empty text leaves no title lines.
            taken.title.clear();
            for (const std::string& line : titleLinesOf(typed))
                setHandoverOption(taken, name, line);
        } else if (option == Option::Mt && typed.empty()) {
            // An empty Mt skips the option parser altogether.
            taken.mt.reset();  // not stated
            taken.mtDecimals = -1;
        } else {
            setHandoverOption(taken, name, typed);
        }
        std::optional<Parcel> previous;  // the figure at the decimals before
        // Only a real change of decimals re-describes the figure; previous keeps the old figure to
        // put back if the drawing fails.
        if (option == Option::Decimals && taken.decimals != handover_.decimals) {
            // The figure as the catalogue prints it at these decimals; two
            // points that become one at them are refused here.
            previous = std::exchange(parcel_, describePrintedParcel(points_, taken.decimals));
        }
        // A scale the figure does not fit, or a title block that leaves it no
        // room at the scale asked for, is refused here too. (The drawing
        // keeps the dialog's parcel by reference.)
        try {
            // If this constructor throws, std::optional::emplace leaves drawing_ empty, hence the
            // rebuild below.
            drawing_.emplace(parcel_, taken);
        } catch (const Error&) {
            // The old figure goes back first, because the rebuilt drawing reads parcel_.
            if (previous) parcel_ = std::move(*previous);
            drawing_.emplace(parcel_, handover_);
            throw;
        }
    } catch (const Error& e) {
        // The typed text stays in texts_ while handover_ keeps its last good value, so the field
        // and the refusal show together.
        refusals_[k] = utf8FromAnsi(e.what());  // it may name points, in the core's code page
        return;
    }
    refusals_[k].clear();
    handover_ = std::move(taken);
    // A new value can leave fewer sheets; the shown sheet is pulled back onto the last one.
    shownSheet_ = std::min(shownSheet_, sheetCount() - 1);
}

std::string ParcelDialog::areaLine() const { return geocalc::areaLine(parcel_, handover_); }

std::string ParcelDialog::perimeterLine() const {
    return geocalc::perimeterLine(parcel_, handover_);
}

std::string ParcelDialog::orientationLine() const {
    return geocalc::orientationLine(parcel_, handover_.language);
}

std::string ParcelDialog::crossingWarning() const {
    // The core gives the warning in its code page. No crossing gives "".
    return parcel_.crossing ? utf8FromAnsi(geocalc::crossingWarning(parcel_, handover_.language))
                            : std::string();
}

void ParcelDialog::nextSheet() {
    if (hasNextSheet()) ++shownSheet_;
}

void ParcelDialog::previousSheet() {
    if (hasPreviousSheet()) --shownSheet_;
}

std::string ParcelDialog::sheetLabel() const {
    if (sheetCount() < 2) return {};
    // shownSheet_ 1 of 3 sheets gives "Лист 2 из 3".
    return "Лист " + std::to_string(shownSheet_ + 1) + " из " + std::to_string(sheetCount());
}

bool ParcelDialog::mayHandOver(const AskQuestion& ask) const {
    // ask is called only for a crossing boundary.
    return !parcel_.crossing || ask(kCrossingCaption, kCrossingQuestion);
}

void ParcelDialog::saveClick(const ShowFileDialog& showDialog, const AskQuestion& ask) {
    // The question comes only once no option is refused, and the file dialog only after a yes.
    if (!documentsReady() || !mayHandOver(ask)) return;
    const std::optional<std::string> path = showDialog(SaveDialog);
    if (!path) return;
    SaveDialog.fileName = *path;
    // An out-of-range filter index falls to the first or last format; index 2 writes the catalogue
    // with suffix "csv".
    const auto chosen = std::size_t(std::clamp(SaveDialog.filterIndex, 0, 4));
    SaveDialog.defaultSuffix = kSaveSuffixes[chosen];
    writeParcelFiles(ParcelDocuments(parcel_, kSaveFormats[chosen], handover_), *path);
}

std::string ParcelDialog::printFailure(std::string_view reason) {
    return "Cannot print: " + std::string(reason);
}

std::string ParcelDialog::printFailure(std::size_t sheet, std::string_view reason) {
    // Sheets count from 0 but print from 1: sheet 0 gives "Cannot print sheet 1: …".
    return "Cannot print sheet " + std::to_string(sheet + 1) + ": " + std::string(reason);
}

void ParcelDialog::describe() { parcel_ = describePrintedParcel(points_, handover_.decimals); }

void ParcelDialog::layOut() {
    drawing_.emplace(parcel_, handover_);
    // Clamps the shown sheet to the new layout's count.
    shownSheet_ = std::min(shownSheet_, sheetCount() - 1);
}

}  // namespace geocalc
