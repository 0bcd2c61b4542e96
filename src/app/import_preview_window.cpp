/*
 * A modal window over an ImportPreview: a grid whose first row holds one role box per column above
 * the preview's cells, an encoding choice, a found line, a failure message, and Open and Cancel
 * buttons. Each choice the user makes goes to the preview, and showState then rebuilds the whole
 * view from the preview. showing_ stops the box signals raised by that rebuild from reaching the
 * preview again. ask() shows the window modally or, in tests, returns the static responder's
 * answer instead.
 */
#include "app/import_preview_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/ansi_text.h"

namespace geocalc::app {

namespace {

constexpr int kWidth = 860, kHeight = 460;

ImportPreviewWindow::Responder& responder() {
    static ImportPreviewWindow::Responder answering;
    return answering;
}

}  // namespace

void ImportPreviewWindow::setResponder(Responder answering) { responder() = std::move(answering); }

ImportPreviewWindow::ImportPreviewWindow(ImportPreview& preview, QWidget* parent)
    : QDialog(parent), preview_(preview) {
    setWindowTitle(fromUtf8(ImportPreview::kCaption));
    setSizeGripEnabled(true);
    grid_ = new QTableWidget(this);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->setVisible(false);
    grid_->setColumnCount(int(preview_.columnCount()));
    // One extra row: row 0 holds the role boxes, so preview row r is grid row r + 1.
    grid_->setRowCount(int(preview_.rowCount()) + 1);
    for (std::size_t c = 0; c < preview_.columnCount(); ++c) {
        auto* box = new QComboBox(grid_);
        // The boxes list the roles in kRoles order, so a box's index is an index into kRoles.
        for (const ImportPreview::RoleChoice& choice : ImportPreview::kRoles)
            box->addItem(fromUtf8(choice.caption));
        connect(box, &QComboBox::currentIndexChanged, this, [this, c](int index) {
            // index is -1 when a box has no current item; showing_ is set while showState moves
            // the boxes itself.
            if (showing_ || index < 0) return;
            preview_.setRole(c, ImportPreview::kRoles[std::size_t(index)].role);
            showState();
        });
        grid_->setCellWidget(0, int(c), box);
        roles_.push_back(box);
    }
    found_ = new QLabel(this);
    failure_ = new QLabel(this);
    failure_->setStyleSheet(QStringLiteral("color: red"));
    failure_->setWordWrap(true);
    encoding_ = new QComboBox(this);
    // Listed in kEncodings order, so the box's index selects from kEncodings.
    for (const TextEncoding encoding : ImportPreview::kEncodings)
        encoding_->addItem(fromUtf8(encodingName(encoding)));
    connect(encoding_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (showing_ || index < 0) return;
        preview_.setEncoding(ImportPreview::kEncodings[std::size_t(index)]);
        showState();
    });
    open_ = new QPushButton(fromUtf8(ImportPreview::kOpenCaption), this);
    open_->setDefault(true);
    cancel_ = new QPushButton(fromUtf8(ImportPreview::kCancelCaption), this);
    // Not auto-default, so Enter presses Open.
    cancel_->setAutoDefault(false);
    connect(open_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* bottom = new QHBoxLayout;
    auto* encodingLabel = new QLabel(fromUtf8(ImportPreview::kEncodingLabel), this);
    encodingLabel->setBuddy(encoding_);
    bottom->addWidget(encodingLabel);
    bottom->addWidget(encoding_);
    bottom->addStretch(1);
    bottom->addWidget(open_);
    bottom->addWidget(cancel_);
    auto* whole = new QVBoxLayout(this);
    whole->addWidget(grid_, 1);
    whole->addWidget(found_);
    whole->addWidget(failure_);
    whole->addLayout(bottom);
    QSize size(kWidth, kHeight);
    // Shrinks to the available size of the parent's screen, or the window's own when there is no
    // parent.
    if (const QScreen* shown = parent ? parent->screen() : screen())
        size = size.boundedTo(shown->availableSize());
    resize(size);
    // The grid and texts are filled before the first show, with the focus on Open.
    showState();
    open_->setFocus();
}

bool ImportPreviewWindow::ask() {
    // Tests get the built window and answer for it; the dialog is never shown then.
    if (responder()) return responder()(*this);
    return exec() == QDialog::Accepted;
}

void ImportPreviewWindow::showState() {
    showing_ = true;
    // Each box moves to the kRoles entry matching the preview's role; with no match it keeps its
    // index.
    for (std::size_t c = 0; c < roles_.size(); ++c) {
        const ColumnRole role = preview_.role(c);
        for (std::size_t k = 0; k < ImportPreview::kRoles.size(); ++k) {
            if (ImportPreview::kRoles[k].role == role) roles_[c]->setCurrentIndex(int(k));
        }
        // While the preview fixes the roles, the boxes are shown but cannot be changed.
        roles_[c]->setEnabled(!preview_.rolesFixed());
    }
    for (std::size_t k = 0; k < ImportPreview::kEncodings.size(); ++k) {
        if (ImportPreview::kEncodings[k] == preview_.encoding()) encoding_->setCurrentIndex(int(k));
    }
    showing_ = false;
    // Reset each time so the grid follows the preview's current row count plus the role row;
    // setItem replaces the old items.
    grid_->setRowCount(int(preview_.rowCount()) + 1);
    for (std::size_t r = 0; r < preview_.rowCount(); ++r) {
        for (std::size_t c = 0; c < preview_.columnCount(); ++c) {
            auto* item = new QTableWidgetItem(fromUtf8(preview_.cell(r, c)));
            // Heading rows are shown in italic and the placeholder colour, set apart from the
            // records.
            if (preview_.isHeadingRow(r)) {
                QFont font = item->font();
                font.setItalic(true);
                item->setFont(font);
                item->setForeground(palette().placeholderText());
            }
            grid_->setItem(int(r) + 1, int(c), item);
        }
    }
    found_->setText(fromUtf8(preview_.foundLine()));
    failure_->setText(fromUtf8(preview_.failure()));
    // Open is enabled only while the preview says it can open.
    open_->setEnabled(preview_.canOpen());
}

}  // namespace geocalc::app
