// Runs the in-process benchmarks (frame and clock) and prints their figures against
// their limits; Google Benchmark's own table goes to stderr.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/Figure.h"
#include "bench/FrameBench.h"
#include "bench/RunRecorder.h"
#include "game/Grid.h"
#include "qt/widgets/FieldCanvas.h"

using glimmertail::FieldCells;
using glimmertail::bench::Figure;
using glimmertail::bench::FrameWindows;
using glimmertail::bench::Limit;
using glimmertail::bench::OpenFrameBenchmarks;
using glimmertail::bench::RunRecorder;
using glimmertail::bench::UseFrameScreens;

namespace {

// Context for a reader, beside the figures; scripts count only the figure lines.
void Note(const std::string& text) {
    std::printf("# %s\n", text.c_str());
}

std::string SizeText(const QSize& size) {
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

void PrintFrameFigures(const RunRecorder& runs, const FrameWindows& windows) {
    Note("frames timed as median CPU on a canvas of " +
         SizeText(windows.ordinary->Canvas()->size()) +
         ", the main window's maximized on 1920 x 1080");
    // A tick rebuilds the board from the whole snake: a short one and the longest both count.
    // 100 us at 40 ticks a second is 0.4 % of a core, well inside the CPU figure's 1 %.
    for (const int length : {100, FieldCells - 1}) {
        const std::string snake = std::to_string(length);
        const double micros = runs.MedianCpuNanoseconds("BM_TickFrame/" + snake) / 1e3;
        Figure{"frame_tick_snake_" + snake, micros, "us", Limit::AtMost, 100, 1}.Print();
    }
    // A whole repaint comes with a new game, or when the window is uncovered.
    const double whole = runs.MedianCpuNanoseconds("BM_WholeFrameFullField") / 1e3;
    Figure{"frame_whole_full_field", whole, "us", Limit::AtMost, 500, 0}.Print();
}

// The same frames on a screen of twice the density, drawn from the 2x pictures (four times the
// pixels), and in a window a little too small for the field, which scales it down to fit: each
// against its 1:1 frame.
void PrintFrameRatios(const RunRecorder& runs, const FrameWindows& windows) {
    const QWidget& dense = *windows.dense->Canvas();
    const QWidget& small = *windows.small->Canvas();
    auto micros = [&runs](const std::string& name) {
        return runs.MedianCpuNanoseconds(name) / 1e3;
    };
    char text[256];
    std::snprintf(text, sizeof text,
                  "at density %.0f, a canvas of %s device pixels: tick %.1f us, whole %.0f us; "
                  "scaled to fit a canvas of %s: tick %.1f us, whole %.0f us",
                  dense.devicePixelRatioF(),
                  SizeText(dense.size() * dense.devicePixelRatioF()).c_str(),
                  micros("BM_TickFrame_Density2/100"), micros("BM_WholeFrameFullField_Density2"),
                  SizeText(small.size()).c_str(), micros("BM_TickFrame_ScaledToFit/100"),
                  micros("BM_WholeFrameFullField_ScaledToFit"));
    Note(text);
    // Judged on the whole frame, which draws every sprite: a tick's few sprites are lost in its
    // fixed costs, and its figure in the noise.
    const double oneToOne = micros("BM_WholeFrameFullField");
    Figure{"frame_whole_density_2_over_1to1", micros("BM_WholeFrameFullField_Density2") / oneToOne,
           "x", Limit::AtMost, 4.5}
        .Print();
    Figure{"frame_whole_scaled_to_fit_over_1to1",
           micros("BM_WholeFrameFullField_ScaledToFit") / oneToOne, "x", Limit::AtMost, 1.5}
        .Print();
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
        Figure{prefix + "mean_period_error", std::abs(ratio - 1.0) * 100.0, "%", Limit::AtMost, 1.0}
            .Print();
        Figure{prefix + "p99_period_stray", p99, "ms", Limit::AtMost, 2.0}.Print();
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
    // The frames are painted in real windows, on screens that need no display. The windows
    // write their score file when they go: not the player's.
    const QTemporaryDir folder;
    UseFrameScreens(folder.path());
    QApplication application(argc, argv);
    const FrameWindows windows =
        OpenFrameBenchmarks(folder.filePath(QStringLiteral("tapervine.ini")).toStdString());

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

    PrintFrameFigures(runs, windows);
    PrintFrameRatios(runs, windows);
    PrintClockFigures(runs);
    return 0;
}
