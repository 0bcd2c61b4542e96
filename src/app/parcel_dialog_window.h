// The parcel dialog ("Участок") drawn with Qt: a view of the form's
// ParcelDialog. The sheet shown fitted to the dialog, the options with what
// each refuses beside it, the read-outs, and the buttons that save and
// print the documents.
#pragma once

#include <QDialog>
#include <array>

#include "app/file_dialog.h"
#include "form/parcel_dialog.h"

class QGridLayout;
class QLabel;
class QPushButton;

namespace geocalc::app {

// The sheet shown, fitted to the widget, on a grey ground.
class SheetView : public QWidget {
public:
    explicit SheetView(QWidget* parent = nullptr);
    void showSheet(Sheet sheet);
    const Sheet& sheet() const { return sheet_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Sheet sheet_;
};

class ParcelDialogWindow : public QDialog {
public:
    // Shows `dialog`, which outlives the window.
    explicit ParcelDialogWindow(ParcelDialog& dialog, QWidget* parent = nullptr);

    ParcelDialog& state() { return dialog_; }
    SheetView* sheetView() const { return view_; }
    QWidget* field(ParcelDialog::Option option) const { return fields_[std::size_t(option)]; }
    QLabel* refusalLabel(ParcelDialog::Option option) const {
        return refusals_[std::size_t(option)];
    }
    QPushButton* saveButton() const { return save_; }
    QPushButton* printButton() const { return print_; }

    void saveClick();
    void printClick();

private:
    void makeOptions(QGridLayout* grid);
    void optionEdited(ParcelDialog::Option option, const QString& text);
    void showState();

    ParcelDialog& dialog_;
    FileDialog saveDialog_{dialog_.SaveDialog};
    SheetView* view_;
    QLabel* sheetLabel_;
    QPushButton* previous_;
    QPushButton* next_;
    std::array<QWidget*, ParcelDialog::kOptions.size()> fields_{};
    std::array<QLabel*, ParcelDialog::kOptions.size()> refusals_{};
    QLabel* area_;
    QLabel* perimeter_;
    QLabel* orientation_;
    QLabel* crossing_;
    QPushButton* save_;
    QPushButton* print_;
    QPushButton* close_;
};

}  // namespace geocalc::app
