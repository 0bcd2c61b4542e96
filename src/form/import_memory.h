// What the import preview remembers between runs: for each shape of point
// file the user opened after setting its columns or its encoding, what was
// set. A shape is the separator, the number of columns and the heading's
// words (none for a file without one), so that the next export of the same
// instrument or program opens as the last one did.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "import/point_source.h"

namespace geocalc {

class ImportMemory {
public:
    // Kept in the UTF-8 text file at `path`, a shape a line; read now. An
    // empty path, or a file that cannot be read, remembers for this run
    // only.
    explicit ImportMemory(std::string path = {});
    // The file in the user's settings folder (see settingsFolder), or ""
    // where there is none.
    static std::string defaultPath();

    std::optional<PointTextOptions> recall(const std::string& shape) const;
    // Remembers, and writes the file whole; a file that cannot be written
    // costs only the memory of the next run.
    void remember(const std::string& shape, const PointTextOptions& options);

private:
    std::string path_;
    std::map<std::string, PointTextOptions> shapes_;
};

}  // namespace geocalc
