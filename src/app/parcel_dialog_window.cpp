/*
 * Builds the Qt window over a ParcelDialog: the fitted sheet with its paging buttons on the left,
 * and on the right the option fields with their refusals, the read-outs and the save, print and
 * close buttons. Each user action goes to the ParcelDialog first, and showState then reads
 * everything back from it, so the window keeps no state of its own beyond its widgets. Saving and
 * printing hand the ParcelDialog callbacks that run the file dialog and ask the user through a
 * confirmation box.
 */
#include "app/parcel_dialog_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QVBoxLayout>

#include "app/ansi_text.h"
#include "app/error_box.h"
#include "app/sheet_painter.h"

namespace geocalc::app {

namespace {

// Half of this is the view's minimum size, 210 by 300 px.
constexpr int kViewWidth = 420, kViewHeight = 600;  // px the sheet is first shown in
constexpr int kFieldWidth = 260;                    // px, an option's field
constexpr int kTitleLines = 3;                      // the title's field shows as many
constexpr int kWidth = 1000, kHeight = 680;  // px the dialog opens at, where the screen has room

// Turns the ParcelDialog's UTF-8 caption and question into QStrings for the confirmation box; save
// and print both pass it so the ParcelDialog can ask before handing documents over.
AskQuestion asker() {
    return [](std::string_view caption, std::string_view question) {
        return askConfirmation(fromUtf8(caption), fromUtf8(question));
    };
}

}  // namespace

SheetView::SheetView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(kViewWidth / 2, kViewHeight / 2);
}

void SheetView::showSheet(Sheet sheet) {
    sheet_ = std::move(sheet);
    update();
}

// Scales by the smaller of the two ratios so the whole sheet fits, then centres it: a 420 by 600
// px view and a 210 by 297 mm sheet give fit = min(2, 2.02) = 2, a 420 by 594 px sheet with 3 px
// of grey above and below.
void SheetView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    // A sheet without a size shows only the grey ground, and no ratio divides by zero.
    if (sheet_.width <= 0 || sheet_.height <= 0) return;
    const double fit = std::min(width() / sheet_.width, height() / sheet_.height);
    painter.translate((width() - sheet_.width * fit) / 2, (height() - sheet_.height * fit) / 2);
    paintSheet(painter, sheet_, fit);
}

ParcelDialogWindow::ParcelDialogWindow(ParcelDialog& dialog, QWidget* parent)
    : QDialog(parent), dialog_(dialog) {
    setWindowTitle(fromUtf8(ParcelDialog::kCaption));
    setSizeGripEnabled(true);

    view_ = new SheetView(this);
    // Only the first size; the stretch factor of 1 in the left layout lets the view grow with the
    // dialog.
    view_->resize(kViewWidth, kViewHeight);
    previous_ = new QPushButton(fromUtf8(ParcelDialog::kPreviousSheetCaption), this);
    next_ = new QPushButton(fromUtf8(ParcelDialog::kNextSheetCaption), this);
    sheetLabel_ = new QLabel(this);
    auto* pages = new QHBoxLayout;
    pages->addWidget(previous_);
    pages->addWidget(sheetLabel_, 1, Qt::AlignCenter);
    pages->addWidget(next_);
    auto* left = new QVBoxLayout;
    left->addWidget(view_, 1);
    left->addLayout(pages);

    auto* grid = new QGridLayout;
    makeOptions(grid);
    area_ = new QLabel(this);
    perimeter_ = new QLabel(this);
    orientation_ = new QLabel(this);
    crossing_ = new QLabel(this);
    crossing_->setStyleSheet(QStringLiteral("color: red"));
    crossing_->setWordWrap(true);
    save_ = new QPushButton(fromUtf8(ParcelDialog::kSaveCaption), this);
    print_ = new QPushButton(fromUtf8(ParcelDialog::kPrintCaption), this);
    close_ = new QPushButton(fromUtf8(ParcelDialog::kCloseCaption), this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {save_, print_, close_}) {
        // So that Enter in a field presses none of these buttons.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    auto* right = new QVBoxLayout;
    right->addLayout(grid);
    for (QLabel* readOut : {area_, perimeter_, orientation_, crossing_}) right->addWidget(readOut);
    right->addStretch(1);
    right->addLayout(buttons);

    auto* whole = new QHBoxLayout(this);
    whole->addLayout(left, 1);
    whole->addLayout(right);

    connect(previous_, &QPushButton::clicked, this, [this] {
        dialog_.previousSheet();
        showState();
    });
    connect(next_, &QPushButton::clicked, this, [this] {
        dialog_.nextSheet();
        showState();
    });
    connect(save_, &QPushButton::clicked, this, &ParcelDialogWindow::saveClick);
    connect(print_, &QPushButton::clicked, this, &ParcelDialogWindow::printClick);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);  // as Esc does
    // Opens at 1000 by 680 px unless the parent's screen, or the dialog's own when there is no
    // parent, has less room available, in which case it shrinks to that room.
    QSize size(kWidth, kHeight);
    if (const QScreen* shown = parent ? parent->screen() : screen())
        size = size.boundedTo(shown->availableSize());
    resize(size);
    // Fills the refusals, read-outs and sheet from the dialog's current state before anything is
    // shown; fields_ has been filled by makeOptions by now.
    showState();
    fields_.front()->setFocus();
}

// The options in their tab order, a label, the field and what it refuses in
// a row each.
void ParcelDialogWindow::makeOptions(QGridLayout* grid) {
    // The previous field, so each new field follows it in the tab order.
    QWidget* before = nullptr;
    for (std::size_t k = 0; k < ParcelDialog::kOptions.size(); ++k) {
        const ParcelDialog::OptionField& option = ParcelDialog::kOptions[k];
        const QString text = fromUtf8(dialog_.text(option.option));
        QWidget* field;
        if (option.multiLine) {
            auto* edit = new QPlainTextEdit(text, this);
            edit->setTabChangesFocus(true);  // Enter starts a new line, Tab goes on
            const QMargins frame = edit->contentsMargins();
            // Tall enough for three lines plus the document's margin above and below and the
            // frame: for instance, a line spacing of 16, a document margin of 4 and a 1 px frame
            // give 48 + 8 + 2 = 58 px.
            edit->setFixedHeight(edit->fontMetrics().lineSpacing() * kTitleLines +
                                 int(2 * edit->document()->documentMargin()) + frame.top() +
                                 frame.bottom());
            // textChanged, unlike textEdited, also fires when the text is set from code; it is
            // connected after the field is filled, so the initial text is not sent back.
            connect(edit, &QPlainTextEdit::textChanged, this,
                    [this, edit, option] { optionEdited(option.option, edit->toPlainText()); });
            field = edit;
        } else {
            auto* edit = new QLineEdit(text, this);
            connect(edit, &QLineEdit::textEdited, this,
                    [this, option](const QString& typed) { optionEdited(option.option, typed); });
            field = edit;
        }
        field->setMinimumWidth(kFieldWidth);
        auto* label = new QLabel(fromUtf8(option.label), this);
        label->setBuddy(field);
        auto* refusal = new QLabel(this);
        refusal->setStyleSheet(QStringLiteral("color: red"));
        refusal->setWordWrap(true);
        // Each option takes two grid rows, its label and field on row 2k and its refusal under the
        // field on row 2k + 1: the fourth option (k = 3) uses rows 6 and 7.
        const int row = int(2 * k);
        grid->addWidget(label, row, 0, Qt::AlignTop);
        grid->addWidget(field, row, 1);
        grid->addWidget(refusal, row + 1, 1);
        if (before) setTabOrder(before, field);
        before = field;
        // Filled in kOptions order, while the header's field() and refusalLabel() look them up by
        // the option's value.
        fields_[k] = field;
        refusals_[k] = refusal;
    }
}

// Every keystroke reaches the dialog as UTF-8 and the whole window is refreshed, so a refusal
// appears or clears while typing.
void ParcelDialogWindow::optionEdited(ParcelDialog::Option option, const QString& text) {
    dialog_.setText(option, text.toStdString());
    showState();
}

void ParcelDialogWindow::showState() {
    for (std::size_t k = 0; k < refusals_.size(); ++k) {
        const std::string& refusal = dialog_.refusal(ParcelDialog::kOptions[k].option);
        refusals_[k]->setText(fromUtf8(refusal));
        // A hidden refusal takes no room in the grid.
        refusals_[k]->setVisible(!refusal.empty());
    }
    area_->setText(fromUtf8(dialog_.areaLine()));
    perimeter_->setText(fromUtf8(dialog_.perimeterLine()));
    orientation_->setText(fromUtf8(dialog_.orientationLine()));
    crossing_->setText(fromUtf8(dialog_.crossingWarning()));
    crossing_->setVisible(!dialog_.crossingWarning().empty());
    sheetLabel_->setText(fromUtf8(dialog_.sheetLabel()));
    previous_->setEnabled(dialog_.hasPreviousSheet());
    next_->setEnabled(dialog_.hasNextSheet());
    // Save and Print stay disabled until the dialog reports its documents ready.
    save_->setEnabled(dialog_.documentsReady());
    print_->setEnabled(dialog_.documentsReady());
    view_->showSheet(dialog_.sheet());
}

void ParcelDialogWindow::saveClick() {
    dialog_.saveClick(
        [this](FileDialogSettings&) -> std::optional<std::string> {
            const std::optional<QString> chosen = saveDialog_.execute(this);
            if (!chosen) return std::nullopt;
            return chosen->toStdString();
        },
        asker());
}

void ParcelDialogWindow::printClick() {
    // Checks readiness again because printClick is public and can be called while the button is
    // disabled; mayHandOver may ask the user and can stop the print.
    if (!dialog_.documentsReady() || !dialog_.mayHandOver(asker())) return;
    QPrinter printer(QPrinter::HighResolution);
    // The first sheet's paper is set before the print dialog, so the dialog opens on it; a
    // cancelled dialog prints nothing.
    preparePrinter(printer, dialog_.drawing());
    QPrintDialog chooser(&printer, this);
    if (chooser.exec() != QDialog::Accepted) return;
    printDrawing(printer, dialog_.drawing());
}

}  // namespace geocalc::app
