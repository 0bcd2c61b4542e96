// The table a command reads: a dBASE table as it is, or a point text file
// through the table its points make, kept in a temporary file while the
// command runs.
#pragma once

#include <memory>
#include <string>

#include "import/point_source.h"
#include "output/temporary_files.h"
#include "table/table_dataset.h"

namespace geocalc::cli {

class InputTable {
public:
    // Opens the file read-only, with no working copy beside it; a point
    // file as `text` says.
    InputTable(const std::string& path, const PointTextOptions& text);
    ~InputTable();
    InputTable(const InputTable&) = delete;
    InputTable& operator=(const InputTable&) = delete;

    TableDataset& table() { return table_; }

private:
    void removeConverted();

    std::unique_ptr<TemporaryFileClaim> converted_;  // the temporary table; none for a dBASE table
    TableDataset table_;
};

}  // namespace geocalc::cli
