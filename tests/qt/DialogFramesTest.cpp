// The dialogs under a real window manager, which frames a window only once it is on screen: About,
// Help and the Top 10 open in the same spot the first time as every later time, their frames
// centred; the name prompt keeps its size when asked to maximize. Run on X11 with a window
// manager (tests/e2e/under_window_manager.sh); offscreen windows have no such frames.

#include <QGuiApplication>
#include <QMainWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <utility>

#include "qt/widgets/AboutBox.h"
#include "qt/widgets/HelpBox.h"
#include "qt/widgets/NamePrompt.h"
#include "qt/widgets/Top10Dialog.h"
#include "scores/HighScoreTable.h"
#include "tests/qt/DialogTestSupport.h"

using namespace glimmertail;
using namespace glimmertail::testing;

using DialogMaker = std::function<std::unique_ptr<QDialog>(QWidget* parent)>;
Q_DECLARE_METATYPE(DialogMaker)

namespace {

// The frame round a window as the window manager drew it (its _NET_FRAME_EXTENTS), read apart
// from Qt, whose own idea of the frame can lag behind. Nothing when there is none yet.
QMargins FrameExtentsOf(const QWidget& window) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window.winId()),
                                          QStringLiteral("_NET_FRAME_EXTENTS")});
    if (!xprop.waitForFinished(10000)) {
        return {};
    }
    // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
    const QRegularExpression extents(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"));
    const QRegularExpressionMatch match = extents.match(QString::fromLocal8Bit(xprop.readAll()));
    if (!match.hasMatch()) {
        return {};
    }
    return {match.captured(1).toInt(), match.captured(3).toInt(), match.captured(2).toInt(),
            match.captured(4).toInt()};
}

// The window manager frames a window when it gets round to it, which on a busy machine can be well
// after the window is exposed: waits for the frame to be there, giving up only after a long while.
QMargins WindowManagerFrameOf(const QWidget& window, int mostPolls = 600) {
    constexpr int PollMilliseconds = 50;
    QMargins frame = FrameExtentsOf(window);
    for (int polls = 0; frame.isNull() && polls < mostPolls; ++polls) {
        QTest::qWait(PollMilliseconds);
        frame = FrameExtentsOf(window);
    }
    return frame;
}

// Whether the window manager frames windows yet. Started just before the test, on a busy machine
// it may still be starting when the first window maps, and that window may never be framed: a
// fresh probe window is shown until one is.
bool WindowManagerFramesWindows() {
    constexpr int Probes = 12;
    constexpr int PollsEach = 100;
    for (int probe = 0; probe < Probes; ++probe) {
        QWidget window;
        window.resize(120, 80);
        window.show();
        if (!WindowManagerFrameOf(window, PollsEach).isNull()) {
            return true;
        }
        qInfo("probe window %d was not framed; showing a fresh one", probe + 1);
    }
    return false;
}

}  // namespace

class DialogFramesTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"),
                 "needs X11 and a window manager");
        QVERIFY2(WindowManagerFramesWindows(), "no window manager frames windows");
    }

    void opensInTheSamePlaceEachTime_data() {
        QTest::addColumn<DialogMaker>("make");
        QTest::addColumn<bool>("ownerMaximized");
        const std::array<std::pair<const char*, DialogMaker>, 3> dialogs = {{
            {"About", [](QWidget* parent) { return std::make_unique<AboutBox>(parent); }},
            {"Help", [](QWidget* parent) { return std::make_unique<HelpBox>(parent); }},
            {"Top 10",
             [this](QWidget* parent) { return std::make_unique<Top10Dialog>(table_, parent); }},
        }};
        // The main window opens maximized; the player may restore it, and its frame then differs.
        for (const bool maximized : {true, false}) {
            for (const auto& [name, make] : dialogs) {
                QTest::addRow("%s, main window %s", name, maximized ? "maximized" : "restored")
                    << make << maximized;
            }
        }
    }

    void opensInTheSamePlaceEachTime() {
        QFETCH(DialogMaker, make);
        QFETCH(bool, ownerMaximized);
        QMainWindow owner;
        owner.resize(550, 600);
        if (ownerMaximized) {
            owner.showMaximized();
        } else {
            owner.show();
        }
        QVERIFY2(!WindowManagerFrameOf(owner).isNull(), "the window manager framed no main window");
        (void)SettledGeometry(owner);

        const std::unique_ptr<QDialog> dialog = make(&owner);
        const QString fault = PlacementFault(
            *dialog, [](const QWidget& window) { return WindowManagerFrameOf(window); });
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void theNamePromptCannotBeMaximized() {
        NamePrompt prompt("-");
        prompt.show();
        (void)SettledGeometry(prompt);
        const QSize size = prompt.size();
        prompt.showMaximized();
        (void)SettledGeometry(prompt);
        QCOMPARE(prompt.size(), size);
        SaveScreenshot(prompt, QStringLiteral("name-prompt"));
    }

  private:
    HighScoreTable table_;
};

QTEST_MAIN(DialogFramesTest)
#include "DialogFramesTest.moc"
