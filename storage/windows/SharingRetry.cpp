#include "storage/windows/SharingRetry.h"

#include <windows.h>

namespace glimmertail {
namespace {

constexpr ULONGLONG RetryMilliseconds = 1000;
constexpr DWORD RetryPauseMilliseconds = 25;

// A replace over a file held open is refused in several words, depending on the step and on
// what holds it; a virus scanner that has just opened a new file makes a rename fail as denied,
// and a replace fail at its last rename.
bool HeldBySomeoneElse(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
           error == ERROR_ACCESS_DENIED || error == ERROR_UNABLE_TO_REMOVE_REPLACED ||
           error == ERROR_UNABLE_TO_MOVE_REPLACEMENT || error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2;
}

}  // namespace

bool RetriedWhileShared(const std::function<bool()>& step) {
    const ULONGLONG deadline = ::GetTickCount64() + RetryMilliseconds;
    while (!step()) {
        const DWORD error = ::GetLastError();
        if (!HeldBySomeoneElse(error) || ::GetTickCount64() >= deadline) {
            ::SetLastError(error);
            return false;
        }
        ::Sleep(RetryPauseMilliseconds);
    }
    return true;
}

}  // namespace glimmertail
