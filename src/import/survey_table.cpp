#include "import/survey_table.h"

#include <ctime>
#include <functional>
#include <memory>

#include "charset/code_page.h"
#include "core/error.h"
#include "core/local_date.h"
#include "core/native_path.h"
#include "core/system_error.h"
#include "import/point_source.h"
#include "import/point_table.h"
#include "import/working_copy_origin.h"
#include "output/file_ops.h"
#include "output/io_error.h"
#include "output/replacing_file.h"
#include "output/same_file.h"
#include "table/dbf_layout.h"
#include "table/file_handle.h"
#include "table/file_lock.h"

namespace geocalc {

namespace {

// Small enough that a chunk read stays in a core's own cache while its
// lines are taken apart.
constexpr std::size_t kCopyChunk = 1 << 18;

// The file's bytes, a chunk at a time.
void readChunks(const FileHandle& source, const std::function<bool(std::string_view)>& take) {
    std::string chunk(kCopyChunk, '\0');
    for (std::uint64_t offset = 0;;) {
        const std::int64_t n = source.readAt(chunk.data(), chunk.size(), offset);
        if (n < 0) throwFileError(lastSystemError());
        if (n == 0) break;
        if (!take(std::string_view(chunk.data(), std::size_t(n)))) break;
        offset += std::uint64_t(n);
    }
}

bool isDbaseTable(const FileHandle& source) {
    char first[kFileHeaderSize];
    const std::int64_t n = source.readAt(first, sizeof first, 0);
    return n == std::int64_t(sizeof first) &&
           looksLikeDbfHeader(std::string_view(first, sizeof first));
}

// The file's bytes from the start, each time they are asked for; the file
// stays open as long as they may be. A reading that ends with the file not
// as it was when the first began fails: another program wrote it meanwhile.
TextChunks chunksOf(FileHandle source) {
    auto held = std::make_shared<FileHandle>(std::move(source));
    return [held, first = held->stamp()](const std::function<bool(std::string_view)>& take) {
        readChunks(*held, take);
        if (!held->stamp().sameFileState(first)) throw Error("The file changed while it was read");
    };
}

void copyWhole(const FileHandle& source, const std::string& destination) {
    ReplacingFile copy(destination);
    readChunks(source, [&copy](std::string_view chunk) {
        copy.write(chunk);
        return true;
    });
    copy.commit();
}

// Keeps other programs from opening the working copy while it is replaced;
// fails when one has it open now. Where an open file cannot be replaced at
// all, the hold is let go once it has checked.
FileHandle holdWorkingCopy(const std::string& destination) {
    FileKind kind = FileKind::Other;
    FileHandle held = openWithoutWaiting(destination, FileAccess::Write, kind);
    if (held && kind == FileKind::Regular && !holdForReplacing(held)) {
        throw Error("it is open in another program");
    }
    if (!kOpenFilesCanBeReplaced) held.reset();
    return held;  // a copy that cannot be made says why itself
}

std::size_t folderLength(const std::string& path) {
    const std::size_t slash = path.find_last_of(kPathSeparators);
    return slash == std::string::npos ? 0 : slash + 1;
}

bool sameAs(const std::string& a, const std::string& b) { return a == b || isSameFile(a, b); }

// The working copy's path for a point file: the name rule's, unless a file
// of that name was not made of this point file (a table of the user's that
// shares its name, which is kept): then "<name>-<extension>.dbf", numbered
// where that is taken too.
std::string pointFileCopyPath(const std::string& source, const std::string& ruled) {
    const std::string sourceName = source.substr(folderLength(source));
    auto free = [&sourceName](const std::string& path) {
        return !FileOps::system().status(path) || isMadeOf(path, sourceName);
    };
    if (free(ruled)) return ruled;
    const std::size_t dot = sourceName.rfind('.');
    const std::string extension =
        dot == std::string::npos || dot == 0 ? "copy" : sourceName.substr(dot + 1);
    const std::string stem = ruled.substr(0, ruled.size() - 4) + "-" + extension;  // less ".dbf"
    for (int k = 1; k < 100; ++k) {
        const std::string path = stem + (k == 1 ? "" : "-" + std::to_string(k)) + ".dbf";
        if (free(path)) return path;
    }
    throw Error("every name its working copy could take beside it is another table's");
}

// Copies, or converts, the picked file to its working copy; the path of the
// working copy, which is `ruled` but for a point file sharing it with
// another table.
std::string makeWorkingCopy(const std::string& source, const std::string& ruled,
                            const TableDataset& table, const PointTextOptions& options) {
    if (sameAs(source, ruled)) return ruled;
    FileKind kind = FileKind::Other;
    FileHandle file = openWithoutWaiting(source, FileAccess::Read, kind);
    // A survey table that is not there (no such file or folder, a folder part
    // that is a file, a name too long to exist) is not copied and not reported.
    if (!file && namesNothing(lastSystemError())) return ruled;
    std::string destination = ruled;
    try {
        if (!file) throwFileError(lastSystemError());
        if (kind != FileKind::Regular) throw Error(std::string("it ") + describeNonRegular(kind));
        const bool dbase = isDbaseTable(file);
        if (!dbase) destination = pointFileCopyPath(source, ruled);
        if (table.active() && sameAs(destination, table.filePath()))
            return destination;  // never over an open table
        const FileHandle held = holdWorkingCopy(destination);
        if (dbase) {
            copyWhole(file, destination);
        } else {
            const std::unique_ptr<PointSource> points =
                readPoints(chunksOf(std::move(file)), options);
            ReplacingFile copy(destination);  // in place only once every reading succeeded
            writeWorkingTable(*points, source, copy);
            copy.commit();
        }
    } catch (const Error& e) {
        throw Error("Cannot copy the survey table '" + ansiFromUtf8(source) +
                    "' to its working copy '" + ansiFromUtf8(destination) + "': " + e.what());
    }
    return destination;
}

// The bytes of the UTF-8 character starting at `pos` (one for a byte that
// starts none).
std::size_t characterLength(std::string_view text, std::size_t pos) {
    std::size_t end = pos;
    decodeUtf8(text, end);
    return end - pos;
}

}  // namespace

std::string workingCopyName(std::string_view fileName) {
    std::string name(fileName);
    if (const std::size_t dot = name.find('.'); dot != std::string::npos) {
        std::size_t end = dot + 1;
        for (int i = 0; i < 3 && end < name.size(); ++i) end += characterLength(name, end);
        name.erase(dot, end - dot);
    }
    return name + ".dbf";
}
void refuseAnotherTableWhileOneIsOpen(const std::string& pickedPath, const TableDataset& table) {
    if (!table.active()) return;
    const std::size_t folder = folderLength(pickedPath);
    const std::string working =
        pickedPath.substr(0, folder) + workingCopyName(pickedPath.substr(folder));
    if (!isSameFile(pickedPath, table.filePath()) && !isSameFile(working, table.filePath()))
        table.requireClosed();
}

std::string copyToWorkingCopy(const std::string& pickedPath, const TableDataset& table,
                              const PointTextOptions& options) {
    refuseAnotherTableWhileOneIsOpen(pickedPath, table);
    const std::size_t folder = folderLength(pickedPath);
    return makeWorkingCopy(
        pickedPath, pickedPath.substr(0, folder) + workingCopyName(pickedPath.substr(folder)),
        table, options);
}

void openWorkingCopy(const std::string& workingPath, TableDataset& table) {
    const std::size_t folder = folderLength(workingPath);
    table.setDatabaseName(workingPath.substr(0, folder));
    table.setTableName(workingPath.substr(folder));
    table.open();
}

std::unique_ptr<PointSource> readPointFile(const std::string& path,
                                           const PointTextOptions& options) {
    FileKind kind = FileKind::Other;
    FileHandle file = openWithoutWaiting(path, FileAccess::Read, kind);
    if (!file || kind != FileKind::Regular || isDbaseTable(file)) return nullptr;
    try {
        return readPoints(chunksOf(std::move(file)), options);
    } catch (const Error& e) {
        throw Error("Cannot read the points of '" + ansiFromUtf8(path) + "': " + e.what());
    }
}

std::optional<PointFilePreview> previewPointFile(const std::string& path,
                                                 const PointTextOptions& options,
                                                 std::size_t rows) {
    FileKind kind = FileKind::Other;
    FileHandle file = openWithoutWaiting(path, FileAccess::Read, kind);
    if (!file || kind != FileKind::Regular || isDbaseTable(file)) return std::nullopt;
    return previewPoints(chunksOf(std::move(file)), options, rows);
}

void writeWorkingTable(const PointSource& points, const std::string& sourcePath,
                       ReplacingFile& table) {
    writePointTable(points, localDate(std::time(nullptr)),
                    sourcePath.substr(folderLength(sourcePath)),
                    [&table](std::string_view bytes) { table.write(bytes); });
}

std::string openSurveyTable(const std::string& pickedPath, TableDataset& table,
                            const PointTextOptions& options) {
    std::string workingPath = copyToWorkingCopy(pickedPath, table, options);
    openWorkingCopy(workingPath, table);
    return workingPath;
}

}  // namespace geocalc
