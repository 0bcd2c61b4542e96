#include <algorithm>

#include "core/open_marker.h"
#include "core/win32_file.h"
#include "output/file_ops.h"

namespace geocalc {

namespace {

// Closes the handle and leaves the error of what failed before.
void closeKeepingError(HANDLE file) {
    const DWORD error = GetLastError();
    CloseHandle(file);
    SetLastError(error);
}

}  // namespace

std::optional<FileStatus> FileOps::status(const std::string& path) {
    const HANDLE file = win32::openShared(path, 0, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const std::optional<FileKind> kind = win32::kindOf(file, info);
    closeKeepingError(file);
    if (!kind) return std::nullopt;
    FileStatus status;
    status.kind = *kind;
    if (*kind != FileKind::Other) {
        status.markedReadOnly = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
        status.links = info.nNumberOfLinks;
    }
    return status;
}

NativeFile FileOps::open(const std::string& path, OpenFor how, std::optional<std::uint32_t>) {
    const HANDLE file = win32::openShared(path, how == OpenFor::Read ? GENERIC_READ : GENERIC_WRITE,
                                          how == OpenFor::NewFile ? CREATE_NEW : OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE || how != OpenFor::Rewrite ||
        GetFileType(file) != FILE_TYPE_DISK)
        return file;
    if (!SetEndOfFile(file)) {  // at offset 0: cut to nothing
        closeKeepingError(file);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

std::int64_t FileOps::write(NativeFile file, const char* data, std::size_t size) {
    DWORD written = 0;
    if (!WriteFile(file, data, DWORD(std::min(size, win32::kMaxTransfer)), &written, nullptr))
        return -1;
    return written;
}

std::int64_t FileOps::read(NativeFile file, char* data, std::size_t size) {
    DWORD read = 0;
    if (!ReadFile(file, data, DWORD(std::min(size, win32::kMaxTransfer)), &read, nullptr))
        return -1;
    return read;
}

bool FileOps::lockForRewrite(NativeFile file) {
    OVERLAPPED position = win32::overlappedAt(kRewriteMarker);
    return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &position) != 0;
}

namespace {

bool endAt(HANDLE file, std::uint64_t size) {
    LARGE_INTEGER at{};
    at.QuadPart = LONGLONG(size);
    return SetFilePointerEx(file, at, nullptr, FILE_BEGIN) && SetEndOfFile(file);
}

bool moveTo(HANDLE file, LARGE_INTEGER at) {
    return SetFilePointerEx(file, at, nullptr, FILE_BEGIN) != 0;
}

}  // namespace

// The clusters are allocated, the size and the bytes stay as they are.
bool FileOps::reserve(NativeFile file, std::uint64_t size) {
    LARGE_INTEGER current{};
    if (!GetFileSizeEx(file, &current)) return false;
    if (std::uint64_t(current.QuadPart) >= size) return true;
    FILE_ALLOCATION_INFO allocation{};
    allocation.AllocationSize.QuadPart = LONGLONG(size);
    if (SetFileInformationByHandle(file, FileAllocationInfo, &allocation, sizeof allocation))
        return true;
    // A system or file system that cannot allocate ahead (Wine does not) is
    // rewritten without it: a full disk then fails the rewrite where it runs
    // out.
    const DWORD error = GetLastError();
    return error == ERROR_CALL_NOT_IMPLEMENTED || error == ERROR_NOT_SUPPORTED ||
           error == ERROR_INVALID_FUNCTION;
}

bool FileOps::cutAt(NativeFile file, std::uint64_t size) {
    LARGE_INTEGER here{}, zero{};
    if (!SetFilePointerEx(file, zero, &here, FILE_CURRENT)) return false;
    const bool cut = endAt(file, size);
    const DWORD error = GetLastError();
    moveTo(file, here);
    SetLastError(error);
    return cut;
}

bool FileOps::sync(NativeFile file) { return FlushFileBuffers(file) != 0; }

bool FileOps::close(NativeFile file) { return CloseHandle(file) != 0; }

bool FileOps::replace(const std::string& from, const std::string& to) {
    return MoveFileExW(wideFromUtf8(from).c_str(), wideFromUtf8(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool FileOps::remove(const std::string& path) {
    return DeleteFileW(wideFromUtf8(path).c_str()) != 0;
}

// Windows cannot tell a shared hold from an exclusive one without taking
// it; a copy replacing the table holds it only while it checks.
bool FileOps::heldOpenAsTable(NativeFile file) {
    OVERLAPPED position = win32::overlappedAt(kOpenMarker);
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                    &position)) {
        return GetLastError() == ERROR_LOCK_VIOLATION;
    }
    position = win32::overlappedAt(kOpenMarker);
    UnlockFileEx(file, 0, 1, 0, &position);
    return false;
}

}  // namespace geocalc
