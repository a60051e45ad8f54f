// Plays the game in the real window for a while and measures the process: CPU while playing at
// 400 ms and at 25 ms and while paused, then the peak resident memory. The name prompt is
// answered at once and the snake is steered round a ring with the arrow keys, so it lives through
// every window of measurement.

#include <sys/resource.h>

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Figure.h"
#include "ui/AboutBox.h"
#include "ui/HelpBox.h"
#include "ui/KeyCodes.h"
#include "ui/MainWindow.h"
#include "ui/ScoreFileLocation.h"
#include "ui/Top10Dialog.h"

using namespace glimmertail;
using glimmertail::bench::Figure;
using glimmertail::bench::Limit;

namespace {

constexpr int MeasureSeconds = 10;
constexpr int SnakeLength = 100;
constexpr std::uint32_t HarnessSeed = 4;

struct Square {
    int column;
    int row;
};

// The cells one in from the edge, clockwise from the top-left: 104 cells, room for a snake of 100.
std::vector<Square> Ring() {
    std::vector<Square> ring;
    const int left = 2, top = 2, right = FieldColumns - 1, bottom = FieldRows - 1;
    for (int column = left; column < right; ++column)
        ring.push_back({column, top});
    for (int row = top; row < bottom; ++row)
        ring.push_back({right, row});
    for (int column = right; column > left; --column)
        ring.push_back({column, bottom});
    for (int row = bottom; row > top; --row)
        ring.push_back({left, row});
    return ring;
}

std::int32_t HeadingBetween(const Square& from, const Square& to) {
    if (to.column != from.column) {
        return to.column < from.column ? VK_LEFT : VK_RIGHT;
    }
    return to.row < from.row ? VK_UP : VK_DOWN;
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double PeakResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;  // the kernel counts in kB
        }
    }
    return std::numeric_limits<double>::quiet_NaN();
}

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

// Lays the snake along the ring, head first, and moves candles off its track.
void LaySnake(SnakeGame& game, const std::vector<Square>& ring) {
    int moved = 0;
    for (const Square& cell : ring) {
        if (std::as_const(game).Candles.At(cell.column, cell.row) == CellCandle) {
            game.Candles.At(cell.column, cell.row) = CellEmpty;
            game.Candles.At(10 + moved++, FieldRows / 2) = CellCandle;  // well inside the ring
        }
    }
    game.SnakeLength = SnakeLength;
    for (int k = 1; k <= SnakeLength; ++k) {
        const Square& cell = ring[static_cast<std::size_t>(SnakeLength - k)];
        game.BodyX[k] = cell.column;
        game.BodyY[k] = cell.row;
    }
    game.Direction = HeadingBetween(ring[SnakeLength - 1], ring[SnakeLength]);
    game.ComposeBoard();
}

// One window of measurement: CPU used over wall time, and the ticks seen meanwhile.
struct Window {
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
    MainWindow form(ScoreFileLocation(), HarnessSeed);
    Top10Dialog top10(form.Table(), &form);
    AboutBox about(&form);
    HelpBox help(&form);
    form.SetDialogs(&top10, &about, &help);

    const std::vector<Square> ring = Ring();
    LaySnake(form.Game(), ring);

    int ticks = 0;
    // Runs after the game's own tick handler: steer for the step to come.
    QObject::connect(&form.Timer, &GameTimer::Ticked, [&] {
        ++ticks;
        const SnakeGame& game = std::as_const(form.Game());
        for (std::size_t i = 0; i < ring.size(); ++i) {
            if (ring[i].column == game.BodyX[1] && ring[i].row == game.BodyY[1]) {
                const std::int32_t heading = HeadingBetween(ring[i], ring[(i + 1) % ring.size()]);
                if (heading != game.Direction) {
                    form.HandleKey(heading);
                }
                break;
            }
        }
    });

    form.showMaximized();
    // Without a window manager nothing maximizes the window; do what one would.
    const QRect screen = form.screen()->availableGeometry();
    if (form.geometry() != screen) {
        form.setGeometry(screen);
    }

    std::vector<Window> windows;
    double cpuAtStart = 0, wallAtStart = 0;
    int ticksAtStart = 0;
    auto startWindow = [&] {
        cpuAtStart = CpuSeconds();
        wallAtStart = WallSeconds();
        ticksAtStart = ticks;
    };
    auto endWindow = [&] {
        windows.push_back(
            {CpuSeconds() - cpuAtStart, WallSeconds() - wallAtStart, ticks - ticksAtStart});
    };
    const int measure = MeasureSeconds * 1000;
    // 400 ms: settle for two seconds, then measure.
    QTimer::singleShot(2000, startWindow);
    QTimer::singleShot(2000 + measure, [&] {
        endWindow();
        // The plus key down to the floor: the next step takes the clock to 25 ms.
        while (form.Timer.Interval() > 20) {
            form.HandleKey(VK_ADD);
        }
    });
    QTimer::singleShot(3000 + measure, startWindow);
    QTimer::singleShot(3000 + 2 * measure, [&] {
        endWindow();
        form.HandleKey(VK_PAUSE);
    });
    QTimer::singleShot(3500 + 2 * measure, startWindow);
    QTimer::singleShot(3500 + 3 * measure, [&] {
        endWindow();
        QApplication::quit();
    });
    application.exec();

    const double peak = PeakResidentMiB();
    const bool alive = std::as_const(form.Game()).SnakeLength == SnakeLength && windows.size() == 3;
    std::printf("# play harness: window %dx%d, snake of %d at the end (%s)\n", form.width(),
                form.height(), form.Game().SnakeLength,
                alive ? "lived throughout" : "did not live through: figures void");
    for (const Window& window : windows) {
        std::printf("#   %.1f s: %d ticks, %.3f s CPU, %.3f %%\n", window.wall, window.ticks,
                    window.cpu, window.Percent());
    }
    // A window only counts when the clock ticked as it should throughout.
    auto valid = [&](std::size_t index, int expectedTicks) {
        if (!alive || index >= windows.size()) {
            return std::numeric_limits<double>::quiet_NaN();
        }
        const Window& window = windows[index];
        const bool ticked = expectedTicks == 0
                                ? window.ticks == 0
                                : std::abs(window.ticks - expectedTicks) <= expectedTicks / 10 + 1;
        return ticked ? window.Percent() : std::numeric_limits<double>::quiet_NaN();
    };
    const int seconds = MeasureSeconds;
    std::printf("%s\n", Figure{"cpu_playing_400ms", valid(0, seconds * 1000 / 400), "%",
                               Limit::Under, 1.0, 2}
                            .Line()
                            .c_str());
    std::printf("%s\n",
                Figure{"cpu_playing_25ms", valid(1, seconds * 1000 / 25), "%", Limit::Under, 1.0, 2}
                    .Line()
                    .c_str());
    std::printf("%s\n",
                Figure{"cpu_paused", valid(2, 0), "%", Limit::AtMost, 0.0, 1}.Line().c_str());
    std::printf("%s\n",
                Figure{"rss_peak_playing", peak, "MiB", Limit::Under, 40.0, 1}.Line().c_str());
    return 0;
}
