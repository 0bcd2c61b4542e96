// Writing files beside other processes: two writers of one file, a run
// killed or ended by a signal while it writes, and what such runs leave.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "output/replacing_file.h"
#include "output/temporary_files.h"
#include "temp_folder.h"
#include "test_support.h"

namespace geocalc {
namespace {

namespace fs = std::filesystem;

void writeFile(const std::string& path, const std::string& content) {
    ReplacingFile file(path);
    for (std::size_t at = 0; at < content.size(); at += 100'000)
        file.write(std::string_view(content).substr(at, 100'000));
    file.commit();
}

std::vector<std::string> sortedNames(const TempFolder& folder) {
    std::vector<std::string> names = folder.names();
    std::sort(names.begin(), names.end());
    return names;
}

// A process id that no process has: a child that has ended.
pid_t endedProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// Two runs rewrite a file with two names at once, over and over: each time
// the file is one document whole, never a mixture of both.
TEST(ReplacingFileTest, TwoWritersOfAFileRewrittenInPlaceEachLeaveADocumentWhole) {
    TempFolder folder;
    const std::string path = folder.file("plan.txt");
    const std::string first(3'000'000, 'a'), second = std::string(2'000'000, 'b') + "end";
    writeBytes(path, "old");
    fs::create_hard_link(path, folder.file("plan-link.txt"));
    for (int round = 0; round < 20; ++round) {
        ChildProcess one([&] {
            writeFile(path, first);
            return std::string("done");
        });
        ChildProcess two([&] {
            writeFile(path, second);
            return std::string("done");
        });
        ASSERT_EQ(one.wait(), "done");
        ASSERT_EQ(two.wait(), "done");
        const std::string written = readBytes(folder.file("plan-link.txt"));
        ASSERT_TRUE(written == first || written == second) << "round " << round;
    }
    EXPECT_EQ(sortedNames(folder), (std::vector<std::string>{"plan-link.txt", "plan.txt"}));
}

// A run killed while it makes the new content leaves the old content under
// both names; the temporary file it leaves is removed by the next run that
// writes in that folder.
TEST(ReplacingFileTest, AKilledRunLeavesTheOldContentAndTheNextRunRemovesWhatItLeft) {
    TempFolder folder;
    writeBytes(folder.file("plan.txt"), "old");
    fs::create_hard_link(folder.file("plan.txt"), folder.file("plan-link.txt"));
    const std::string outcome = inChildProcess([&] {
        ReplacingFile file(folder.file("plan.txt"));
        file.write(std::string(200'000, 'n'));
        raise(SIGKILL);
        return std::string("not killed");
    });
    EXPECT_EQ(outcome, "the child process died (signal 9)");
    EXPECT_EQ(readBytes(folder.file("plan.txt")), "old");
    EXPECT_EQ(folder.names().size(), 3u);  // and the killed run's temporary file

    writeFile(folder.file("other.txt"), "new");
    EXPECT_EQ(sortedNames(folder),
              (std::vector<std::string>{"other.txt", "plan-link.txt", "plan.txt"}));
}

// SIGINT, SIGTERM and SIGHUP end a run while it writes: its temporary file
// goes with it, and the destination stays as it was.
TEST(ReplacingFileTest, ASignalThatEndsTheRunRemovesItsTemporaryFile) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        TempFolder folder;
        writeBytes(folder.file("plan.txt"), "old");
        const std::string outcome = inChildProcess([&] {
            ReplacingFile file(folder.file("plan.txt"));
            file.write(std::string(200'000, 'n'));
            raise(signal);
            return std::string("not ended");
        });
        EXPECT_EQ(outcome, "the child process died (signal " + std::to_string(signal) + ")");
        EXPECT_EQ(folder.names(), std::vector<std::string>{"plan.txt"});
        EXPECT_EQ(readBytes(folder.file("plan.txt")), "old");
    }
}

// Only files of geocalc's own names, of runs that no longer exist, go.
TEST(TemporaryFilesTest, OnlyLeftoversOfEndedRunsAreRemoved) {
    TempFolder folder;
    const std::string ended = std::to_string(endedProcess());
    const std::string running = std::to_string(getppid());
    const std::vector<std::string> removed = {".geocalc-" + ended + "-k3j9x0qa.tmp"};
    const std::vector<std::string> kept = {
        ".geocalc-" + running + "-k3j9x0qa.tmp",  // its run goes on
        ".geocalc-" + ended + "-k3j9x0q.tmp",     // not a name geocalc makes
        ".geocalc-" + ended + "-K3J9X0QA.tmp",
        ".geocalc-" + ended + "-k3j9x0qa.txt",
        ".geocalc--k3j9x0qa.tmp",
        ".geocalc-k3j9x0qa.tmp",
        "notes.tmp",
    };
    for (const std::string& name : removed) writeBytes(folder.file(name), "x");
    for (const std::string& name : kept) writeBytes(folder.file(name), "x");
    fs::create_directory(folder.path() / (".geocalc-" + ended + "-abcdefgh.tmp"));  // a folder
    removeLeftoverTemporaries(utf8FromPath(folder.path()), ".geocalc-", ".tmp");
    std::vector<std::string> expected = kept;
    expected.push_back(".geocalc-" + ended + "-abcdefgh.tmp");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sortedNames(folder), expected);
}

}  // namespace
}  // namespace geocalc
