// Where geocalc keeps what it remembers for the user between runs.
#pragma once

#include <string>

namespace geocalc {

// The user's own folder for geocalc's settings (UTF-8), not made here:
// $XDG_CONFIG_HOME/geocalc, else ~/.config/geocalc; on Windows
// %APPDATA%\geocalc. Empty where the environment names none.
std::string settingsFolder();

}  // namespace geocalc
