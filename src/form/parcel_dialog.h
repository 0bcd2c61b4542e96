// The parcel dialog's behaviour ("Участок"), the same whatever draws it: the
// figure of the points as they stand in the lists, the hand-over options as
// typed with what each refuses, the read-outs, the drawing's sheets one at
// a time, and saving the documents as `geocalc-cli parcel` writes them. A
// window shows this state, passes on what the user types and asks for, and
// paints the current sheet's description.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "form/file_dialog_settings.h"
#include "parcel/documents/handover.h"
#include "parcel/drawing/parcel_drawing.h"
#include "parcel/figure/parcel.h"
#include "parcel/parcel_formats.h"
#include "points/point_lists.h"

namespace geocalc {

// Asks a yes-or-no question (UTF-8) in a message box with that caption:
// true for yes.
using AskQuestion = std::function<bool(std::string_view caption, std::string_view question)>;

class ParcelDialog {
public:
    static constexpr std::string_view kCaption = "Участок";

    // The options in their tab order, each with the command line's option
    // whose values and messages it takes.
    enum class Option { Title, Surveyor, Crs, Mt, Decimals, Date, Paper, Scale };
    struct OptionField {
        Option option;
        std::string_view label;       // UTF-8
        std::string_view optionName;  // "--mt"
        bool multiLine = false;       // the title: a line of the title block a line
    };
    static const std::array<OptionField, 8> kOptions;

    // Under the sheet: to the previous and the next sheet (characters the
    // window font has on every system: Windows-1251's own angle quotes).
    static constexpr std::string_view kPreviousSheetCaption = "‹";
    static constexpr std::string_view kNextSheetCaption = "›";
    // The dialog's buttons, after the options.
    static constexpr std::string_view kSaveCaption = "Сохранить…";
    static constexpr std::string_view kPrintCaption = "Печать…";
    static constexpr std::string_view kCloseCaption = "Закрыть";

    // The points as they stand in the lists, in their order: the figure
    // `geocalc-cli parcel` gets for the same records, its documents in the
    // user's language, dated today. Fails with the command line's messages
    // (fewer than three points, two consecutive points that are one, a text
    // that is no number, a measure beyond what the outputs carry).
    explicit ParcelDialog(const PointLists& lists);
    // The drawing reads the dialog's own figure: a copy would read another's.
    ParcelDialog(const ParcelDialog&) = delete;
    ParcelDialog& operator=(const ParcelDialog&) = delete;

    // An option's text as typed (UTF-8; the title's lines one a line).
    const std::string& text(Option option) const;
    // Takes a typed text: the documents and the sheets follow it at once, or
    // the option keeps its last good value and says why beside the field.
    void setText(Option option, std::string utf8);
    // Why the option's text is refused (the command line's message, UTF-8),
    // or "".
    const std::string& refusal(Option option) const;
    // Saving and printing wait until no option is refused.
    bool documentsReady() const;

    // The read-outs (UTF-8): "Area: 1 600 ± 14 m² (0.1600 ha)", the
    // perimeter, the orientation; the crossing's warning, in red, or "".
    std::string areaLine() const;
    std::string perimeterLine() const;
    std::string orientationLine() const;
    std::string crossingWarning() const;

    // The sheets as they will print, one shown at a time.
    std::size_t sheetCount() const { return drawing_->sheetCount(); }
    std::size_t shownSheet() const { return shownSheet_; }
    bool hasNextSheet() const { return shownSheet_ + 1 < sheetCount(); }
    bool hasPreviousSheet() const { return shownSheet_ > 0; }
    void nextSheet();
    void previousSheet();
    Sheet sheet() const { return drawing_->sheet(shownSheet_); }
    const ParcelDrawing& drawing() const { return *drawing_; }
    // "Лист 2 из 3" under the sheet shown; "" for a drawing of one sheet.
    std::string sheetLabel() const;

    // The save dialog: the drawing first, then the DXF, the catalogue, the
    // text and the data; the default extension follows the filter chosen.
    FileDialogSettings SaveDialog;
    static constexpr std::array<std::string_view, 5> kSaveSuffixes = {"svg", "dxf", "csv", "txt",
                                                                      "json"};
    // Before saving or printing a boundary that crosses itself: whether to
    // write documents marked as invalid. False: the user said no.
    bool mayHandOver(const AskQuestion& ask) const;
    static constexpr std::string_view kCrossingCaption = "Участок";
    static constexpr std::string_view kCrossingQuestion =
        "Граница участка пересекает сама себя, и его площадь ничего не значит. "
        "Записать документы с пометкой об этом?";
    // "Сохранить…": the documents in the format of the filter chosen,
    // byte for byte `geocalc-cli parcel --format F -o PATH`; a drawing of
    // several sheets beside it (plan-2.svg ...). Nothing while an option is
    // refused, nor when the user says no to a crossing boundary or cancels.
    void saveClick(const ShowFileDialog& showDialog, const AskQuestion& ask);

    // What the error box says when printing fails: the printer's reason,
    // and the sheet it did not take (counted from 0) where there is one.
    static std::string printFailure(std::string_view reason);
    static std::string printFailure(std::size_t sheet, std::string_view reason);
    static constexpr std::string_view kPrinterRefused = "the printer refused it";

    const Parcel& parcel() const { return parcel_; }
    const Handover& handover() const { return handover_; }

private:
    void describe();  // the figure, from the points with the catalogue's decimals
    void layOut();    // the sheets, from the figure and the handover

    std::vector<BoundaryPoint> points_;
    std::array<std::string, kOptions.size()> texts_;
    std::array<std::string, kOptions.size()> refusals_;
    Handover handover_;
    Parcel parcel_;
    std::optional<ParcelDrawing> drawing_;
    std::size_t shownSheet_ = 0;
};

}  // namespace geocalc
