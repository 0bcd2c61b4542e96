// A file the user named, written whole or not at all (see ReplacingFile),
// whose failure says which file and why.
#pragma once

#include <functional>
#include <string>

#include "output/replacing_file.h"

namespace geocalc {

// Writes the file at `path` (UTF-8). A failure names the file and why:
// "Cannot write '/no/such/x.svg': the folder does not exist".
void writeNamedFile(const std::string& path, const std::function<void(ReplacingFile&)>& write);

// Does `work` on the file at `path`; a failure names the file and why, as
// writeNamedFile's do.
void namingTheFile(const std::string& path, const std::function<void()>& work);

}  // namespace geocalc
