// The window on a real X server with a window manager, where the frame and
// the focus are the window manager's: run by with_window_manager.sh under
// xvfb-run with a 1024 x 768 screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include <filesystem>
#include <functional>

#include "app/error_box.h"
#include "app/file_dialog.h"
#include "app/geocalc_application.h"
#include "app/parcel_dialog_window.h"
#include "app/unit1.h"
#include "app/window_fixture.h"
#include "numtext/format_settings.h"
#include "output/results_file.h"
#include "points/lists_traverse.h"
#include "temp_folder.h"
#include "test_support.h"

namespace geocalc::app {
namespace {

// Waits for the window manager's frame around the window.
bool waitForFrame(QWidget& window) {
    return QTest::qWaitFor([&] { return window.frameGeometry().size() != window.size(); }, 5000);
}

TEST(WindowManagerTest, OuterSizeAndCentringIncludeTheFrame) {
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(waitForFrame(form)) << "no frame from the window manager";
    const QRect screen = form.screen()->geometry();
    const QRect designed(QPoint((screen.width() - 639) / 2, (screen.height() - 358) / 2),
                         QSize(639, 358));
    (void)QTest::qWaitFor([&] { return form.frameGeometry() == designed; },
                          3000);  // the fitting settles
    EXPECT_EQ(form.frameGeometry().size(), designed.size());
    EXPECT_EQ(form.frameGeometry().topLeft(), designed.topLeft());

    // The window manager hands the focus over: the first control has it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(QApplication::focusWidget(), form.Button1);
}

TEST(WindowManagerTest, TabFromTheLastListGoesBackToTheFirstButton) {
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.ListBox4->setFocus();
    QTest::keyClick(form.ListBox4, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.Button1);
    QTest::keyClick(form.Button1, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.DBGrid1);
}

// Presses a key where the focus is, as the keyboard does.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
}

// The results file of the sample's eight points as the core writes it.
std::string sampleResults(const std::string& table) {
    TableDataset dataset;
    dataset.setTableName(table);
    dataset.open();
    PointLists lists;
    for (int row = 0; row < 8; ++row) {
        dataset.moveTo(row);
        appendPoint(lists, [&dataset](int field) { return dataset.fieldText(field); });
    }
    runTraverse(lists);
    std::string bytes;
    forEachResultsLine(lists, [&bytes](std::string_view line) { bytes += line; });
    return bytes;
}

TEST(WindowManagerTest, TheWholeJobByKeyboardAlone) {
    TempFolder folder;
    std::filesystem::copy_file(std::string(GEOCALC_SOURCE_DIR) + "/samples/pts.dat",
                               folder.file("pts.dat"));
    std::vector<QString> boxes;
    setMessageBoxHook([&boxes](const QString&, const QString& text) { boxes.push_back(text); });
    FileDialog::setResponder([&folder](const FileDialog& dialog) {
        return QString::fromStdString(
            folder.file(dialog.kind() == FileDialog::Kind::Open ? "pts.dat" : "r.txt"));
    });
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_EQ(QApplication::focusWidget(), form.Button1);

    press(Qt::Key_Space);  // "Открыть таблицу"
    ASSERT_EQ(form.Table1.rowCount(), 8);
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form.DBGrid1);
    for (int row = 0; row < 8; ++row) {
        if (row > 0) press(Qt::Key_Down);
        press(Qt::Key_Return, Qt::ControlModifier);  // picks, as a double click does
    }
    EXPECT_EQ(form.pointLists().names.count(), 8);
    EXPECT_EQ(form.Table1.rowCount(), 8);  // nothing appended, nothing edited

    press(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);  // out of the grid, backwards
    EXPECT_EQ(QApplication::focusWidget(), form.Button1);
    press(Qt::Key_Tab);
    press(Qt::Key_Tab, Qt::ControlModifier);  // out of the grid, forwards
    EXPECT_EQ(QApplication::focusWidget(), form.ListBox1);
    for (QWidget* next : {static_cast<QWidget*>(form.Button3), static_cast<QWidget*>(form.Button4),
                          static_cast<QWidget*>(form.Button5)}) {
        press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    press(Qt::Key_Space);  // "Рассчет"
    EXPECT_EQ(form.pointLists().sides.count(), 8);
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.Button2);  // "Участок…"
    for (int i = 0; i < 4; ++i) press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.Button6);
    press(Qt::Key_Space);  // "Сохранить"
    EXPECT_EQ(readBytes(folder.file("r.txt")), sampleResults(folder.file("pts.dat")));
    EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
    FileDialog::setResponder({});
    setMessageBoxHook({});
}

// Runs `job` on the modal dialog of kind D once it shows and is active,
// from within the dialog's own event loop.
template <class D>
void whenShown(std::function<void(D&)> job) {
    QTimer::singleShot(0, [job] {
        D* shown = nullptr;
        const bool active = QTest::qWaitFor(
            [&] {
                shown = dynamic_cast<D*>(QApplication::activeModalWidget());
                return shown && shown->isActiveWindow();
            },
            5000);
        ASSERT_TRUE(active) << "no dialog";
        job(*shown);
    });
}

// The frame's outer size in millimetres on the first page of a PDF, from
// the page rendered a pixel a tenth of a millimetre.
QSizeF printedFrame(const std::string& pdf, const std::string& folder) {
    const std::string png = folder + "/page";
    const std::string render = "pdftoppm -r 254 -gray -singlefile -png '" + pdf + "' '" + png + "'";
    if (std::system(render.c_str()) != 0) return {};
    const QImage page(QString::fromStdString(png + ".png"));
    int left = page.width(), right = -1, top = page.height(), bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) >= 128) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    return {(right - left + 1) / 10.0, (bottom - top + 1) / 10.0};
}

// The parcel by keyboard: "Участок…" after "Рассчет", the options typed, each
// format saved through the save dialog, byte for byte what geocalc-cli
// writes with the same options (a real process), and the drawing printed
// to a PDF file through the print dialog: one A4 page, the catalogue and
// the area on it, the frame at its true size.
TEST(WindowManagerTest, TheParcelByKeyboardSavedAndPrinted) {
    TempFolder folder;
    std::filesystem::copy_file(std::string(GEOCALC_SOURCE_DIR) + "/samples/pts.dat",
                               folder.file("pts.dat"));
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.openNamed(QString::fromStdString(folder.file("pts.dat")));
    form.DBGrid1->setFocus();
    for (int row = 0; row < 8; ++row) {
        if (row > 0) press(Qt::Key_Down);
        press(Qt::Key_Return, Qt::ControlModifier);
    }
    EXPECT_TRUE(form.Button2->isEnabled());
    form.Button2->setFocus();

    const std::string options =
        " --title 'Участок 5' --title 'ул. Мира, 1' --surveyor 'Иванов И. И.' --mt 0.1"
        " --date 2026-12-10 '" +
        folder.file("pts.dat") + "' 1-8";
    const std::string pdf = folder.file("plan.pdf");
    QSizeF drawnFrame;
    std::string catalogueHeading, areaLine;
    whenShown<ParcelDialogWindow>([&](ParcelDialogWindow& dialog) {
        EXPECT_EQ(QApplication::focusWidget(), dialog.field(ParcelDialog::Option::Title));
        typeText(QApplication::focusWidget(), "Участок 5");
        press(Qt::Key_Return);
        typeText(QApplication::focusWidget(), "ул. Мира, 1");
        press(Qt::Key_Tab);
        typeText(QApplication::focusWidget(), "Иванов И. И.");
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        typeText(QApplication::focusWidget(), "0.1");
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        press(Qt::Key_A, Qt::ControlModifier);
        typeText(QApplication::focusWidget(), "2026-12-10");
        press(Qt::Key_Tab);  // past the paper and the scale, left as they are
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), dialog.saveButton());

        for (int filter = 0; filter < 5; ++filter) {
            const std::string suffix(ParcelDialog::kSaveSuffixes[std::size_t(filter)]);
            FileDialog::setResponder([&](FileDialog& shown) {
                shown.chooseFilter(filter);
                return QString::fromStdString(folder.file("plan." + suffix));
            });
            press(Qt::Key_Space);
            const std::string written = folder.file("cli." + suffix);
            const std::string command = "'" + std::string(GEOCALC_CLI) + "' parcel --format " +
                                        (suffix == "txt" ? "text" : suffix) + " -o '" + written +
                                        "'" + options;
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
            EXPECT_EQ(readBytes(folder.file("plan." + suffix)), readBytes(written)) << suffix;
        }
        FileDialog::setResponder({});

        const Sheet sheet = dialog.state().drawing().sheet(0);
        for (const SheetPart& part : sheet.parts) {
            if (part.id != "frame") continue;
            const auto& frame = std::get<SheetPolygon>(part.shapes.front());
            const PagePoint from = (*frame.corners)[0], to = (*frame.corners)[2];
            drawnFrame = {to.x - from.x + frame.outline, to.y - from.y + frame.outline};
        }
        const std::string text = readBytes(folder.file("cli.txt"));
        catalogueHeading = text.substr(0, text.find('\n'));
        const std::size_t area = text.find(dialog.state().areaLine());
        if (area != std::string::npos) areaLine = dialog.state().areaLine();

        whenShown<QPrintDialog>([&pdf](QPrintDialog& chooser) {
            auto* printers = chooser.findChild<QComboBox*>("printers");
            ASSERT_NE(printers, nullptr);
            printers->setCurrentIndex(printers->count() - 1);  // "Print to File (PDF)"
            auto* fileName = chooser.findChild<QLineEdit*>("filename");
            ASSERT_NE(fileName, nullptr);
            fileName->setText(QString::fromStdString(pdf));
            QTest::keyClick(&chooser, Qt::Key_Return);
        });
        press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), dialog.printButton());
        press(Qt::Key_Space);
        // The window manager hands the focus back once the print dialog is gone.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        press(Qt::Key_Escape);
    });
    press(Qt::Key_Space);  // "Участок…"
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the dialog stayed";

    const std::string info = folder.file("info.txt"), printed = folder.file("printed.txt");
    ASSERT_EQ(std::system(("pdfinfo '" + pdf + "' > '" + info + "'").c_str()), 0);
    const QString described = QString::fromStdString(readBytes(info));
    EXPECT_TRUE(described.contains(QRegularExpression("Pages: +1\n"))) << described.toStdString();
    EXPECT_TRUE(described.contains(QRegularExpression("Page size: +595 x 842 pts \\(A4\\)")))
        << described.toStdString();
    ASSERT_EQ(std::system(("pdftotext '" + pdf + "' '" + printed + "'").c_str()), 0);
    EXPECT_NE(readBytes(printed).find(catalogueHeading), std::string::npos) << catalogueHeading;
    ASSERT_FALSE(areaLine.empty());
    EXPECT_NE(readBytes(printed).find(areaLine), std::string::npos) << areaLine;
    const QSizeF frame = printedFrame(pdf, folder.path().string());
    EXPECT_NEAR(frame.width(), drawnFrame.width(), 0.5);
    EXPECT_NEAR(frame.height(), drawnFrame.height(), 0.5);
}

}  // namespace
}  // namespace geocalc::app

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::testing::InitGoogleTest(&argc, argv);
    geocalc::app::GeocalcApplication application(argc, argv);
    geocalc::setDecimalSeparator('.');
    return RUN_ALL_TESTS();
}
