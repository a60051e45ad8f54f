#pragma once

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace glimmertail {

// The game clock's ticks, on time: a thread of its own sleeps on a high-resolution waitable
// timer to each deadline and posts a message to the window, so a tick comes every interval, not
// on the system's coarse timer resolution, and through any message loop, a modal dialog's
// included. Deadlines follow on from each other, so a late tick does not delay the next. At most
// one tick waits in the queue: while the window is busy, the ticks it could not take are dropped,
// never piled up.
class TickClock {
  public:
    // Ticks go to the window as `message`, with the clock's run number in wParam.
    TickClock(HWND window, UINT message);
    TickClock(const TickClock&) = delete;
    TickClock& operator=(const TickClock&) = delete;
    // Stops the thread and waits for it.
    ~TickClock();

    // A tick every `milliseconds` from now on, the first one a whole interval from now.
    void Run(std::uint32_t milliseconds);
    // No more ticks, not even one already posted.
    void Stop();
    // Called for each tick message that arrives: true when it belongs to the clock's current run,
    // so the game should step.
    bool Take(WPARAM run);

  private:
    void Loop();

    HWND window_;
    UINT message_;
    HANDLE timer_ = nullptr;
    HANDLE wake_ = nullptr;  // the thread's state changed
    bool coarseTimer_ = false;

    std::mutex mutex_;
    std::uint32_t interval_ = 0;  // 0: stopped
    std::uint64_t run_ = 0;       // changes with every Run and Stop
    bool ending_ = false;

    std::atomic<bool> posted_{false};  // a tick waits in the queue
    std::thread thread_;
};

}  // namespace glimmertail
