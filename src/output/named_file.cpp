/*
 * Wraps work on a file so that any Error it raises comes out as "Cannot write '<path>': <reason>",
 * with the classic file error texts reworded as reasons. writeNamedFile runs a ReplacingFile
 * inside this wrapper and commits it only after write returns.
 */
#include "output/named_file.h"

#include "charset/code_page.h"
#include "core/error.h"

namespace geocalc {

namespace {

// The file errors' classic texts said as the reason they give.
std::string reasonOf(const std::string& fileError) {
    if (fileError == "Invalid filename") return "the folder does not exist";
    if (fileError == "File access denied") return "access is denied";
    if (fileError == "Disk full" || fileError == "I/O error 112") return "the disk is full";
    if (fileError == "I/O error 1921") return "too many levels of symbolic links";
    return fileError;
}

}  // namespace

void namingTheFile(const std::string& path, const std::function<void()>& work) {
    const std::string named = "Cannot write '" + ansiFromUtf8(path) + "'";
    try {
        work();
    } catch (const Error& e) {
        const std::string message = e.what();
        // A nested call, or ReplacingFile's own open-table message, already starts with this
        // prefix and is rethrown unchanged rather than named twice.
        if (message.starts_with(named)) throw;  // it names the file already
        throw Error(named + ": " + reasonOf(message));
    }
}

void writeNamedFile(const std::string& path, const std::function<void(ReplacingFile&)>& write) {
    namingTheFile(path, [&] {
        ReplacingFile file(path);
        write(file);
        file.commit();
    });
}

}  // namespace geocalc
