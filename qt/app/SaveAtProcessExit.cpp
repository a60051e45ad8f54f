#include "qt/app/SaveAtProcessExit.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>

namespace glimmertail {
namespace {

// The save waiting for the process's end, and the lock that lets one thread run it while any
// other that is ending the program waits for it to finish.
std::mutex saveLock;
std::unique_ptr<std::function<void()>> pendingSave;

extern "C" void RunPendingSave() {
    RunLastSaveNow();
}

void RegisterExitHookOnce() {
    // Registered as late as can be, so that it runs before the library state made earlier is
    // torn down. quick_exit() is left alone: it is meant to skip such work, and nothing here
    // calls it.
    static const bool Registered = std::atexit(RunPendingSave) == 0;
    (void)Registered;
}

}  // namespace

SaveAtProcessExit::SaveAtProcessExit(std::function<void()> save) {
    RegisterExitHookOnce();
    const std::lock_guard<std::mutex> lock(saveLock);
    pendingSave = std::make_unique<std::function<void()>>(std::move(save));
}

SaveAtProcessExit::~SaveAtProcessExit() {
    const std::lock_guard<std::mutex> lock(saveLock);
    pendingSave.reset();
}

void RunLastSaveNow() {
    const std::lock_guard<std::mutex> lock(saveLock);
    const std::unique_ptr<std::function<void()>> save = std::move(pendingSave);
    if (save) {
        (*save)();
    }
}

}  // namespace glimmertail
