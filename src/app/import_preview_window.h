// The import preview ("Импорт точек") drawn with Qt: a view of the form's
// ImportPreview. The file's first rows in a grid under a box with each
// column's role, what was found, why the file cannot be read so, the
// encoding, and "Открыть" (Enter) and "Отмена" (Esc).
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "form/import_preview.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace geocalc::app {

class ImportPreviewWindow : public QDialog {
public:
    // Shows `preview`, which outlives the window.
    explicit ImportPreviewWindow(ImportPreview& preview, QWidget* parent = nullptr);

    // Modal until the user answers: true to open the file as shown.
    bool ask();
    // Tests answer in the user's place: the responder gets the window,
    // not shown, and answers for it.
    using Responder = std::function<bool(ImportPreviewWindow&)>;
    static void setResponder(Responder responder);

    QTableWidget* grid() const { return grid_; }
    QComboBox* roleBox(std::size_t column) const { return roles_.at(column); }
    QComboBox* encodingBox() const { return encoding_; }
    QLabel* failureLabel() const { return failure_; }
    QPushButton* openButton() const { return open_; }

private:
    void showState();

    ImportPreview& preview_;
    QTableWidget* grid_;  // row 0: the role boxes; then the file's rows
    std::vector<QComboBox*> roles_;
    QComboBox* encoding_;
    QLabel* found_;
    QLabel* failure_;
    QPushButton* open_;
    QPushButton* cancel_;
    bool showing_ = false;  // the boxes are being set, not changed by the user
};

}  // namespace geocalc::app
