// A set of files written together: a full disk halfway through leaves every
// file of the set as it was.
#include "output/file_set.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <vector>

#include "core/system_error.h"
#include "temp_folder.h"
#include "test_support.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace geocalc {
namespace {

// The disk fills at the n-th new file made, or at the n-th write.
class FillingDisk : public FileOps {
public:
    // NewFile counts only opens made with OpenFor::NewFile, and Write counts only writes. Calls of
    // any other kind pass straight to the base FileOps.
    enum Call { NewFile, Write };
    FillingDisk(Call call, int nth) : call_(call), nth_(nth) {}
    NativeFile open(const std::string& path, OpenFor how,
                    std::optional<std::uint32_t> permissions) override {
        // The count rises only for the chosen kind, so with nth 3 the first two new files open
        // normally and the third reports a full disk with no handle. Later calls no longer equal
        // nth and pass through.
        if (call_ == NewFile && how == OpenFor::NewFile && ++calls_ == nth_) {
            fill();
            return kNoNativeFile;
        }
        return FileOps::open(path, how, permissions);
    }
    std::int64_t write(NativeFile file, const char* data, std::size_t size) override {
        if (call_ == Write && ++calls_ == nth_) {
            fill();
            return -1;
        }
        return FileOps::write(file, data, size);
    }

private:
    // Sets the platform's own disk-full code, so the message built from the last system error
    // reads the same on both systems.
    static void fill() {
#ifdef _WIN32
        setLastSystemError(ERROR_DISK_FULL);
#else
        setLastSystemError(ENOSPC);
#endif
    }
    Call call_;
    int nth_;
    // Atomic, so the count stays exact if files of the set are opened or written from more than
    // one thread.
    std::atomic<int> calls_ = 0;
};

TEST(FileSetTest, AFullDiskHalfwayLeavesEveryFileOfTheSetAsItWas) {
    for (const auto call : {FillingDisk::NewFile, FillingDisk::Write}) {
        SCOPED_TRACE(int(call));
        TempFolder folder;
        std::vector<std::string> paths;
        for (const char* name : {"plan.svg", "plan-2.svg", "plan-3.svg", "plan-4.svg"}) {
            paths.push_back(folder.file(name));
            writeBytes(paths.back(), "earlier");
        }
        // The third call of the chosen kind fails after two have succeeded, so the failure comes
        // with part of the set already made.
        FillingDisk disk(call, 3);
        try {
            writeFileSet(
                paths,
                [](std::size_t k, ReplacingFile& file) {
                    // Each file gets content that differs from "earlier", so any write that
                    // reached a destination would show in the check below.
                    file.write(std::string(100'000, char('a' + k)));
                },
                disk);
            ADD_FAILURE() << "the full disk went unnoticed";
        } catch (const Error& e) {
            // Only the message's end is fixed, since its start names a file whose path depends on
            // the temporary folder.
            EXPECT_TRUE(std::string(e.what()).ends_with("': the disk is full")) << e.what();
        }
        for (const std::string& path : paths) EXPECT_EQ(readBytes(path), "earlier");
        EXPECT_EQ(folder.names().size(), paths.size());  // no temporary file left
    }
}

}  // namespace
}  // namespace geocalc
