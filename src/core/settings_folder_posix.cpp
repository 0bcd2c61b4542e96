/*
 * Finds the POSIX settings folder from the environment, trying XDG_CONFIG_HOME before HOME.
 */
#include <cstdlib>

#include "core/settings_folder.h"

namespace geocalc {

std::string settingsFolder() {
    // A value that does not start with '/' is passed over.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        return std::string(config) + "/geocalc";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::string(home) + "/.config/geocalc";
    return {};
}

}  // namespace geocalc
