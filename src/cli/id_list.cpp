/*
 * Reads IDs, one a line, from a named file or from standard input, appending them to the caller's
 * vector. A named file is opened as a descriptor in IdFile, which closes it on every exit. It is
 * read through FdInputBuffer, so a read error arrives as StreamFailure and becomes an Error naming
 * the file. Both sources then go through appendLines.
 */
#include "cli/id_list.h"

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>

#include "charset/code_page.h"
#include "cli/fd_streambuf.h"
#include "cli/line_reader.h"
#include "core/error.h"
#include "core/native_path.h"

namespace geocalc::cli {

namespace {

void appendLines(std::streambuf& in, std::vector<std::string>& ids, std::size_t mostIds) {
    // LineReader's own maximum, not the block size, decides what is too long.
    LineReader lines(in, 64 * 1024);
    std::size_t number = 0, count = 0;
    for (std::string_view line; lines.next(line);) {
        ++number;
        if (lines.tooLong())
            throw Error("Line " + std::to_string(number) + " of the ID file is too long");
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        // Blank lines are not counted, so the limit applies to IDs only.
        if (++count > mostIds) {
            throw Error("The ID file holds more than " + std::to_string(mostIds) +
                        " IDs, more than a table has records");
        }
        ids.emplace_back(line);
    }
}

// The file's descriptor, read as standard input is, so that a failed read
// is an error and not an end.
class IdFile {
public:
    explicit IdFile(const std::string& path) {
#ifdef _WIN32
        fd_ = _wopen(pathFromUtf8(path).c_str(), _O_RDONLY | _O_BINARY);
#else
        // O_CLOEXEC keeps the descriptor out of child processes.
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
#endif
        if (fd_ < 0) throw Error("Cannot read the ID file '" + ansiFromUtf8(path) + "'");
    }
    ~IdFile() {
#ifdef _WIN32
        _close(fd_);
#else
        ::close(fd_);
#endif
    }
    // Not copyable, so the descriptor is closed exactly once.
    IdFile(const IdFile&) = delete;
    IdFile& operator=(const IdFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

}  // namespace

void appendIdsFrom(const std::string& path, std::istream& standardInput,
                   std::vector<std::string>& ids, std::size_t mostIds) {
    // Standard input is read through its own buffer and left open.
    if (path == "-") return appendLines(*standardInput.rdbuf(), ids, mostIds);
    const IdFile file(path);
    FdInputBuffer in(file.fd(), path);
    try {
        appendLines(in, ids, mostIds);
    } catch (const StreamFailure& failure) {
        throw Error("Cannot read the ID file '" + ansiFromUtf8(path) +
                    "': " + std::strerror(failure.error));
    }
}

}  // namespace geocalc::cli
