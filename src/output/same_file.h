// Whether two names name one file.
#pragma once

#include <string>

namespace geocalc {

// Whether the paths (UTF-8) name the same file, through symbolic and hard
// links; false where either names nothing.
bool isSameFile(const std::string& a, const std::string& b);

}  // namespace geocalc
