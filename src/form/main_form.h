// The main window's behaviour, the same whatever draws it: `TForm1`'s state
// (the table, the point lists, the dialogs' settings, which commands are
// enabled) and its handlers. A window shows this state, passes on the user's
// commands and shows the dialogs it is asked for; failures leave the
// handlers as exceptions, for the window's error box.
#pragma once

#include <functional>

#include "form/file_dialog_settings.h"
#include "form/import_memory.h"
#include "form/import_preview.h"
#include "form/parcel_dialog.h"
#include "form/record_grid.h"
#include "points/point_lists.h"
#include "table/table_dataset.h"

namespace geocalc {

// Shows the parcel dialog modally, until the user closes it.
using ShowParcelDialog = std::function<void(ParcelDialog&)>;
// Shows the import preview modally: true when the user opens the file as it
// shows, false when they cancel.
using ShowImportPreview = std::function<bool(ImportPreview&)>;

class MainForm {
public:
    MainForm();

    TableDataset Table1;
    PointLists lists;  // ListBox1 .. ListBox4
    FileDialogSettings OpenDialog1;
    FileDialogSettings SaveDialog1;

    // "Рассчет" once a table has been opened; "Сохранить" once a calculation
    // has completed. Neither is disabled again.
    bool calculateEnabled() const { return calculateEnabled_; }
    bool saveEnabled() const { return saveEnabled_; }
    // "Участок…" while the point lists hold a figure: three points or more.
    bool parcelEnabled() const { return parcelEnabled_; }
    // Told whenever any of them changes.
    void setCommandsObserver(std::function<void()> observer) {
        commandsObserver_ = std::move(observer);
    }

    // A window that can show the import preview: a point file picked is
    // shown there first, and made into its working copy only as the user
    // accepts it; what the user sets is remembered in the file at
    // `memoryPath` (see ImportMemory). Without one, a point file opens as
    // it reads.
    void setImportPreview(ShowImportPreview show, std::string memoryPath);

    // "Открыть таблицу": the survey table picked in the open dialog is copied
    // to its working copy and opened; a point file after the import preview.
    void Button1Click(const ShowFileDialog& showDialog);
    // A table named on the command line or dropped on the window: opened as
    // "Открыть таблицу" opens the file picked in its dialog.
    void openNamed(const std::string& path);
    // What Ctrl+C in a list copies: the selected entry (nothing without
    // one), in the side lines' list all its lines, CR LF between them; side
    // lines that no longer belong to the points are refused, as by saving.
    std::string copiedFrom(const TextList& list) const;
    // A double click on the grid, or Ctrl+Enter there: the current record,
    // as the file holds it now, becomes the next point.
    void DBGrid1DblClick();
    // Closing the window: typed text is applied and a changed record posted,
    // as a move to another record would; a failure leaves as an exception,
    // and the window then stays open with the edit. An untouched record is
    // left as it is.
    void FormCloseQuery(RecordGrid& grid);
    void Button3Click();  // "Очистить"
    void Button4Click();  // "Удалить": the selected point
    void Button5Click();  // "Рассчет"
    // "Участок…": the parcel dialog for the points as they stand in the
    // lists, in their order; a figure it cannot make fails before it shows.
    void Button2Click(const ShowParcelDialog& showDialog);
    // "Сохранить": the results file, named in the save dialog, once the side
    // lines belong to the points as they stand.
    void Button6Click(const ShowFileDialog& showDialog);

private:
    void enable(bool& command);
    void openPicked(const std::string& picked);
    // After the point lists may have changed, also by a failed command.
    template <class Change>
    void changeLists(Change&& change);
    void showParcelCommand();

    bool calculateEnabled_ = false;
    bool saveEnabled_ = false;
    bool parcelEnabled_ = false;
    std::function<void()> commandsObserver_;
    ShowImportPreview showImportPreview_;
    ImportMemory imports_;
};

}  // namespace geocalc
