// The form's file dialogs as the system's common dialogs.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "form/file_dialog_settings.h"

namespace geocalc::win32 {

// GetOpenFileNameW or GetSaveFileNameW with the dialog's filters, default
// extension and file name, modal to `owner`: the chosen path (UTF-8). The
// settings learn the filter chosen.
std::optional<std::string> showFileDialog(HWND owner, FileDialogSettings& settings);

}  // namespace geocalc::win32
