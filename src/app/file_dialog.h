// `OpenDialog1` and `SaveDialog1` shown with Qt's file dialog: a view of the
// form's dialog settings. Tests answer them without showing them.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "form/file_dialog_settings.h"

class QWidget;

namespace geocalc::app {

class FileDialog {
public:
    using Kind = FileDialogSettings::Kind;

    explicit FileDialog(FileDialogSettings& settings) : settings_(settings) {}

    // Shows the dialog modally; the chosen full path, or nothing when
    // cancelled. The settings learn the filter chosen.
    std::optional<QString> execute(QWidget* parent);

    Kind kind() const { return settings_.kind; }
    QString filter() const;
    // The filters one by one, as Qt shows them.
    QStringList filters() const;
    QString defaultSuffix() const { return QString::fromStdString(settings_.defaultSuffix); }
    QString fileName() const { return QString::fromStdString(settings_.fileName); }

    int filterIndex() const { return settings_.filterIndex; }
    // The filter the user chose, as the dialog ends.
    void chooseFilter(int index) { settings_.filterIndex = index; }

    // Tests: answers every dialog instead of showing it (and may choose a
    // filter).
    using Responder = std::function<std::optional<QString>(FileDialog&)>;
    static void setResponder(Responder responder);

private:
    FileDialogSettings& settings_;
};

}  // namespace geocalc::app
