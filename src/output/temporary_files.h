// The temporary files geocalc makes while it writes: named after the run
// that made them, so that a later run can tell a leftover of a run that no
// longer exists, and removed when a signal ends the run.
#pragma once

#include <string>
#include <string_view>

namespace geocalc {

// A name for a new temporary file in `folder`: `prefix`, this process's id,
// "-", eight random letters and digits, `suffix`
// (".geocalc-4242-k3j9x0qa.tmp"). Before the first name in a folder, the
// files named so by runs that no longer exist are removed (see
// removeLeftoverTemporaries).
std::string temporaryFileName(const std::string& folder, std::string_view prefix,
                              std::string_view suffix);

// Removes the files in `folder` named as temporaryFileName names them with
// `prefix` and `suffix` whose process no longer runs; any other file,
// and one whose process runs, is left. Nothing fails: a folder that cannot
// be read, or a file that cannot be removed, is left as it is.
void removeLeftoverTemporaries(const std::string& folder, std::string_view prefix,
                               std::string_view suffix);

// While it lives, the file at `path` is removed should SIGINT, SIGTERM or
// SIGHUP end the run (on Windows: Ctrl+C, the console closed, the session
// ended). Installs the handlers at the first claim.
class TemporaryFileClaim {
public:
    explicit TemporaryFileClaim(std::string path);
    ~TemporaryFileClaim();
    TemporaryFileClaim(const TemporaryFileClaim&) = delete;
    TemporaryFileClaim& operator=(const TemporaryFileClaim&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
    int slot_;  // -1 when every slot was taken: a later run removes the file
};

// This process's id, and whether the process of an id still runs (one that
// cannot be asked counts as running).
unsigned long currentProcessId();
bool processRuns(unsigned long id);

namespace detail {
// One definition for each system.
void installTemporaryFileHandlers();            // they call removeClaimedFiles
void removeFileNow(const char* path) noexcept;  // callable in a signal handler
void removeClaimedFiles() noexcept;
}  // namespace detail

}  // namespace geocalc
