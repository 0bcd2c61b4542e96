// Files that belong together, as a drawing's sheets do.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "output/file_ops.h"
#include "output/replacing_file.h"

namespace geocalc {

// Writes the files at `paths` (UTF-8), file k by `write(k, file)`, side by
// side. Each is written whole before any is put in place: a failure in
// writing (a full disk, a folder that takes nothing) leaves every one of
// them as it was, and names the file and why, as writeNamedFile does.
void writeFileSet(const std::vector<std::string>& paths,
                  const std::function<void(std::size_t, ReplacingFile&)>& write,
                  FileOps& ops = FileOps::system());

}  // namespace geocalc
