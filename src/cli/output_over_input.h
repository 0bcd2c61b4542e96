// A command never writes over a file it reads.
#pragma once

#include <string>
#include <vector>

namespace geocalc::cli {

// Fails with "'pts.csv' is this command's input" where `output` names one of
// the `inputs` (UTF-8 paths), through links too.
void refuseOutputOverInput(const std::string& output, const std::vector<std::string>& inputs);

}  // namespace geocalc::cli
