// How closely the game clock keeps its interval under Qt's event loop: the mean period against
// the interval, and the 99th percentile of how far single periods stray from it.

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "qt/widgets/TickClock.h"

namespace glimmertail::bench {
namespace {

using SteadyClock = std::chrono::steady_clock;

// The moment of enabling and of each tick after it.
std::vector<SteadyClock::time_point> RecordTicks(std::uint32_t interval, int ticks) {
    std::vector<SteadyClock::time_point> moments;
    moments.reserve(static_cast<std::size_t>(ticks) + 1);
    TickClock timer;
    QEventLoop loop;
    QObject::connect(&timer, &TickClock::Ticked, [&] {
        moments.push_back(SteadyClock::now());
        if (static_cast<int>(moments.size()) > ticks) {
            timer.Stop();
            loop.quit();
        }
    });
    // Never wait for ever on a clock that has stopped ticking.
    QTimer::singleShot(static_cast<int>(interval) * (ticks + 10) + 5000, &loop, &QEventLoop::quit);
    moments.push_back(SteadyClock::now());
    timer.Run(interval);
    loop.exec();
    return moments;
}

// The same ticks with no Qt at all: a thread that sleeps until each due moment. How far its
// periods stray is what the machine itself allows.
std::vector<SteadyClock::time_point> RecordSleeps(std::uint32_t interval, int ticks) {
    std::vector<SteadyClock::time_point> moments;
    moments.reserve(static_cast<std::size_t>(ticks) + 1);
    const auto start = SteadyClock::now();
    moments.push_back(start);
    for (int tick = 1; tick <= ticks; ++tick) {
        std::this_thread::sleep_until(start + std::chrono::milliseconds(interval) * tick);
        moments.push_back(SteadyClock::now());
    }
    return moments;
}

using Recorder = std::vector<SteadyClock::time_point> (*)(std::uint32_t, int);

void MeasurePeriods(benchmark::State& state, Recorder record) {
    const auto interval = static_cast<std::uint32_t>(state.range(0));
    const int ticks = static_cast<int>(state.range(1));
    std::vector<double> periods;
    for (auto _ : state) {
        const auto moments = record(interval, ticks);
        state.SetIterationTime(
            std::chrono::duration<double>(moments.back() - moments.front()).count());
        for (std::size_t i = 1; i < moments.size(); ++i) {
            periods.push_back(
                std::chrono::duration<double, std::milli>(moments[i] - moments[i - 1]).count());
        }
    }
    if (static_cast<int>(periods.size()) < ticks) {
        state.SkipWithError("the clock stopped ticking");
        return;
    }
    double total = 0;
    std::vector<double> strays;
    for (double period : periods) {
        total += period;
        strays.push_back(std::abs(period - interval));
    }
    std::sort(strays.begin(), strays.end());
    const auto p99 =
        static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(strays.size()))) - 1;
    state.counters["periods"] = static_cast<double>(periods.size());
    state.counters["mean_over_interval"] = total / static_cast<double>(periods.size()) / interval;
    state.counters["p99_stray_ms"] = strays[p99];
    state.counters["worst_stray_ms"] = strays.back();
}
void BM_ClockPeriod(benchmark::State& state) {
    MeasurePeriods(state, RecordTicks);
}
void BM_SleepPeriod(benchmark::State& state) {
    MeasurePeriods(state, RecordSleeps);
}

BENCHMARK(BM_ClockPeriod)
    ->Args({25, 400})
    ->Args({400, 30})
    ->Iterations(1)
    ->Repetitions(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SleepPeriod)
    ->Args({25, 400})
    ->Iterations(1)
    ->Repetitions(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glimmertail::bench
