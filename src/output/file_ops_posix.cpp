#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "core/open_marker.h"
#include "output/file_ops.h"

namespace geocalc {

namespace {

constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask

// A write lock of the one byte at `at`.
struct flock writeLockOf(std::uint64_t at) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = off_t(at);
    lock.l_len = 1;
    return lock;
}

}  // namespace

std::optional<FileStatus> FileOps::status(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    FileStatus status;
    status.kind = kindOf(info.st_mode);
    status.markedReadOnly = isMarkedReadOnly(info.st_mode);
    status.links = info.st_nlink;
    status.permissions = info.st_mode & 07777;
    return status;
}

NativeFile FileOps::open(const std::string& path, OpenFor how,
                         std::optional<std::uint32_t> permissions) {
    if (how == OpenFor::NewFile) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (fd >= 0 && permissions) ::fchmod(fd, mode_t(*permissions));
        return fd;
    }
    if (how == OpenFor::Existing) return ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (how == OpenFor::Read) return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::int64_t FileOps::write(NativeFile file, const char* data, std::size_t size) {
    return ::write(file, data, size);
}

std::int64_t FileOps::read(NativeFile file, char* data, std::size_t size) {
    return ::read(file, data, size);
}

bool FileOps::lockForRewrite(NativeFile file) {
    struct flock hold = writeLockOf(kRewriteMarker);
    while (::fcntl(file, F_OFD_SETLKW, &hold) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

bool FileOps::reserve(NativeFile file, std::uint64_t size) {
    // The blocks are allocated, the size and the bytes stay as they are.
    for (;;) {
        if (::fallocate(file, FALLOC_FL_KEEP_SIZE, 0, off_t(size)) == 0) return true;
        if (errno == EINTR) continue;
        // A file system that cannot allocate ahead is rewritten without it:
        // a full disk then fails the rewrite where it runs out.
        return errno == EOPNOTSUPP;
    }
}

bool FileOps::cutAt(NativeFile file, std::uint64_t size) {
    return ::ftruncate(file, off_t(size)) == 0;
}

bool FileOps::sync(NativeFile file) { return ::fsync(file) == 0; }

bool FileOps::close(NativeFile file) { return ::close(file) == 0; }

bool FileOps::replace(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool FileOps::remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

// A table's programs hold the marker shared; the exclusive hold of a copy
// that replaces the file is no table open.
bool FileOps::heldOpenAsTable(NativeFile file) {
    struct flock probe = writeLockOf(kOpenMarker);
    return ::fcntl(file, F_OFD_GETLK, &probe) == 0 && probe.l_type == F_RDLCK;
}

}  // namespace geocalc
