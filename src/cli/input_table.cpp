#include "cli/input_table.h"

#include <filesystem>

#include "charset/code_page.h"
#include "cli/cli_io.h"
#include "core/error.h"
#include "core/native_path.h"
#include "import/survey_table.h"
#include "output/temporary_files.h"

namespace geocalc::cli {

namespace {

// A name in the system's temporary folder that no other run takes; tables
// that runs killed before they could remove them are removed meanwhile.
std::string temporaryTablePath() {
    return temporaryFileName(utf8FromPath(std::filesystem::temp_directory_path()), "geocalc-",
                             ".dbf");
}

}  // namespace

InputTable::InputTable(const std::string& path, const PointTextOptions& text) {
    std::string opened = path;
    if (const auto points = readPointFile(path, text)) {
        converted_ = std::make_unique<TemporaryFileClaim>(temporaryTablePath());
        try {
            writeNamedFile(converted_->path(),
                           [&](ReplacingFile& file) { writeWorkingTable(*points, path, file); });
        } catch (const Error& e) {
            // The points were read; what failed is the table they are kept
            // in meanwhile, and the message says where that is.
            throw Error("Cannot keep the points of '" + ansiFromUtf8(path) +
                        "' in the temporary folder: " + e.what());
        }
        opened = converted_->path();
    }
    table_.setReadOnly(true);
    table_.setTableName(opened);
    try {
        table_.open();
    } catch (...) {
        removeConverted();
        throw;
    }
}

InputTable::~InputTable() {
    table_.close();
    removeConverted();
}

void InputTable::removeConverted() {
    std::error_code ignored;  // a temporary file left behind harms nothing
    if (converted_) std::filesystem::remove(pathFromUtf8(converted_->path()), ignored);
    converted_.reset();
}

}  // namespace geocalc::cli
