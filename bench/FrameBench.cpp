// What a frame costs on the game's own paint path, in the real main window: a tick, which
// composes the board afresh and repaints only the sprites that changed, and a repaint of the
// whole window over a full field, as when it is uncovered or a new game starts; the latter also
// on a screen of twice the density and in a window that scales the field down to fit.

#include "bench/FrameBench.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <cstdint>

#include "bench/FieldTour.h"
#include "qt/widgets/FieldCanvas.h"
#include "scores/ScoreKeeper.h"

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
    LayOutOnTour(window.Session().Game(), length);
    // One step untimed, so that the screen shows the laid-out snake whatever an earlier run left
    // there: from then on every step repaints its changes.
    SteerAlongTour(window.Session().Game());
    window.Tick();
    const PaintCounter paints(*window.Canvas());
    for (auto _ : state) {
        SteerAlongTour(window.Session().Game());
        window.Tick();
    }
    if (window.Session().Game().SnakeLength() != length || !paints.PaintedEach(state)) {
        state.SkipWithError("the snake ate, or a tick painted nothing");
    }
}

void WholeFrame(benchmark::State& state, MainWindow& window) {
    LayOutOnTour(window.Session().Game(), FieldCells);
    const PaintCounter paints(*window.Canvas());
    for (auto _ : state) {
        window.Canvas()->repaint();
    }
    if (!paints.PaintedEach(state)) {
        state.SkipWithError("the window did not paint");
    }
}

// A main window with its clock stopped, shown on a screen at the given size from its top left.
std::unique_ptr<MainWindow> OpenWindow(const std::string& scoreFilePath, QScreen* screen,
                                       QSize size) {
    auto window = std::make_unique<MainWindow>(ScoreKeeper(scoreFilePath), 1);
    window->Session().Clock().SetEnabled(false);
    window->setScreen(screen);
    window->setGeometry(QRect(screen->geometry().topLeft(), size));
    window->show();
    // Only a window on screen paints.
    QElapsedTimer waited;
    waited.start();
    while (!window->windowHandle()->isExposed() && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return window;
}

// A tick with a snake of 100, and a whole repaint over a full field, in the window.
void RegisterFrames(const std::string& suffix, MainWindow& window) {
    benchmark::RegisterBenchmark(("BM_TickFrame" + suffix).c_str(),
                                 [&window](benchmark::State& state) { TickFrame(state, window); })
        ->Arg(100)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_WholeFrameFullField" + suffix).c_str(),
                                 [&window](benchmark::State& state) { WholeFrame(state, window); })
        ->Unit(benchmark::kMicrosecond);
}

}  // namespace

void UseFrameScreens(const QString& folder) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen") {
        return;
    }
    const QString path = folder + QStringLiteral("/screens.json");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(R"({"screens": [
            {"name": "ordinary", "x": 0, "y": 0, "width": 1920, "height": 1080,
             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
            {"name": "dense", "x": 1920, "y": 0, "width": 3840, "height": 2160,
             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toLocal8Bit());
    // Twice the density as Qt's scaling makes it on X11, with a backing store of twice the size:
    // the offscreen platform's own "dpr" leaves the backing store at the logical size.
    qputenv("QT_SCREEN_SCALE_FACTORS", "ordinary=1;dense=2");
}

FrameWindows OpenFrameBenchmarks(const std::string& scoreFilePath) {
    // Told apart by their density: Qt lists them in an order of its own.
    QScreen* ordinary = QGuiApplication::primaryScreen();
    QScreen* dense = ordinary;
    for (QScreen* screen : QGuiApplication::screens()) {
        (screen->devicePixelRatio() == 1 ? ordinary : dense) = screen;
    }
    FrameWindows windows;
    windows.ordinary = OpenWindow(scoreFilePath, ordinary, QSize(1920, 1080));
    windows.small = OpenWindow(scoreFilePath, ordinary, QSize(1280, 720));
    windows.dense = OpenWindow(scoreFilePath, dense, QSize(1920, 1080));

    MainWindow& shown = *windows.ordinary;
    RegisterFrames("", shown);
    benchmark::RegisterBenchmark("BM_TickFrame",
                                 [&shown](benchmark::State& state) { TickFrame(state, shown); })
        ->Arg(FieldCells - 1)
        ->Unit(benchmark::kMicrosecond);
    RegisterFrames("_Density2", *windows.dense);
    RegisterFrames("_ScaledToFit", *windows.small);
    return windows;
}

}  // namespace glimmertail::bench
