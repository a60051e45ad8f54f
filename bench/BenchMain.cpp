// Runs the in-process benchmarks (tick, frame and clock) and prints their figures against
// their limits; Google Benchmark's own table goes to stderr.

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Figure.h"
#include "RunRecorder.h"
#include "game/Grid.h"

using glimmertail::FieldCells;
using glimmertail::bench::Figure;
using glimmertail::bench::Limit;
using glimmertail::bench::RunRecorder;

namespace {

void Print(const Figure& figure) {
    std::printf("%s\n", figure.Line().c_str());
}

// Context for a reader, beside the figures; scripts count only the figure lines.
void Note(const std::string& text) {
    std::printf("# %s\n", text.c_str());
}

std::string Tick(int length) {
    return "BM_Tick/" + std::to_string(length);
}

void PrintTickFigures(const RunRecorder& runs) {
    const double one = runs.MedianCpuNanoseconds(Tick(1));
    const double hundred = runs.MedianCpuNanoseconds(Tick(100));
    const double longestMoving = runs.MedianCpuNanoseconds(Tick(FieldCells - 1));
    const double fullField = runs.MedianCpuNanoseconds(Tick(FieldCells));
    const double copy = runs.MedianCpuNanoseconds("BM_PlainCopyOfFullTickState");
    // The dearer of the two full-field ticks: the longest snake that can still move, and the
    // full field, whose every move ends the game.
    const double full = std::max(longestMoving, fullField);
    char text[256];
    std::snprintf(text, sizeof text,
                  "tick ns (median CPU): length 1 %.0f, 100 %.0f, 815 moving %.0f, 816 full %.0f; "
                  "plain copy of full-field state %.0f",
                  one, hundred, longestMoving, fullField, copy);
    Note(text);
    Print({"tick_full_field_vs_plain_copy", full / copy, "x", Limit::AtMost, 2.0, 2});
    Print({"tick_growth_full_field_vs_length_100", full / hundred, "x", Limit::AtMost,
           FieldCells / 100.0, 2});
}

void PrintFrameFigures(const RunRecorder& runs) {
    const double empty = runs.MedianCpuNanoseconds("BM_PaintEmptyField") / 1e3;
    const double typical = runs.MedianCpuNanoseconds("BM_PaintTypicalField") / 1e3;
    const double full = runs.MedianCpuNanoseconds("BM_PaintFullField") / 1e3;
    const double bare = runs.MedianCpuNanoseconds("BM_DrawFullFieldPixmapsBare") / 1e3;
    char text[256];
    std::snprintf(text, sizeof text,
                  "frame us (median CPU): empty %.1f, typical %.1f, full %.1f; bare loop of the "
                  "same 816 pixmaps %.1f",
                  empty, typical, full, bare);
    Note(text);
    Print({"frame_full_field_vs_bare_loop", full / bare, "x", Limit::AtMost, 1.3, 2});
    Print({"frame_full_field", full, "us", Limit::AtMost, 500, 0});
}

void PrintClockFigures(const RunRecorder& runs) {
    for (const auto& [interval, ticks] : {std::pair{25, 400}, {400, 30}}) {
        const std::string name = "BM_ClockPeriod/" + std::to_string(interval) + "/" +
                                 std::to_string(ticks) + "/iterations:1/repeats:1/manual_time";
        const double ratio = runs.Counter(name, "mean_over_interval");
        const double p99 = runs.Counter(name, "p99_stray_ms");
        char text[256];
        std::snprintf(text, sizeof text,
                      "clock %d ms over %.0f periods: mean/interval %.5f, p99 stray %.3f ms, worst "
                      "%.3f ms",
                      interval, runs.Counter(name, "periods"), ratio, p99,
                      runs.Counter(name, "worst_stray_ms"));
        Note(text);
        const std::string prefix = "clock_" + std::to_string(interval) + "ms_";
        Print({prefix + "mean_period_error", std::abs(ratio - 1.0) * 100.0, "%", Limit::AtMost, 1.0,
               2});
        Print({prefix + "p99_period_stray", p99, "ms", Limit::AtMost, 2.0, 2});
    }
    const std::string sleeper = "BM_SleepPeriod/25/400/iterations:1/repeats:1/manual_time";
    char text[256];
    std::snprintf(text, sizeof text,
                  "floor: a bare thread sleeping to 25 ms deadlines strays p99 %.3f ms, worst %.3f "
                  "ms (what this machine allows right now)",
                  runs.Counter(sleeper, "p99_stray_ms"), runs.Counter(sleeper, "worst_stray_ms"));
    Note(text);
}

}  // namespace

int main(int argc, char* argv[]) {
    // Sprites are pixmaps, which need a GUI application; no screen is needed to draw them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);

    // Medians of several runs: other builds share this machine. Flags given on the command line
    // come later and win.
    std::vector<std::string> defaults = {
        "--benchmark_repetitions=9", "--benchmark_report_aggregates_only=true",
        "--benchmark_min_time=0.05", "--benchmark_enable_random_interleaving=true"};
    std::vector<char*> arguments = {argv[0]};
    for (std::string& flag : defaults) {
        arguments.push_back(flag.data());
    }
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());

    RunRecorder runs;
    benchmark::RunSpecifiedBenchmarks(&runs);
    benchmark::Shutdown();

    PrintTickFigures(runs);
    PrintFrameFigures(runs);
    PrintClockFigures(runs);
    return 0;
}
