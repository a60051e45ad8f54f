#include "win32/TickClock.h"

#include <mmsystem.h>

#include <algorithm>

namespace glimmertail {
namespace {

// Ticks of the performance counter, the clock the deadlines are kept in.
std::int64_t Now() {
    LARGE_INTEGER now{};
    ::QueryPerformanceCounter(&now);
    return now.QuadPart;
}

std::int64_t CounterFrequency() {
    LARGE_INTEGER frequency{};
    ::QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart;
}

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

// timeBeginPeriod and timeEndPeriod, from the multimedia library, loaded only where Windows has
// no high-resolution timers.
using TimerPeriod = MMRESULT(WINAPI*)(UINT);
TimerPeriod MultimediaFunction(const char* name) {
    HMODULE multimedia = ::LoadLibraryW(L"winmm.dll");
    return multimedia != nullptr ? reinterpret_cast<TimerPeriod>(
                                       reinterpret_cast<void*>(::GetProcAddress(multimedia, name)))
                                 : nullptr;
}

}  // namespace

TickClock::TickClock(HWND window, UINT message) : window_(window), message_(message) {
    timer_ = ::CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                      TIMER_ALL_ACCESS);
    if (timer_ == nullptr) {
        // Before Windows 10's high-resolution timers, a finer system timer does the same work.
        timer_ = ::CreateWaitableTimerW(nullptr, FALSE, nullptr);
        const TimerPeriod begin = MultimediaFunction("timeBeginPeriod");
        coarseTimer_ = begin != nullptr && begin(1) == TIMERR_NOERROR;
    }
    wake_ = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    thread_ = std::thread([this] { Loop(); });
}

TickClock::~TickClock() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    ::SetEvent(wake_);
    if (thread_.joinable()) {
        thread_.join();
    }
    if (coarseTimer_) {
        if (const TimerPeriod end = MultimediaFunction("timeEndPeriod")) {
            end(1);
        }
    }
    ::CloseHandle(wake_);
    ::CloseHandle(timer_);
}

void TickClock::Run(std::uint32_t milliseconds) {
    {
        const std::lock_guard lock(mutex_);
        interval_ = milliseconds;
        ++run_;
    }
    ::SetEvent(wake_);
}

void TickClock::Stop() {
    {
        const std::lock_guard lock(mutex_);
        interval_ = 0;
        ++run_;
    }
    ::SetEvent(wake_);
}

bool TickClock::Take(WPARAM run) {
    posted_ = false;
    const std::lock_guard lock(mutex_);
    return interval_ != 0 && run == static_cast<WPARAM>(run_);
}

void TickClock::Loop() {
    ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
    const std::int64_t frequency = CounterFrequency();
    std::uint64_t run = 0;
    std::uint32_t interval = 0;
    std::int64_t deadline = 0;
    std::int64_t step = 0;
    for (;;) {
        {
            const std::lock_guard lock(mutex_);
            if (ending_) {
                return;
            }
            if (run != run_) {
                run = run_;
                interval = interval_;
                step = static_cast<std::int64_t>(interval) * frequency / 1000;
                deadline = Now() + step;
            }
        }
        if (interval == 0) {
            ::CancelWaitableTimer(timer_);
            ::WaitForSingleObject(wake_, INFINITE);
            continue;
        }
        // Relative, in units of 100 ns; never zero, which would mean "now" and spin.
        const std::int64_t left = deadline - Now();
        LARGE_INTEGER due{};
        due.QuadPart = -std::max<std::int64_t>(1, left * 10'000'000 / frequency);
        ::SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE);
        const HANDLE waits[] = {wake_, timer_};
        if (::WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0 + 1 ||
            Now() < deadline) {
            continue;  // told something, or woken early: look again
        }
        {
            const std::lock_guard lock(mutex_);
            if (run != run_ || ending_) {
                continue;
            }
            if (!posted_.exchange(true) &&
                !::PostMessageW(window_, message_, static_cast<WPARAM>(run), 0)) {
                posted_ = false;  // the queue is full: this tick is lost, the next one tries again
            }
        }
        // The next deadline follows on from this one; deadlines already past are skipped, not
        // made up in a burst.
        deadline += step;
        const std::int64_t now = Now();
        if (deadline <= now) {
            deadline += ((now - deadline) / step + 1) * step;
        }
    }
}

}  // namespace glimmertail
