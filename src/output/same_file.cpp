/*
 * Compares two paths by the file each resolves to; any filesystem error, such as a missing path,
 * yields false.
 */
#include "output/same_file.h"

#include <filesystem>
#include <system_error>

#include "core/native_path.h"

namespace geocalc {

bool isSameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(pathFromUtf8(a), pathFromUtf8(b), error);
}

}  // namespace geocalc
