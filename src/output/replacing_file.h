// Writing a file so that it either appears whole or not at all.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "output/file_ops.h"
#include "output/temporary_files.h"

namespace geocalc {

// Writes into a temporary file beside the destination and renames it over the
// destination only on commit(), after the data is flushed and synced (on
// Windows the rename itself is written through to the disk). Until
// then, and when anything fails, the destination is left as it was and the
// temporary file is removed (also when SIGINT, SIGTERM or SIGHUP end the run;
// one a kill leaves is removed by a later run, see temporary_files.h). The
// replaced file keeps its permissions. A symbolic link is written at its
// target (created when missing).
//
// Where no file can replace the destination, it is rewritten in place: a file
// with more than one name (replacing it would part it from its other names)
// and a writable file in a folder that takes no new files. The new content
// is made whole first (in a temporary file beside it, else in the temporary
// folder, else in memory); on commit, room for it is secured in the
// destination before any of its bytes changes, and the destination is
// rewritten under a lock a second writer waits for. A failure until then
// leaves the old content as it was.
//
// A destination that is no regular file (/dev/null, /dev/full, a FIFO, which
// must have a reader already, NUL on Windows) is written as it goes.
//
// A file that this or another program holds open as a table is never
// replaced: "Cannot write 'pts.dbf': it is open in another program".
//
// Failures carry the file error messages: a missing folder "Invalid filename",
// a read-only destination (no write permission bit, whoever runs the program)
// or a folder that cannot be written "File access denied", a full disk
// "I/O error 112", and so on.
class ReplacingFile {
public:
    static constexpr std::size_t kBufferSize = 64 * 1024;

    ReplacingFile(std::string destination, FileOps& ops = FileOps::system());
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    void write(std::string_view data);
    // The content whole, on the disk where it is to be, but not yet in the
    // destination's place: what can fail in writing has failed by now.
    // commit() does it where it was not called.
    void finishWriting();
    void commit();

private:
    enum class Way { Replace, InPlace, AsItGoes };

    void flush();
    // False, the system's error left, where a write fails.
    bool writeAll(NativeFile file, std::string_view data);
    [[noreturn]] void failWith(int error);
    void discard() noexcept;
    // False when the folder takes no temporary file.
    bool openTemporary(const std::string& folder, std::optional<std::uint32_t> permissions);
    void stageInPlace();
    void rewriteInPlace();
    bool copyStagedInto(NativeFile target);

    std::string destination_;
    FileOps& ops_;
    Way way_ = Way::Replace;
    std::unique_ptr<TemporaryFileClaim> temporary_;  // none when writing the destination or memory
    NativeFile file_ = kNoNativeFile;
    bool finished_ = false;
    bool written_ = false;    // finishWriting() done
    std::uint64_t size_ = 0;  // the bytes written so far
    std::string buffer_;      // what is not written yet; the whole content when staged in memory
};

}  // namespace geocalc
