// What a working copy made of a point file records of its origin, so that a
// table that only shares its name is never taken for it, nor replaced.
#pragma once

#include <string>
#include <string_view>

namespace geocalc {

// Marks the header of a table made of the point file named `sourceName`
// (its file name, UTF-8): bytes 16-27, which dBASE keeps for its multi-user
// work and other programs leave as they find them, hold "geocalc", a
// version byte and a hash of the name.
void markOrigin(std::string& header, std::string_view sourceName);

// Whether the table at `tablePath` is marked as made of a point file named
// `sourceName`; false for any other table, and where it cannot be read.
bool isMadeOf(const std::string& tablePath, std::string_view sourceName);

}  // namespace geocalc
