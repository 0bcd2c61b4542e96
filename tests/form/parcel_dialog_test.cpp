// The parcel dialog's behaviour, driven as a window drives it, with no
// window: its options and what each refuses, its sheets, and the files it
// saves, byte for byte those of geocalc-cli.
#include "form/parcel_dialog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/error.h"
#include "core/native_path.h"
#include "form/main_form.h"
#include "listed_points.h"
#include "parcel/drawing/sheet_svg.h"
#include "temp_folder.h"
#include "test_support.h"

namespace geocalc {
namespace {

namespace fs = std::filesystem;
using Option = ParcelDialog::Option;

// A square of 40 m with millimetres, listed counter-clockwise.
PointLists square() {
    // The millimetres make rounding matter: at 2 decimals X runs 1000.00 to 1040.00 and Y 2000.00
    // to 2040.00, a 40.00 m square. At 0 decimals it becomes 1000 to 1040 and 2000 to 2040.
    return listedPoints({{"1", "1000.004", "2000.001"},
                         {"2", "1000.004", "2040.002"},
                         {"3", "1040.003", "2040.002"},
                         {"4", "1040.003", "2000.001"}});
}

// Returns an answer callback that checks it was asked the crossing question with its caption,
// counts each call in `asked` and answers `yes`. It captures `asked` by reference, so the counter
// must outlive the callback.
AskQuestion answering(bool yes, int& asked) {
    return [yes, &asked](std::string_view caption, std::string_view question) {
        EXPECT_EQ(caption, ParcelDialog::kCrossingCaption);
        EXPECT_EQ(question, ParcelDialog::kCrossingQuestion);
        ++asked;
        return yes;
    };
}

// A dialog opened with no options typed must already be ready to save, with its measures taken
// from the coordinates rounded to the default 2 decimals.
TEST(ParcelDialogTest, OpensOnTheListedPointsWithTheDefaults) {
    const ParcelDialog dialog(square());
    EXPECT_EQ(dialog.parcel().points.size(), 4u);
    EXPECT_EQ(dialog.text(Option::Decimals), "2");
    EXPECT_EQ(dialog.text(Option::Date).size(), 10u);  // today, YYYY-MM-DD
    EXPECT_EQ(dialog.text(Option::Date), dialog.handover().date);
    EXPECT_EQ(dialog.text(Option::Mt), "");
    EXPECT_TRUE(dialog.documentsReady());
    // 40.00 × 40.00 gives 1 600 m², which is 0.1600 ha.
    EXPECT_EQ(dialog.areaLine(), "Area: 1 600 m² (0.1600 ha)");
    EXPECT_EQ(dialog.perimeterLine(), "Perimeter: 160.00 m");
    EXPECT_EQ(dialog.orientationLine(), "Orientation: counter-clockwise");
    EXPECT_EQ(dialog.crossingWarning(), "");
    EXPECT_EQ(dialog.sheetCount(), 1u);
    EXPECT_EQ(dialog.sheetLabel(), "");
}

// Each option takes what the command line takes and refuses with its
// message; a refused text leaves the documents as they were, and saving
// waits until every refusal is mended.
TEST(ParcelDialogTest, OptionsTakeAndRefuseAsTheCommandLine) {
    // An empty refusal means the typed text is accepted.
    struct Case {
        Option option;
        std::string typed;
        std::string refusal;
    };
    const std::vector<Case> cases = {
        {Option::Decimals, "10", "--decimals takes a whole number from 0 to 9"},
        {Option::Decimals, "", "--decimals takes a whole number from 0 to 9"},
        {Option::Decimals, "3", ""},
        {Option::Mt, "0",
         "--mt takes the points' mean square error in metres, from 0.01 to 5 (0.1)"},
        {Option::Mt, "0,10", ""},
        {Option::Mt, "", ""},
        {Option::Date, "2026-02-30", "--date takes a day as YYYY-MM-DD (2026-12-10)"},
        {Option::Date, "2026-12-10", ""},
        {Option::Surveyor, "\xFF", "--surveyor takes one line of UTF-8 text"},
        {Option::Surveyor, "Иванов И. И.", ""},
        {Option::Crs, "МСК-23\xC3", "--crs takes one line of UTF-8 text"},
        {Option::Title, "Участок 1\n\xC3", "--title takes one line of UTF-8 text"},
        {Option::Title, "Участок 1\r\n\nг. Краснодар\n", ""},
        {Option::Paper, "a5", "--paper takes a4, a3 or auto"},
        {Option::Paper, "А3", ""},  // the Cyrillic letter
        {Option::Scale, "50",
         "At 1:50 the figure does not fit an A3 sheet: 1:200 is the largest scale it fits at"},
        {Option::Scale, "1:500", ""},
    };
    // One dialog serves every case, so each accepted value stays in place and later cases build on
    // it.
    ParcelDialog dialog(square());
    for (const Case& c : cases) {
        // The handover is copied before typing, so the comparisons below see the values from
        // before the text was set.
        const Handover before = dialog.handover();
        dialog.setText(c.option, c.typed);
        // The field keeps exactly what was typed, even when that text is refused.
        EXPECT_EQ(dialog.text(c.option), c.typed);
        EXPECT_EQ(dialog.refusal(c.option), c.refusal) << c.typed;
        if (!c.refusal.empty()) {
            EXPECT_FALSE(dialog.documentsReady()) << c.typed;
            EXPECT_EQ(dialog.handover().decimals, before.decimals);
            EXPECT_EQ(dialog.handover().date, before.date);
            EXPECT_EQ(dialog.handover().mt, before.mt);
        }
    }
    // The text typed last for Crs was refused and it is the only option left refused, so mending
    // it is what makes the documents ready.
    dialog.setText(Option::Crs, "МСК-23");
    ASSERT_TRUE(dialog.documentsReady());
    // The accepted "А3" and 1:500 give an A3 sheet of 297 × 420 mm.
    EXPECT_EQ(dialog.sheet().width * dialog.sheet().height, 297.0 * 420);
    EXPECT_EQ(dialog.handover().scale, 500);
    const Handover& taken = dialog.handover();
    EXPECT_EQ(taken.decimals, 3);
    // An empty Mt leaves no mean square error.
    EXPECT_FALSE(taken.mt.has_value());
    EXPECT_EQ(taken.date, "2026-12-10");
    EXPECT_EQ(taken.surveyor, "Иванов И. И.");
    EXPECT_EQ(taken.crs, "МСК-23");
    // The title is split at its line breaks, and the CR LF, blank line and final newline leave no
    // empty lines.
    EXPECT_EQ(taken.title, (std::vector<std::string>{"Участок 1", "г. Краснодар"}));
    dialog.setText(Option::Mt, "0,10");
    // Mt was cleared by the earlier "" case. Setting it again adds a ± bound to the area, and the
    // hectares are shown to more decimals.
    EXPECT_EQ(dialog.areaLine(), "Area: 1 600.0 ± 14.0 m² (0.16000 ha)");
}

// The catalogue's decimals decide the figure: the measures are those of
// the coordinates as printed, and decimals at which two points become one
// are refused with the message the command line gives.
TEST(ParcelDialogTest, DecimalsDecideTheFigure) {
    ParcelDialog dialog(square());
    // Zero decimals is accepted here: the coordinates print as whole numbers and the perimeter has
    // no decimals.
    dialog.setText(Option::Decimals, "0");
    EXPECT_EQ(dialog.refusal(Option::Decimals), "");
    EXPECT_EQ(dialog.parcel().points[0].x, "1000");
    EXPECT_EQ(dialog.perimeterLine(), "Perimeter: 160 m");

    // At 2 decimals the X values 0.001 and 0.014 become 0.00 and 0.01 and stay apart. At 1 decimal
    // both become 0.0 and the two points merge.
    ParcelDialog close(listedPoints(
        {{"a", "0.001", "0"}, {"\xD2\xEE\xF7\xEA\xE0 b", "0.014", "0"}, {"c", "5", "5"}}));
    close.setText(Option::Decimals, "2");
    EXPECT_EQ(close.refusal(Option::Decimals), "");
    close.setText(Option::Decimals, "1");
    EXPECT_EQ(close.refusal(Option::Decimals),
              "Points 1 (a) and 2 (Точка b) are one point once rounded to 1 decimal: the side "
              "between them has no direction");
    // A refused decimals text leaves the previous 2 in force, so the parcel keeps 0.014 printed as
    // "0.01".
    EXPECT_EQ(close.handover().decimals, 2);
    EXPECT_EQ(close.parcel().points[1].x, "0.01");
}

// For points the documents cannot use, the constructor itself throws Error with the command line's
// text.
TEST(ParcelDialogTest, PointsTheDocumentsCannotTakeFailWithTheCommandLinesMessages) {
    struct Case {
        PointLists lists;
        std::string message;
    };
    const std::vector<Case> cases = {
        {listedPoints({{"a", "0", "0"}, {"b", "1", "1"}}),
         "A parcel needs at least three points, got 2"},
        {listedPoints({{"a", "0", "0"}, {"b", "abc", "1"}, {"c", "2", "0"}}),
         "Point 2 (b), X: 'abc' is not a valid floating point value"},
    };
    for (const Case& c : cases) {
        try {
            const ParcelDialog dialog(c.lists);
            // This line is reached only when the constructor does not throw.
            ADD_FAILURE() << "opened: " << c.message;
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// A parcel of many points: its sheets one at a time, each the description
// the SVG is written from; the title block follows the options at once.
TEST(ParcelDialogTest, SheetsAreTheDrawingsOneAtATime) {
    // 300 points spaced every 2π/300 on a circle of radius 300 m. The assertion below shows this
    // needs at least two sheets.
    std::vector<std::array<std::string, 3>> points;
    for (int i = 0; i < 300; ++i) {
        const double angle = 2 * 3.141592653589793 * i / 300;
        points.push_back({"P" + std::to_string(i + 1),
                          std::to_string(6171000 + 300 * std::cos(angle)),
                          std::to_string(2310000 + 300 * std::sin(angle))});
    }
    ParcelDialog dialog(listedPoints(points));
    // With the date fixed, the sheets rebuilt by parcelSvg from the same handover match the shown
    // sheet.
    dialog.setText(Option::Date, "2026-12-10");
    ASSERT_GE(dialog.sheetCount(), 2u);
    EXPECT_FALSE(dialog.hasPreviousSheet());
    // Stepping back from the first sheet does nothing.
    dialog.previousSheet();
    EXPECT_EQ(dialog.shownSheet(), 0u);
    while (dialog.hasNextSheet()) dialog.nextSheet();
    EXPECT_EQ(dialog.shownSheet(), dialog.sheetCount() - 1);
    // Stepping on from the last sheet does nothing.
    dialog.nextSheet();
    EXPECT_EQ(dialog.shownSheet(), dialog.sheetCount() - 1);
    EXPECT_EQ(dialog.sheetLabel(), "Лист " + std::to_string(dialog.sheetCount()) + " из " +
                                       std::to_string(dialog.sheetCount()));
    // parcelSvg writes every sheet from the parcel and handover. The last of them must equal the
    // shown sheet passed through sheetSvg.
    const std::vector<std::string> svg = parcelSvg(dialog.parcel(), dialog.handover());
    ASSERT_EQ(svg.size(), dialog.sheetCount());
    EXPECT_EQ(sheetSvg(dialog.sheet()), svg.back());

    dialog.previousSheet();
    // Changing an option rebuilds the sheets, yet the shown index stays where it was and the new
    // title is drawn at once.
    dialog.setText(Option::Title, "Участок 17");
    EXPECT_EQ(dialog.shownSheet(), dialog.sheetCount() - 2);
    EXPECT_NE(sheetSvg(dialog.sheet()).find("Участок 17"), std::string::npos);
}

// Taken in order a, b, c, d, side a–b from (0,0) to (10,10) crosses side c–d from (0,10) to
// (10,0).
TEST(ParcelDialogTest, ACrossingBoundaryIsSavedOnlyWhenTheUserSaysSo) {
    TempFolder folder;
    ParcelDialog dialog(
        listedPoints({{"a", "0", "0"}, {"b", "10", "10"}, {"c", "0", "10"}, {"d", "10", "0"}}));
    EXPECT_NE(dialog.crossingWarning().find("cross or touch"), std::string::npos);
    int asked = 0, shown = 0;
    // Filter 3 is "txt" in the order svg, dxf, csv, txt, json checked below.
    const ShowFileDialog show = [&](FileDialogSettings& settings) {
        ++shown;
        settings.filterIndex = 3;  // the text
        return std::optional<std::string>(folder.file("parcel.txt"));
    };
    // The question comes before the file dialog. Answering no ends the save with no dialog shown
    // and no file written.
    dialog.saveClick(show, answering(false, asked));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(fs::exists(pathFromUtf8(folder.file("parcel.txt"))));
    dialog.saveClick(show, answering(true, asked));
    EXPECT_EQ(asked, 2);
    // When the user answers yes, the text file is written and carries the crossing warning.
    EXPECT_NE(readBytes(folder.file("parcel.txt")).find("cross or touch"), std::string::npos);
}

TEST(ParcelDialogTest, NothingIsSavedWhileAnOptionIsRefusedOrWhenTheDialogIsCancelled) {
    TempFolder folder;
    ParcelDialog dialog(square());
    int shown = 0, asked = 0;
    // "x" is refused for Mt, so the save stops before any file dialog is shown.
    dialog.setText(Option::Mt, "x");
    dialog.saveClick(
        [&](FileDialogSettings&) {
            ++shown;
            return std::optional<std::string>(folder.file("plan.svg"));
        },
        answering(true, asked));
    EXPECT_EQ(shown, 0);
    // Clearing Mt mends the refusal, so the next save gets as far as the file dialog.
    dialog.setText(Option::Mt, "");
    dialog.saveClick(
        [&](FileDialogSettings& settings) {
            ++shown;
            EXPECT_EQ(settings.filterIndex, 0);  // the drawing first
            EXPECT_EQ(settings.filterSuffixes,
                      (std::vector<std::string>{"svg", "dxf", "csv", "txt", "json"}));
            // An empty optional stands for a cancelled dialog. Nothing is written, so the
            // temporary folder stays empty.
            return std::optional<std::string>();
        },
        answering(true, asked));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(asked, 0);  // the boundary does not cross itself
    // folder.file("") names the folder itself.
    EXPECT_TRUE(fs::is_empty(pathFromUtf8(folder.file(""))));
}

#ifndef _WIN32
// The sample's eight points picked in the window and saved in each format:
// each file byte for byte what geocalc-cli writes for the same records and
// options, a failed save naming the file.
TEST(ParcelDialogTest, SavedFilesAreTheCommandLines) {
    TempFolder folder;
    fs::copy_file(pathFromUtf8(std::string(GEOCALC_SOURCE_DIR) + "/samples/pts.dat"),
                  pathFromUtf8(folder.file("pts.dat")));
    MainForm form;
    form.openNamed(folder.file("pts.dat"));
    // Each double click adds the current row's record to form.lists, picking the sample's first
    // eight records in order.
    for (int row = 0; row < 8; ++row) {
        form.Table1.moveTo(row);
        form.DBGrid1DblClick();
    }
    ParcelDialog dialog(form.lists);
    // The two title lines correspond to the two --title arguments of the command below.
    dialog.setText(Option::Title, "Участок 5\nул. Мира, 1");
    dialog.setText(Option::Surveyor, "Иванов И. И.");
    dialog.setText(Option::Mt, "0.1");
    dialog.setText(Option::Date, "2026-12-10");
    // The options are single-quoted for the shell, and "1-8" names the same eight records the form
    // picked.
    const std::string options =
        " --title 'Участок 5' --title 'ул. Мира, 1' --surveyor 'Иванов И. И.' --mt 0.1"
        " --date 2026-12-10 '" +
        folder.file("pts.dat") + "' 1-8";
    int asked = 0;
    // Filter index i saves in the format of kSaveSuffixes[i], so every format is compared in turn.
    for (int filter = 0; filter < 5; ++filter) {
        const std::string suffix(ParcelDialog::kSaveSuffixes[std::size_t(filter)]);
        const std::string saved = folder.file("dialog." + suffix);
        dialog.saveClick(
            [&](FileDialogSettings& settings) {
                settings.filterIndex = filter;
                return std::optional<std::string>(saved);
            },
            answering(true, asked));
        const std::string written = folder.file("cli." + suffix);
        // The command line calls the "txt" format "text"; every other suffix doubles as its format
        // name.
        const std::string command = "'" + std::string(GEOCALC_CLI) + "' parcel --format " +
                                    (suffix == "txt" ? "text" : suffix) + " -o '" + written + "'" +
                                    options;
        // std::system runs the command through the shell, and a nonzero status means the tool
        // failed.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        EXPECT_EQ(readBytes(saved), readBytes(written)) << suffix;
        // Choosing a filter also sets the save dialog's default suffix to that format.
        EXPECT_EQ(dialog.SaveDialog.defaultSuffix, suffix);
    }
    // The sample's boundary does not cross itself, so the question was never asked.
    EXPECT_EQ(asked, 0);
    try {
        // A path into a missing folder makes saveClick throw Error naming the file.
        dialog.saveClick(
            [&](FileDialogSettings&) {
                return std::optional<std::string>(folder.file("no/such/plan.svg"));
            },
            answering(true, asked));
        ADD_FAILURE() << "saved into a folder that does not exist";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot write '" + folder.file("no/such/plan.svg") +
                                             "': the folder does not exist");
    }
}
#endif

}  // namespace
}  // namespace geocalc
