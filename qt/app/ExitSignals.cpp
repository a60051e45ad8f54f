#include "qt/app/ExitSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace glimmertail {
namespace {

constexpr int ExitSignalNumbers[] = {SIGTERM, SIGHUP, SIGINT};

volatile std::sig_atomic_t pipeWriteEnd = -1;

extern "C" void OnExitSignal(int /*signal*/) {
    // write() is async-signal-safe; errno is the interrupted code's.
    const int savedErrno = errno;
    const char byte = 1;
    // A full pipe already holds a request: the byte is not needed.
    if (::write(pipeWriteEnd, &byte, 1) < 0) {
    }
    errno = savedErrno;
}

bool IgnoredAtStart(int signalNumber) {
    struct sigaction current {};
    return ::sigaction(signalNumber, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

int MakePipe() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        return -1;
    }
    pipeWriteEnd = ends[1];

    struct sigaction action {};
    action.sa_handler = OnExitSignal;
    ::sigemptyset(&action.sa_mask);
    // Calls the game was making when the signal came carry on, rather than fail with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : ExitSignalNumbers) {
        if (!IgnoredAtStart(signalNumber)) {
            ::sigaction(signalNumber, &action, nullptr);
        }
    }
    return ends[0];
}

}  // namespace

int CatchExitSignals() {
    static const int ReadEnd = MakePipe();
    return ReadEnd;
}

bool TakeExitSignals(int readEnd) {
    bool taken = false;
    char bytes[64];
    ssize_t count = 0;
    while ((count = ::read(readEnd, bytes, sizeof bytes)) > 0 || (count < 0 && errno == EINTR)) {
        taken = taken || count > 0;
    }
    return taken;
}

}  // namespace glimmertail
