/*
 * Shows the form's open or save settings in Qt's non-native file dialog, or hands them to a test
 * responder instead. filters() turns each stored filter into Qt's form. execute builds the dialog
 * from the settings, keeps the default suffix in step with the filter picked, and on acceptance
 * writes the chosen filter's index back into the settings. The responder is one static function
 * shared by every FileDialog, so a test's responder answers all dialogs until it is replaced.
 */
#include "app/file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTimer>
#include <QTreeView>

#include "app/ansi_text.h"

namespace geocalc::app {

namespace {

constexpr int kDialogWidth = 720;
constexpr int kDialogHeight = 440;

// Made on first use; while it is an empty function, execute shows the real dialog.
FileDialog::Responder& responder() {
    static FileDialog::Responder instance;
    return instance;
}

// The detail view's columns other than the name are sized to their titles
// and entries once the folder's entries are known (their default widths are
// set for English and a small font), and the dialog grows to show them.
void widenColumns(QFileDialog& dialog) {
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* files = dialog.findChild<QFileSystemModel*>();
    // Both are found by Qt's internal object name and type; if either is absent the columns keep
    // Qt's widths.
    if (!details || !files) return;
    auto fit = [details] {
        // Column 0, the name, is left as Qt sizes it.
        for (int column = 1; column < details->header()->count(); ++column)
            details->resizeColumnToContents(column);
    };
    QObject::connect(files, &QFileSystemModel::directoryLoaded, details, fit);
    // Also fits the columns once the dialog's event loop starts, not only when a folder finishes
    // loading.
    QTimer::singleShot(0, details, fit);
    // Never smaller than 720 by 440, larger if the size hint asks for more.
    dialog.resize(dialog.sizeHint().expandedTo(QSize(kDialogWidth, kDialogHeight)));
}

}  // namespace

// Qt's filters, ";;" between them and blanks between one's patterns; "*.*"
// means every file, as "*" does here.
QStringList FileDialog::filters() const {
    auto qtFilter = [](const std::string& ansi) {
        QString shown = fromAnsi(ansi);
        // Only semicolons after the last "(" become blanks: "Tables (*.dbf;*.DBF)" turns into
        // "Tables (*.dbf *.DBF)". With no "(", open is -1 and the loop does nothing.
        const qsizetype open = shown.lastIndexOf(QLatin1Char('('));
        for (qsizetype at = open + 1; open >= 0 && at < shown.size(); ++at) {
            if (shown[at] == QLatin1Char(';')) shown[at] = QLatin1Char(' ');
        }
        return shown.replace(QStringLiteral("(*.*)"), QStringLiteral("(*)"));
    };
    // The main filter first, then the others; positions in this list are what filterIndex and
    // filterSuffixes count.
    QStringList shown{qtFilter(settings_.filter)};
    for (const std::string& more : settings_.moreFilters) shown << qtFilter(more);
    return shown;
}

QString FileDialog::filter() const { return filters().join(QStringLiteral(";;")); }

void FileDialog::setResponder(Responder newResponder) { responder() = std::move(newResponder); }

std::optional<QString> FileDialog::execute(QWidget* parent) {
    std::optional<QString> chosen;
    if (responder()) {
        // The settings change only if the responder itself calls chooseFilter.
        chosen = responder()(*this);
    } else {
        QFileDialog dialog(parent);
        dialog.setAcceptMode(kind() == Kind::Open ? QFileDialog::AcceptOpen
                                                  : QFileDialog::AcceptSave);
        // A typed name of a file that does not exist is accepted.
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !settings_.confirmReplace);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        const QStringList shown = filters();
        dialog.setNameFilters(shown);
        dialog.setDefaultSuffix(defaultSuffix());
        const std::vector<std::string>& suffixes = settings_.filterSuffixes;
        // Suffixes line up with the filters by index; an index past their end, or -1 from an
        // unknown filter, keeps the current suffix.
        auto follow = [&dialog, &suffixes](qsizetype index) {
            if (index >= 0 && std::size_t(index) < suffixes.size())
                dialog.setDefaultSuffix(QString::fromStdString(suffixes[std::size_t(index)]));
        };
        // Index 0 is Qt's own starting filter, so only a later index that exists is selected.
        if (settings_.filterIndex > 0 && settings_.filterIndex < shown.size()) {
            dialog.selectNameFilter(shown[settings_.filterIndex]);
            follow(settings_.filterIndex);
        }
        QObject::connect(&dialog, &QFileDialog::filterSelected,
                         [&](const QString& picked) { follow(shown.indexOf(picked)); });
        if (!settings_.fileName.empty()) {
            const QFileInfo info(fileName());
            // A relative name only fills in the file name, in whatever folder the dialog opens.
            if (info.isAbsolute()) dialog.setDirectory(info.absolutePath());
            dialog.selectFile(info.fileName());
        }
        widenColumns(dialog);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            chosen = dialog.selectedFiles().first();
            // A selected filter not in the list gives -1, stored as 0.
            chooseFilter(int(std::max<qsizetype>(0, shown.indexOf(dialog.selectedNameFilter()))));
        }
    }
    return chosen;
}

}  // namespace geocalc::app
