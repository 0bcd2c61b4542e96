#include "cli/input_table.h"

#include <filesystem>
#include <random>

#include "charset/code_page.h"
#include "cli/cli_io.h"
#include "core/error.h"
#include "core/native_path.h"
#include "import/survey_table.h"

namespace geocalc::cli {

namespace {

// A name in the system's temporary folder that no other run takes.
std::string temporaryTablePath() {
    std::random_device random;
    const std::string name =
        "geocalc-" + std::to_string(random()) + std::to_string(random()) + ".dbf";
    return utf8FromPath(std::filesystem::temp_directory_path() / name);
}

}  // namespace

InputTable::InputTable(const std::string& path, const PointTextOptions& text) {
    std::string opened = path;
    if (const auto points = readPointFile(path, text)) {
        converted_ = temporaryTablePath();
        try {
            writeNamedFile(converted_,
                           [&](ReplacingFile& file) { writeWorkingTable(*points, path, file); });
        } catch (const Error& e) {
            // The points were read; what failed is the table they are kept
            // in meanwhile, and the message says where that is.
            throw Error("Cannot keep the points of '" + ansiFromUtf8(path) +
                        "' in the temporary folder: " + e.what());
        }
        opened = converted_;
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
    if (!converted_.empty()) std::filesystem::remove(pathFromUtf8(converted_), ignored);
}

}  // namespace geocalc::cli
