// The import preview's behaviour, driven as a window drives it, with no
// window: the same on Linux and, cross-built, under Wine.
#include "form/import_preview.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/native_path.h"
#include "form/main_form.h"
#include "import/survey_table.h"
#include "temp_folder.h"
#include "test_support.h"

namespace geocalc {
namespace {

namespace fs = std::filesystem;
using R = ColumnRole;

// A headerless export that writes the easting first (PENZD).
const std::string kEastingFirst =
    "P1 2310456.78 6171234.56 12.3 fence\nP2 2310500.10 6171300.20 12.5 pole\n";

class ImportPreviewTest : public ::testing::Test {
protected:
    ImportPreview previewOf(const std::string& name, const std::string& text) {
        writeBytes(folder.file(name), text);
        auto read = previewPointFile(folder.file(name), {}, ImportPreview::kRowsShown);
        EXPECT_TRUE(read.has_value());
        return ImportPreview(folder.file(name), std::move(*read), memory);
    }
    std::vector<ColumnRole> roles(const ImportPreview& preview) {
        std::vector<ColumnRole> shown;
        for (std::size_t c = 0; c < preview.columnCount(); ++c) shown.push_back(preview.role(c));
        return shown;
    }

    TempFolder folder;
    ImportMemory memory{folder.file("settings/import-shapes.txt")};
};

// The roles found are shown; the user swaps X and Y, the file reads again
// at each change (refused while it has no X), and the next file of the same
// shape opens as this one was set, in this run and the next.
TEST_F(ImportPreviewTest, ColumnsSetByTheUserReadTheFileAndAreRemembered) {
    ImportPreview preview = previewOf("a.txt", kEastingFirst);
    EXPECT_EQ(roles(preview), (std::vector{R::Name, R::X, R::Y, R::Height, R::Code}));
    EXPECT_EQ(preview.rowCount(), 2u);
    EXPECT_EQ(preview.cell(0, 1), "2310456.78");
    EXPECT_EQ(preview.foundLine(), "Разделитель пробел · десятичный знак «.» · точек: 2");
    preview.setRole(1, R::Y);
    EXPECT_EQ(roles(preview), (std::vector{R::Name, R::Y, R::Other, R::Height, R::Code}));
    EXPECT_FALSE(preview.canOpen());
    EXPECT_EQ(preview.failure(), "Line 1: the X field is missing");
    preview.setRole(2, R::X);
    EXPECT_TRUE(preview.canOpen());
    const PointTextOptions options = preview.accept();
    ASSERT_TRUE(options.columns);
    EXPECT_EQ(*options.columns, (std::vector{R::Name, R::Y, R::X, R::Height, R::Code}));

    for (ImportMemory* remembering : {&memory, static_cast<ImportMemory*>(nullptr)}) {
        ImportMemory nextRun(folder.file("settings/import-shapes.txt"));
        ImportMemory& used = remembering ? *remembering : nextRun;
        writeBytes(folder.file("b.txt"), "Q1 1.5 2.5 3 c\n");
        ImportPreview next(folder.file("b.txt"),
                           *previewPointFile(folder.file("b.txt"), {}, ImportPreview::kRowsShown),
                           used);
        EXPECT_EQ(roles(next), (std::vector{R::Name, R::Y, R::X, R::Height, R::Code}));
        EXPECT_TRUE(next.canOpen());
    }
    // Another shape is read as it is found.
    EXPECT_EQ(roles(previewOf("c.txt", "A 1 2\n")), (std::vector{R::Name, R::X, R::Y}));
}

// A heading's rows are marked; GSI records' roles are their words'; a file
// whose letters do not tell its encoding reads once the user gives it.
TEST_F(ImportPreviewTest, HeadingsGsiAndEncodings) {
    const ImportPreview headed = previewOf("h.csv", "Name;East;North\nA;200;100\n");
    EXPECT_TRUE(headed.isHeadingRow(0));
    EXPECT_FALSE(headed.isHeadingRow(1));
    EXPECT_EQ(roles(headed), (std::vector{R::Name, R::Y, R::X}));

    const ImportPreview gsi =
        previewOf("g.gsi", "110001+00000001 81..10+00001000 82..10+00002000\n");
    EXPECT_TRUE(gsi.rolesFixed());
    EXPECT_EQ(gsi.cell(0, 1), "2.000");
    EXPECT_EQ(gsi.foundLine(), "Данные прибора (GSI) · точек: 1");

    ImportPreview ambiguous = previewOf("d.txt", "\xE1\xE0\xE7\xE0;1;2\n");
    EXPECT_FALSE(ambiguous.canOpen());
    ambiguous.setEncoding(TextEncoding::Cp866);
    EXPECT_TRUE(ambiguous.canOpen());
    EXPECT_EQ(ambiguous.cell(0, 0), "срчр");
    EXPECT_EQ(ambiguous.accept().encoding, TextEncoding::Cp866);
}

// Through the main window: a point file is shown first and made into its
// working copy only as the user accepts it, with what they set; a dBASE
// table opens without it.
TEST_F(ImportPreviewTest, TheWindowOpensAPointFileOnlyAsThePreviewAccepts) {
    writeBytes(folder.file("pts.txt"), kEastingFirst);
    MainForm form;
    int shown = 0;
    bool accept = false;
    form.setImportPreview(
        [&](ImportPreview& preview) {
            ++shown;
            preview.setRole(1, R::Y);
            preview.setRole(2, R::X);
            return accept;
        },
        folder.file("settings/import-shapes.txt"));
    form.openNamed(folder.file("pts.txt"));
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(form.Table1.active());
    EXPECT_FALSE(fs::exists(pathFromUtf8(folder.file("pts.dbf"))));
    accept = true;
    form.openNamed(folder.file("pts.txt"));
    ASSERT_TRUE(form.Table1.active());
    form.Table1.moveTo(0);
    EXPECT_EQ(form.Table1.fieldText(1), "6171234.56");
    EXPECT_EQ(form.Table1.fieldText(2), "2310456.78");
    form.Table1.close();
    fs::copy_file(pathFromUtf8(std::string(GEOCALC_SOURCE_DIR) + "/samples/pts.dat"),
                  pathFromUtf8(folder.file("s.dat")));
    form.openNamed(folder.file("s.dat"));
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(form.Table1.active());
}

}  // namespace
}  // namespace geocalc
