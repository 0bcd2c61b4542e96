/*
 * Refuses an output path that names any of the inputs, whether the two texts are equal or
 * isSameFile finds them to be one file.
 */
#include "cli/output_over_input.h"

#include "charset/code_page.h"
#include "core/error.h"
#include "output/same_file.h"

namespace geocalc::cli {

void refuseOutputOverInput(const std::string& output, const std::vector<std::string>& inputs) {
    for (const std::string& input : inputs) {
        if (output == input || isSameFile(output, input))
            throw Error("'" + ansiFromUtf8(output) + "' is this command's input");
    }
}

}  // namespace geocalc::cli
