#include <windows.h>

#include "core/native_path.h"
#include "output/temporary_files.h"

namespace geocalc {

namespace {

// Runs on a thread of its own: the claimed files go, and the system then
// ends the run as it would have.
BOOL WINAPI onConsoleEnding(DWORD) {
    detail::removeClaimedFiles();
    return FALSE;
}

}  // namespace

unsigned long currentProcessId() { return GetCurrentProcessId(); }

bool processRuns(unsigned long id) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(id));
    if (process == nullptr) return GetLastError() != ERROR_INVALID_PARAMETER;  // no such process
    DWORD exitCode = 0;
    const bool runs = !GetExitCodeProcess(process, &exitCode) || exitCode == STILL_ACTIVE;
    CloseHandle(process);
    return runs;
}

void detail::installTemporaryFileHandlers() { SetConsoleCtrlHandler(onConsoleEnding, TRUE); }

// The file is open for writing, shared for deletion: it goes when it is closed,
// at the latest as the run ends.
void detail::removeFileNow(const char* path) noexcept {
    try {
        DeleteFileW(wideFromUtf8(path).c_str());
    } catch (...) {
    }
}

}  // namespace geocalc
