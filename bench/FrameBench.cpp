// What a frame costs on the game's own paint path, in the real main window: a tick, which
// composes the board afresh and repaints only the sprites that changed, and a repaint of the
// whole window over a full field, as when it is uncovered or a new game starts.

#include "FrameBench.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWindow>

#include <cstdint>

#include "FieldTour.h"
#include "scores/HighScoreTable.h"
#include "ui/FieldCanvas.h"

namespace glimmertail::bench {
namespace {

// Counts a widget's paints, so that a benchmark whose repaints never happened says so.
class PaintCounter final : public QObject {
  public:
    explicit PaintCounter(QWidget& widget) : widget_(widget) { widget_.installEventFilter(this); }
    ~PaintCounter() override { widget_.removeEventFilter(this); }

    bool PaintedEach(const benchmark::State& state) const {
        return paints_ >= static_cast<std::int64_t>(state.iterations());
    }

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        paints_ += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }

  private:
    QWidget& widget_;
    std::int64_t paints_ = 0;
};

void TickFrame(benchmark::State& state, MainWindow& window) {
    const int length = static_cast<int>(state.range(0));
    LayOutOnTour(window.Game(), length);
    // One step untimed, so that the screen shows the laid-out snake whatever an earlier run left
    // there: from then on every step repaints its changes.
    SteerAlongTour(window.Game());
    window.Tick();
    const PaintCounter paints(*window.Canvas());
    for (auto _ : state) {
        SteerAlongTour(window.Game());
        window.Tick();
    }
    if (window.Game().SnakeLength() != length || !paints.PaintedEach(state)) {
        state.SkipWithError("the snake ate, or a tick painted nothing");
    }
}

void WholeFrame(benchmark::State& state, MainWindow& window) {
    LayOutOnTour(window.Game(), FieldCells);
    const PaintCounter paints(*window.Canvas());
    for (auto _ : state) {
        window.Canvas()->repaint();
    }
    if (!paints.PaintedEach(state)) {
        state.SkipWithError("the window did not paint");
    }
}

}  // namespace

std::unique_ptr<MainWindow> OpenFrameBenchmarks(const std::string& scoreFilePath) {
    auto window = std::make_unique<MainWindow>(scoreFilePath, HighScoreTable(), 1);
    window->Clock().SetEnabled(false);
    window->setGeometry(0, 0, 1920, 1080);
    window->show();
    // Only a window on screen paints.
    QElapsedTimer waited;
    waited.start();
    while (!window->windowHandle()->isExposed() && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    MainWindow& shown = *window;
    benchmark::RegisterBenchmark("BM_TickFrame",
                                 [&shown](benchmark::State& state) { TickFrame(state, shown); })
        ->Arg(100)
        ->Arg(FieldCells - 1)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_WholeFrameFullField", [&shown](benchmark::State& state) {
        WholeFrame(state, shown);
    })->Unit(benchmark::kMicrosecond);
    return window;
}

}  // namespace glimmertail::bench
