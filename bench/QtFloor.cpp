// The least any Qt Widgets program pays here, for comparison with the game's own figures:
// "prompt" shows only a dialog titled "Name" laid out as the game's name prompt, and ends when it
// is closed (start-up to a mapped dialog, timed from outside by startup_probe); "play" shows a
// maximized black window and repaints three 32-pixel squares every 25 ms for ten seconds, then
// prints its CPU use and peak resident memory.

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <string>

#include "bench/ProcessMeter.h"

using namespace glimmertail::bench;

namespace {

class BlackField final : public QWidget {
  public:
    BlackField() {
        QPalette black = palette();
        black.setColor(QPalette::Window, Qt::black);
        setPalette(black);
        setAutoFillBackground(true);
    }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.fillRect(QRect(x_, 100, 32, 32), Qt::red);
    }

  public:
    int x_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "prompt";
    if (mode == "prompt") {
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Name"));
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(new QLabel(QStringLiteral("Enter your name")));
        layout->addWidget(new QLineEdit(QStringLiteral("-")));
        layout->addWidget(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
        dialog.exec();
        return 0;
    }

    QMainWindow window;
    auto* field = new BlackField;
    window.setCentralWidget(field);
    window.showMaximized();
    window.setGeometry(window.screen()->availableGeometry());
    double cpuAtStart = 0;
    double wallAtStart = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [field] {
        const QRect old(field->x_, 100, 32, 32);
        field->x_ = (field->x_ + 30) % 990;
        field->repaint(QRegion(old) + QRect(field->x_, 100, 32, 32) + QRect(500, 300, 32, 32));
    });
    QTimer::singleShot(2000, [&] {
        tick.start(25);
        cpuAtStart = CpuSeconds();
        wallAtStart = WallSeconds();
    });
    QTimer::singleShot(12000, [&] {
        std::printf(
            "# floor of a bare Qt window, repainting three squares every 25 ms: CPU %.2f %%, "
            "peak resident %.1f MiB\n",
            (CpuSeconds() - cpuAtStart) / (WallSeconds() - wallAtStart) * 100.0, PeakResidentMiB());
        QApplication::quit();
    });
    return application.exec();
}
