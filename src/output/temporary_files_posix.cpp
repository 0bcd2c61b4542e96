#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "output/temporary_files.h"

namespace geocalc {

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The claimed files go; then the signal does what it did before.
void onEndingSignal(int signal) {
    const int savedErrno = errno;
    detail::removeClaimedFiles();
    struct sigaction original {};
    original.sa_handler = SIG_DFL;
    sigemptyset(&original.sa_mask);
    sigaction(signal, &original, nullptr);
    errno = savedErrno;
    raise(signal);
}

}  // namespace

unsigned long currentProcessId() { return static_cast<unsigned long>(getpid()); }

bool processRuns(unsigned long id) { return kill(pid_t(id), 0) == 0 || errno != ESRCH; }

void detail::installTemporaryFileHandlers() {
    for (const int signal : kEndingSignals) {
        struct sigaction current {};
        // A signal the run ignores (nohup's SIGHUP) stays ignored.
        if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
        if (current.sa_handler != SIG_DFL) continue;  // the program's own handler stays
        struct sigaction handler {};
        handler.sa_handler = onEndingSignal;
        sigemptyset(&handler.sa_mask);
        sigaction(signal, &handler, nullptr);
    }
}

void detail::removeFileNow(const char* path) noexcept { unlink(path); }

}  // namespace geocalc
