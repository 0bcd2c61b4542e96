/*
 * Keeps a map from file shape to the point-text options chosen for it, loaded from a text file
 * when constructed and rewritten whole on each remember. Each line holds the shape, the column
 * roles and the encoding name, separated by tabs. Lines that fail to parse are dropped on load, so
 * they are gone after the next write. An Error while writing leaves the map updated and the file
 * as it was.
 */
#include "form/import_memory.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/error.h"
#include "core/native_path.h"
#include "core/settings_folder.h"
#include "output/replacing_file.h"

namespace geocalc {

namespace {

// A line: the shape, a tab, the roles ("name,y,x"; empty for none), a tab,
// the encoding's name (empty for none).
std::string lineOf(const std::string& shape, const PointTextOptions& options) {
    std::string line = shape + '\t';
    if (options.columns) {
        for (std::size_t k = 0; k < options.columns->size(); ++k)
            line.append(k == 0 ? "" : ",").append(columnRoleName((*options.columns)[k]));
    }
    line += '\t';
    if (options.encoding) line.append(encodingName(*options.encoding));
    return line + '\n';
}

std::optional<std::pair<std::string, PointTextOptions>> parsed(const std::string& line) {
    const std::size_t first = line.find('\t');
    // Both tabs are required; a line with fewer is skipped, and any text after the second tab is
    // the encoding name.
    const std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
    if (second == std::string::npos) return std::nullopt;
    PointTextOptions options;
    try {
        const std::string roles = line.substr(first + 1, second - first - 1);
        if (!roles.empty()) options.columns = columnRolesOf(roles);
    } catch (const Error&) {
        return std::nullopt;  // a line no version wrote
    }
    const std::string encoding = line.substr(second + 1);
    if (!encoding.empty()) {
        // An unknown encoding name rejects the whole line rather than reading it without an
        // encoding.
        options.encoding = encodingNamed(encoding);
        if (!options.encoding) return std::nullopt;
    }
    return std::pair{line.substr(0, first), options};
}

}  // namespace

std::string ImportMemory::defaultPath() {
    const std::string folder = settingsFolder();
    return folder.empty() ? std::string() : folder + "/import-shapes.txt";
}

ImportMemory::ImportMemory(std::string path) : path_(std::move(path)) {
    if (path_.empty()) return;
    std::ifstream file(pathFromUtf8(path_), std::ios::binary);
    for (std::string line; std::getline(file, line);) {
        // A later line for the same shape overrides an earlier one.
        if (auto shape = parsed(line)) shapes_[shape->first] = shape->second;
    }
}

std::optional<PointTextOptions> ImportMemory::recall(const std::string& shape) const {
    const auto found = shapes_.find(shape);
    if (found == shapes_.end()) return std::nullopt;
    return found->second;
}

void ImportMemory::remember(const std::string& shape, const PointTextOptions& options) {
    shapes_[shape] = options;
    if (path_.empty()) return;
    try {
        std::error_code ignored;
        // Errors from making the folder are ignored here; the write is attempted anyway.
        std::filesystem::create_directories(pathFromUtf8(path_).parent_path(), ignored);
        ReplacingFile file(path_);
        // Every remembered shape is written, in the map's sorted order, so the file mirrors
        // shapes_ and not just this call.
        for (const auto& [known, remembered] : shapes_) file.write(lineOf(known, remembered));
        file.commit();
    } catch (const Error&) {
        // Remembered for this run; the next one asks again.
    }
}

}  // namespace geocalc
