/*
 * Tests how the results file is written: the exact bytes of one point line, one line per point
 * with its side, the longest name a folder takes, an empty list, lists of unequal length, and
 * failures injected into each file operation. FailingOps stands between the writer and the system
 * and fails one chosen kind of call with a chosen system error. Each failure case checks both the
 * error text and that the old file is still whole. A hard link gives the file a second name, so it
 * is rewritten in place, and a failure there must leave the old content under both names and no
 * temporary file.
 */
#include "output/results_file.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cerrno>

#include "core/system_error.h"
#include "output/io_error.h"
#include "results_file_fixture.h"
#include "test_support.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace geocalc {
namespace {

TEST_F(ResultsFileTest, OnePointLineIsExactlyTheseBytes) {
    PointLists lists;
    lists.names.append("P1");
    lists.xs.append("0");
    lists.ys.append("0");
    lists.sides.append(
        "45\xB0"
        "0'0.0\" 141.4");
    writeResultsFile(folder.file("r.txt"), lists);
    // The line is spelled as raw bytes so the test pins every byte the writer emits, and the size
    // check guards the byte table itself against a slip.
    const std::string expected =
        "\x50\x31\x20\x30\x20\x30\x20\x34\x35\xB0\x30\x27\x30\x2E\x30\x22\x20"
        "\x31\x34\x31\x2E\x34\x0D\x0A";
    ASSERT_EQ(expected.size(), 24u);
    expectOnly(folder.file("r.txt"), expected);
}

TEST_F(ResultsFileTest, OneLinePerPointWithItsSideAndTheClosingSideLast) {
    PointLists lists =
        calculated({{"\xD0\xE5\xEF\xE5\xF0 1", "0", "0"}, {"2", "100", "0"}, {"3", "200", "100"}});
    lists.sides.append("left over");  // side lines beyond the points are not written
    writeResultsFile(folder.file("r.txt"), lists);
    // The closing side runs from the last point back to the first: from (200,100) to (0,0) its
    // length is sqrt(200² + 100²) ≈ 223.6. The first line's side of 100.0 is the distance from
    // (0,0) to (100,0).
    expectOnly(folder.file("r.txt"),
               "\xD0\xE5\xEF\xE5\xF0 1 0 0 0\xB0"
               "0'0.0\" 100.0\r\n"
               "2 100 0 45\xB0"
               "0'0.0\" 141.4\r\n"
               "3 200 100 206\xB0"
               "33'54.2\" 223.6\r\n");
}

TEST_F(ResultsFileTest, TheLongestNameAFolderTakesCanBeSaved) {
    std::string name;
    for (int i = 0; i < 125; ++i) name += "ж";
    // 125 two-byte letters plus the five bytes of x.txt make 255 bytes, and the names check shows
    // nothing else was left beside the saved file.
    name += "x.txt";  // 255 bytes
    writeResultsFile(folder.file(name), calculated({{"1", "0", "0"}, {"2", "100", "0"}}));
    EXPECT_EQ(folder.names(), std::vector<std::string>{name});
}

TEST_F(ResultsFileTest, NoPointsReplaceAFileWithAnEmptyOne) {
    writeBytes(folder.file("r.txt"), "old results\r\n");
    writeResultsFile(folder.file("r.txt"), PointLists{});
    expectOnly(folder.file("r.txt"), "");
}

TEST_F(ResultsFileTest, AShortListFailsAtItsIndexAndTheOldFileStays) {
    PointLists lists = calculated({{"1", "0", "0"}, {"2", "100", "0"}, {"3", "200", "100"}});
    lists.names.append("4");  // picked after the calculation
    lists.xs.append("0");
    lists.ys.append("50");
    writeBytes(folder.file("r.txt"), "old results\r\n");
    // The fourth point has no side, so the write fails at index 3, and the old file is left as it
    // was.
    EXPECT_ERROR(writeResultsFile(folder.file("r.txt"), lists), "List index out of bounds (3)");
    expectOnly(folder.file("r.txt"), "old results\r\n");

    // Each deletion leaves one more list with only three entries, yet the error still names index
    // 3, the fourth point, and the old file still stands.
    lists.ys.deleteAt(0);
    EXPECT_ERROR(writeResultsFile(folder.file("r.txt"), lists), "List index out of bounds (3)");
    lists.xs.deleteAt(0);
    EXPECT_ERROR(writeResultsFile(folder.file("r.txt"), lists), "List index out of bounds (3)");
    expectOnly(folder.file("r.txt"), "old results\r\n");
}

// Fails one chosen call with a chosen system error.
class FailingOps : public FileOps {
public:
    // Each value names the FileOps call to fail, and every call of that kind fails. The one
    // exception is that the first write lands halfway.
    enum Call { Open, Write, Sync, Close, Rename, Lock, Reserve, Read, Cut };
    FailingOps(Call call, int error) : call_(call), error_(error) {}
    NativeFile open(const std::string& path, OpenFor how,
                    std::optional<std::uint32_t> permissions) override {
        return fail(Open) ? kNoNativeFile : FileOps::open(path, how, permissions);
    }
    std::int64_t write(NativeFile file, const char* data, std::size_t size) override {
        // Half of the first write lands, as on a disk that fills up.
        if (call_ == Write && !written_) {
            written_ = true;
            return FileOps::write(file, data, size / 2);
        }
        // After the half write, every further write fails, so the writer sees a short write
        // followed by an error.
        return fail(Write) ? -1 : FileOps::write(file, data, size);
    }
    bool sync(NativeFile file) override { return !fail(Sync) && FileOps::sync(file); }
    bool close(NativeFile file) override {
        // The real close runs first, so the handle is released even when a failure is reported.
        const bool closed = FileOps::close(file);
        return !fail(Close) && closed;
    }
    bool replace(const std::string& from, const std::string& to) override {
        return !fail(Rename) && FileOps::replace(from, to);
    }
    bool lockForRewrite(NativeFile file) override {
        return !fail(Lock) && FileOps::lockForRewrite(file);
    }
    bool reserve(NativeFile file, std::uint64_t size) override {
        return !fail(Reserve) && FileOps::reserve(file, size);
    }
    std::int64_t read(NativeFile file, char* data, std::size_t size) override {
        return fail(Read) ? -1 : FileOps::read(file, data, size);
    }
    bool cutAt(NativeFile file, std::uint64_t size) override {
        return !fail(Cut) && FileOps::cutAt(file, size);
    }

private:
    // Sets the chosen error as the last system error before reporting failure, so the writer's
    // message comes from error_ and not from whatever a real call left behind.
    bool fail(Call call) {
        if (call != call_) return false;
        setLastSystemError(error_);
        return true;
    }
    Call call_;
    int error_;
    bool written_ = false;
};

TEST_F(ResultsFileTest, AFailureAtAnyStepLeavesTheOldFileWhole) {
    struct Case {
        FailingOps::Call call;
        int error;
        std::string message;
    };
    const std::vector<Case> cases = {
#ifdef _WIN32
        // The system's codes are the file error codes.
        {FailingOps::Open, ERROR_TOO_MANY_OPEN_FILES, "Too many open files"},
        {FailingOps::Open, ERROR_ACCESS_DENIED, "File access denied"},
        {FailingOps::Write, ERROR_DISK_FULL, "I/O error 112"},
        {FailingOps::Write, ERROR_IO_DEVICE, "I/O error 1117"},
        {FailingOps::Sync, ERROR_IO_DEVICE, "I/O error 1117"},
        {FailingOps::Close, ERROR_HANDLE_DISK_FULL, "I/O error 39"},
        {FailingOps::Rename, ERROR_SHARING_VIOLATION, "I/O error 32"},
        {FailingOps::Write, ERROR_NETNAME_DELETED, "I/O error 64"},
#else
        {FailingOps::Open, EMFILE, "Too many open files"},
        {FailingOps::Open, EACCES, "File access denied"},
        {FailingOps::Write, ENOSPC, "I/O error 112"},
        {FailingOps::Write, EIO, "I/O error 1117"},
        {FailingOps::Sync, EIO, "I/O error 1117"},
        {FailingOps::Close, EDQUOT, "I/O error 112"},
        {FailingOps::Rename, EBUSY, "I/O error 32"},
        // Errors the code table lacks never pass for one it has.
        {FailingOps::Open, EINTR, "I/O error: Interrupted system call"},
        {FailingOps::Write, ENETUNREACH, "I/O error: Network is unreachable"},
        {FailingOps::Sync, EHOSTDOWN, "I/O error: Host is down"},
#endif
    };
    PointLists lists = calculated({{"1", "0", "0"}, {"2", "100", "0"}});
    for (int i = 0; i < 3000; ++i) {  // more than one buffer's worth
        lists.names.append("n");
        lists.xs.append("0");
        lists.ys.append("0");
        lists.sides.append("side");
    }
    // The same old file serves every case, so each case also shows that the failed case before it
    // left that file unchanged.
    writeBytes(folder.file("r.txt"), "old results");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A fresh FailingOps for each case resets written_, so the half write of a Write case
        // happens again.
        FailingOps ops(c.call, c.error);
        EXPECT_ERROR(writeResultsFile(folder.file("r.txt"), lists, ops), c.message);
        expectOnly(folder.file("r.txt"), "old results");
    }
}

// Sorts a copy so folder listings compare regardless of the order the directory returns them in.
std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// A file with a second name is rewritten in place: the new content is made
// whole first and room for it secured, so that a full disk, or any other
// failure before the rewrite, leaves the old content under both names and
// no temporary file.
TEST_F(ResultsFileTest, AnInPlaceRewriteThatFailsLeavesTheOldContent) {
    struct Case {
        FailingOps::Call call;
        int error;
        std::string message;
    };
    const std::vector<Case> cases = {
#ifdef _WIN32
        {FailingOps::Write, ERROR_DISK_FULL, "I/O error 112"},
        {FailingOps::Reserve, ERROR_DISK_FULL, "I/O error 112"},
        {FailingOps::Lock, ERROR_LOCK_VIOLATION, "I/O error 33"},
        {FailingOps::Read, ERROR_IO_DEVICE, "I/O error 1117"},
#else
        {FailingOps::Write, ENOSPC, "I/O error 112"},  // the staged copy
        {FailingOps::Reserve, ENOSPC, "I/O error 112"},
        {FailingOps::Lock, ENOLCK, "I/O error: No locks available"},
        {FailingOps::Read, EIO, "I/O error 1117"},  // the staged copy read back
#endif
    };
    PointLists lists = calculated({{"1", "0", "0"}, {"2", "100", "0"}});
    for (int i = 0; i < 3000; ++i) {  // more than one buffer's worth
        lists.names.append("n");
        lists.xs.append("0");
        lists.ys.append("0");
        lists.sides.append("side");
    }
    writeBytes(folder.file("r.txt"), "old results");
    // The second name makes the writer rewrite r.txt in place instead of replacing it, so both
    // names share whatever content is written.
    fs::create_hard_link(pathFromUtf8(folder.file("r.txt")), pathFromUtf8(folder.file("r2.txt")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        FailingOps ops(c.call, c.error);
        EXPECT_ERROR(writeResultsFile(folder.file("r.txt"), lists, ops), c.message);
        EXPECT_TRUE(readBytes(folder.file("r.txt")) == "old results");
        // Both names are checked, because an in-place rewrite that had begun would show through
        // r2.txt as well.
        EXPECT_TRUE(readBytes(folder.file("r2.txt")) == "old results");
        EXPECT_EQ(sorted(folder.names()), (std::vector<std::string>{"r.txt", "r2.txt"}));
    }
    // Without failures the new content reaches r2.txt too. A rename onto r.txt would not do that,
    // because the link would keep the old content.
    writeResultsFile(folder.file("r.txt"), lists);
    // Only the first bytes are compared: the start of point 1's line.
    EXPECT_EQ(readBytes(folder.file("r2.txt")).substr(0, 8), "1 0 0 0\xB0");
    EXPECT_EQ(sorted(folder.names()), (std::vector<std::string>{"r.txt", "r2.txt"}));
}

}  // namespace
}  // namespace geocalc
