/*
 * Builds the Windows settings folder from the wide APPDATA variable, converted to UTF-8.
 */
#include <windows.h>

#include <string>

#include "core/native_path.h"
#include "core/settings_folder.h"

namespace geocalc {

std::string settingsFolder() {
    const wchar_t* appData = _wgetenv(L"APPDATA");
    // An unset or empty APPDATA gives no folder.
    if (!appData || !*appData) return {};
    return utf8FromPath(std::filesystem::path(appData) / L"geocalc");
}

}  // namespace geocalc
