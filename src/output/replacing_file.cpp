#include "output/replacing_file.h"

#include <filesystem>
#include <utility>

#include "charset/code_page.h"
#include "core/error.h"
#include "core/native_path.h"
#include "core/system_error.h"
#include "output/io_error.h"

namespace geocalc {

namespace {

constexpr int kNameAttempts = 100;
constexpr std::string_view kTemporaryPrefix = ".geocalc-", kTemporarySuffix = ".tmp";

// A symbolic link is written at its target, not turned into a file; a
// target that does not exist yet is created, as opening the link would.
std::string followLinks(const std::string& name) {
    namespace fs = std::filesystem;
    constexpr int kMaxLinks = 40;
    fs::path path = pathFromUtf8(name);
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(path, error)) break;
        const fs::path target = fs::read_symlink(path, error);
        if (error) break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return utf8FromPath(path);
}

std::string folderOf(const std::string& path) {
    return utf8FromPath(pathFromUtf8(path).parent_path());
}

std::string temporaryFolder() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    return error ? std::string() : utf8FromPath(folder);
}

[[noreturn]] void throwLastFileError() { throwFileError(lastSystemError()); }

}  // namespace

ReplacingFile::ReplacingFile(std::string destination, FileOps& ops)
    : destination_(followLinks(destination)), ops_(ops) {
    const std::optional<FileStatus> status = ops_.status(destination_);
    if (!status) {
        if (!isMissingFile(lastSystemError())) throwLastFileError();
        if (!openTemporary(folderOf(destination_), std::nullopt)) throwLastFileError();
    } else if (status->kind == FileKind::Folder) {
        throwAccessDenied();
    } else if (status->kind != FileKind::Regular) {
        way_ = Way::AsItGoes;
        file_ = ops_.open(destination_, OpenFor::Rewrite);  // a FIFO without a reader fails at once
        if (file_ == kNoNativeFile) throwLastFileError();
    } else {
        // The destination itself must be writable, as if it were written in place.
        if (status->markedReadOnly) throwAccessDenied();
        const NativeFile probe = ops_.open(destination_, OpenFor::Existing);
        if (probe == kNoNativeFile) throwLastFileError();
        const bool openTable = ops_.heldOpenAsTable(probe);
        ops_.close(probe);
        // Replacing a table that a program has open would destroy the data
        // that program shows and writes.
        if (openTable)
            throw Error("Cannot write '" + ansiFromUtf8(destination) +
                        "': it is open in another program");
        // A file with other names keeps them only when written in place, and
        // a folder that takes no new file leaves no other way.
        if (status->links > 1) {
            stageInPlace();
        } else if (!openTemporary(folderOf(destination_), status->permissions)) {
            if (!isAccessRefused(lastSystemError())) throwLastFileError();
            stageInPlace();
        }
    }
    buffer_.reserve(kBufferSize);
}

bool ReplacingFile::openTemporary(const std::string& folder,
                                  std::optional<std::uint32_t> permissions) {
    // A short name of its own, so that any destination name that can be
    // created can also be written this way.
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        auto claim = std::make_unique<TemporaryFileClaim>(
            temporaryFileName(folder, kTemporaryPrefix, kTemporarySuffix));
        file_ = ops_.open(claim->path(), OpenFor::NewFile, permissions);
        if (file_ != kNoNativeFile) {
            temporary_ = std::move(claim);
            return true;
        }
        if (!isAlreadyExisting(lastSystemError())) return false;
    }
    return false;
}

// The new content is made whole before the destination changes: in a file
// beside it, else in the temporary folder, else in memory.
void ReplacingFile::stageInPlace() {
    way_ = Way::InPlace;
    if (openTemporary(folderOf(destination_), std::nullopt)) return;
    if (const std::string folder = temporaryFolder(); !folder.empty())
        openTemporary(folder, std::nullopt);
}

ReplacingFile::~ReplacingFile() {
    if (!finished_) discard();
}

void ReplacingFile::write(std::string_view data) {
    size_ += data.size();
    if (way_ == Way::InPlace && !temporary_) {
        buffer_ += data;
        return;
    }
    // A large piece goes as it is: copying it into the buffer first would
    // cost more than the call it saves.
    constexpr std::size_t kLargePiece = kBufferSize / 4;
    if (buffer_.size() + data.size() > kBufferSize || data.size() >= kLargePiece) flush();
    if (data.size() >= kLargePiece) {
        if (!writeAll(file_, data)) failWith(lastSystemError());
    } else {
        buffer_ += data;
    }
}

void ReplacingFile::flush() {
    if (way_ == Way::InPlace && !temporary_) return;  // the memory holds it
    if (!writeAll(file_, buffer_)) failWith(lastSystemError());
    buffer_.clear();
}

bool ReplacingFile::writeAll(NativeFile file, std::string_view data) {
    for (std::size_t done = 0; done < data.size();) {
        const std::int64_t written = ops_.write(file, data.data() + done, data.size() - done);
        if (written < 0) {
            if (isInterrupted(lastSystemError())) continue;
            return false;
        }
        done += std::size_t(written);
    }
    return true;
}

void ReplacingFile::failWith(int error) {
    discard();
    throwFileError(error);
}

void ReplacingFile::finishWriting() {
    if (written_) return;
    flush();
    if (way_ == Way::Replace && !ops_.sync(file_)) failWith(lastSystemError());
    if (file_ != kNoNativeFile) {
        const NativeFile file = std::exchange(file_, kNoNativeFile);
        if (!ops_.close(file)) failWith(lastSystemError());
    }
    written_ = true;
}

void ReplacingFile::commit() {
    finishWriting();
    if (way_ == Way::InPlace) {
        rewriteInPlace();
    } else if (temporary_ && !ops_.replace(temporary_->path(), destination_)) {
        failWith(lastSystemError());
    }
    temporary_.reset();
    finished_ = true;
}

// Room for the new content is secured first, so that a full disk fails
// before any byte of the old changes; a second writer waits for the lock.
void ReplacingFile::rewriteInPlace() {
    const NativeFile target = ops_.open(destination_, OpenFor::Existing);
    if (target == kNoNativeFile) failWith(lastSystemError());
    const bool done = ops_.lockForRewrite(target) && ops_.reserve(target, size_) &&
                      copyStagedInto(target) && ops_.cutAt(target, size_) && ops_.sync(target);
    const int error = lastSystemError();
    const bool closed = ops_.close(target);
    if (!done) failWith(error);
    if (!closed) failWith(lastSystemError());
    discard();  // the staged content
}

bool ReplacingFile::copyStagedInto(NativeFile target) {
    if (!temporary_) return writeAll(target, buffer_);
    const NativeFile staged = ops_.open(temporary_->path(), OpenFor::Read);
    if (staged == kNoNativeFile) return false;
    std::string block(kBufferSize, '\0');
    bool copied = false;
    for (;;) {
        const std::int64_t n = ops_.read(staged, block.data(), block.size());
        if (n < 0 && isInterrupted(lastSystemError())) continue;
        if (n <= 0 || !writeAll(target, std::string_view(block.data(), std::size_t(n)))) {
            copied = n == 0;
            break;
        }
    }
    const int error = lastSystemError();
    ops_.close(staged);
    setLastSystemError(error);
    return copied;
}

void ReplacingFile::discard() noexcept {
    if (file_ != kNoNativeFile) ops_.close(file_);
    file_ = kNoNativeFile;
    if (temporary_) ops_.remove(temporary_->path());
    temporary_.reset();
    finished_ = true;
}

}  // namespace geocalc
