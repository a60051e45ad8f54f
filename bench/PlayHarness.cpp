// Plays the game in the real window for a while and measures the process: CPU while playing at
// 400 ms and at 25 ms and while paused, then the peak resident memory. The game starts as the
// program starts it, the name prompt answered at once; a snake of 100 is then laid along the
// field tour and steered along it, so it lives through every measurement.

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include "bench/FieldTour.h"
#include "bench/Figure.h"
#include "bench/ProcessMeter.h"
#include "qt/app/GameStart.h"
#include "scores/XdgScoreFilePlace.h"
#include "session/Command.h"

using namespace glimmertail;
using namespace glimmertail::bench;

namespace {

constexpr int MeasureSeconds = 10;
constexpr int SnakeLength = 100;
constexpr std::uint32_t HarnessSeed = 4;
constexpr const char* FastPlayBegins = "# playing at 25 ms from now";

// Closes the name prompt as soon as it is up, as a player who takes the offered name.
void AnswerPromptAtOnce() {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll] {
        if (auto* prompt = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            prompt->reject();
            poll->deleteLater();
        }
    });
    poll->start(1);
}

// One stretch of measurement: CPU used over wall time, and the ticks seen meanwhile.
struct Measurement {
    double cpu = 0;
    double wall = 0;
    int ticks = 0;
    double Percent() const { return cpu / wall * 100.0; }
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("glimmertail"));

    AnswerPromptAtOnce();
    const std::unique_ptr<MainWindow> window = OpenGame(XdgScoreFilePath(), HarnessSeed);
    LayOutOnTour(window->Session().Game(), SnakeLength);

    int ticks = 0;
    // Runs after the window's own tick: steer for the step to come.
    QObject::connect(&window->Clock(), &TickClock::Ticked, [&] {
        ++ticks;
        SteerAlongTour(window->Session().Game());
    });

    window->showMaximized();
    // Without a window manager nothing maximizes the window; do what one would.
    const QRect screen = window->screen()->availableGeometry();
    if (window->geometry() != screen) {
        window->setGeometry(screen);
    }

    std::vector<Measurement> measurements;
    double cpuAtStart = 0, wallAtStart = 0;
    int ticksAtStart = 0;
    auto startMeasuring = [&] {
        cpuAtStart = CpuSeconds();
        wallAtStart = WallSeconds();
        ticksAtStart = ticks;
    };
    auto stopMeasuring = [&] {
        measurements.push_back(
            {CpuSeconds() - cpuAtStart, WallSeconds() - wallAtStart, ticks - ticksAtStart});
    };
    const int measure = MeasureSeconds * 1000;
    // 400 ms: settle for two seconds, then measure.
    QTimer::singleShot(2000, startMeasuring);
    QTimer::singleShot(2000 + measure, [&] {
        stopMeasuring();
        // The plus key down to the floor: the next step takes the clock to 25 ms.
        while (window->Session().Clock().Interval() > 20) {
            window->Session().Do(Command::Faster);
        }
        // The sign for scripts/bench to start the bare Qt floor beside this stretch, so that the
        // two are measured under the same load.
        std::printf("%s\n", FastPlayBegins);
        std::fflush(stdout);
    });
    QTimer::singleShot(3000 + measure, startMeasuring);
    QTimer::singleShot(3000 + 2 * measure, [&] {
        stopMeasuring();
        window->Session().Do(Command::TogglePause);
    });
    QTimer::singleShot(3500 + 2 * measure, startMeasuring);
    QTimer::singleShot(3500 + 3 * measure, [&] {
        stopMeasuring();
        QApplication::quit();
    });
    application.exec();

    const double peak = PeakResidentMiB();
    const int length = window->Session().Game().SnakeLength();
    const bool alive = length == SnakeLength && measurements.size() == 3;
    std::printf("# play harness: window %dx%d, snake of %d at the end (%s)\n", window->width(),
                window->height(), length,
                alive ? "lived throughout" : "did not live through: figures void");
    for (const Measurement& measured : measurements) {
        std::printf("#   %.1f s: %d ticks, %.3f s CPU, %.3f %%\n", measured.wall, measured.ticks,
                    measured.cpu, measured.Percent());
    }
    // A measurement only counts when the clock ticked as it should throughout.
    auto valid = [&](std::size_t index, int expectedTicks) {
        if (!alive || index >= measurements.size()) {
            return std::numeric_limits<double>::quiet_NaN();
        }
        const Measurement& measured = measurements[index];
        const bool ticked =
            expectedTicks == 0 ? measured.ticks == 0
                               : std::abs(measured.ticks - expectedTicks) <= expectedTicks / 10 + 1;
        return ticked ? measured.Percent() : std::numeric_limits<double>::quiet_NaN();
    };
    Figure{"cpu_playing_400ms", valid(0, MeasureSeconds * 1000 / 400), "%", Limit::Under, 1.0, 2}
        .Print();
    Figure{"cpu_playing_25ms", valid(1, MeasureSeconds * 1000 / 25), "%", Limit::Under, 1.0, 2}
        .Print();
    Figure{"cpu_paused", valid(2, 0), "%", Limit::AtMost, 0.0, 1}.Print();
    Figure{"rss_peak_playing", peak, "MiB", Limit::Under, 40.0, 1}.Print();
    return 0;
}
