// How the game's windows present themselves to the desktop: every dialog belongs to the main
// window, so that compositors which centre a dialog over its window do so; the name prompt, which
// comes before any window, stands on its own; boxes of a fixed size ask for a close button only;
// and the game leaves placing windows to the platforms that place them themselves.

#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "qt/app/GameStart.h"
#include "qt/widgets/AboutBox.h"
#include "qt/widgets/ErrorBox.h"
#include "qt/widgets/HelpBox.h"
#include "qt/widgets/MainWindow.h"
#include "qt/widgets/NamePrompt.h"
#include "qt/widgets/ScreenCentre.h"
#include "qt/widgets/Top10Dialog.h"
#include "scores/HighScoreTable.h"
#include "tests/qt/DialogAnswerer.h"

using namespace glimmertail;
using glimmertail::testing::AnswerNextModal;

Q_DECLARE_METATYPE(std::function<void(MainWindow&)>)

namespace {

using Opening = std::function<void(MainWindow&)>;

// The window the desktop is told a dialog belongs to, read while the dialog is up.
struct Belonging {
    bool seen = false;
    QWindow* transientParent = nullptr;
    Qt::WindowType type = Qt::Widget;
};

void NoteAndClose(Belonging* belonging) {
    AnswerNextModal([belonging](QWidget* modal) {
        QVERIFY(modal != nullptr);
        belonging->seen = true;
        belonging->transientParent = modal->windowHandle()->transientParent();
        belonging->type = modal->windowType();
        qobject_cast<QDialog*>(modal)->reject();
    });
}

}  // namespace

class DesktopMannersTest : public QObject {
    Q_OBJECT

  private slots:
    void everyDialogBelongsToTheMainWindow_data() {
        QTest::addColumn<Opening>("open");
        QTest::newRow("About") << Opening([](MainWindow& window) { window.ShowAbout(); });
        QTest::newRow("Help") << Opening([](MainWindow& window) { window.ShowHelp(); });
        QTest::newRow("Top 10") << Opening([](MainWindow& window) { window.ShowTop10(); });
        QTest::newRow("an error box named for the window") << Opening([](MainWindow& window) {
            ShowError(&window, std::runtime_error("Unable to write to /x"));
        });
        // A save at the very end names no window; the box still belongs to the game's.
        QTest::newRow("an error box named for no window") << Opening(
            [](MainWindow&) { ShowError(nullptr, std::runtime_error("Unable to write to /x")); });
    }

    void everyDialogBelongsToTheMainWindow() {
        QFETCH(Opening, open);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const std::unique_ptr<MainWindow> window = OpenGame(
            folder.filePath(QStringLiteral("tapervine.ini")).toStdString(), 7,
            [](const std::string& offered) { return std::optional<std::string>(offered); });
        window->Clock().Stop();  // no game over while the dialogs are looked at
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        Belonging belonging;
        NoteAndClose(&belonging);
        open(*window);
        QVERIFY(belonging.seen);
        QCOMPARE(belonging.type, Qt::Dialog);
        QCOMPARE(belonging.transientParent, window->windowHandle());
    }

    // Before the game's window there is nothing to belong to: the prompt is a dialog of its own,
    // in the middle of the screen.
    void theNamePromptStandsOnItsOwnInTheMiddleOfTheScreen() {
        NamePrompt prompt("-");
        Belonging belonging;
        QPoint centre;
        AnswerNextModal([&](QWidget* modal) {
            QVERIFY(modal == &prompt);
            centre = prompt.frameGeometry().center();
            belonging.seen = true;
            belonging.transientParent = prompt.windowHandle()->transientParent();
            belonging.type = prompt.windowType();
            prompt.reject();
        });
        prompt.exec();
        QVERIFY(belonging.seen);
        QCOMPARE(belonging.type, Qt::Dialog);
        QCOMPARE(belonging.transientParent, nullptr);
        const QPoint screenCentre = prompt.screen()->availableGeometry().center();
        QVERIFY2((centre - screenCentre).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("prompt centred at %1,%2, the screen at %3,%4")
                                .arg(centre.x())
                                .arg(centre.y())
                                .arg(screenCentre.x())
                                .arg(screenCentre.y())));
    }

    // Minimizing a box of fixed size hides it behind the game; maximizing it cannot make it
    // larger; and on a narrow box the extra buttons leave its title no room.
    void fixedSizeBoxesAskForACloseButtonOnly() {
        const HighScoreTable table;
        Top10Dialog top10(table);
        AboutBox about;
        HelpBox help;
        NamePrompt prompt("-");
        QMessageBox* errorBox = nullptr;
        AnswerNextModal([&errorBox](QWidget* modal) {
            errorBox = qobject_cast<QMessageBox*>(modal);
            QVERIFY(errorBox != nullptr);
            const Qt::WindowFlags flags = errorBox->windowFlags();
            QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
            QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
            QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
            errorBox->accept();
        });
        ShowError(nullptr, std::runtime_error("Unable to write to /x"));
        QVERIFY(errorBox != nullptr);

        for (QWidget* box : std::initializer_list<QWidget*>{&top10, &about, &help, &prompt}) {
            const Qt::WindowFlags flags = box->windowFlags();
            const QString name = box->windowTitle();
            QVERIFY2(box->minimumSize() == box->maximumSize(), qPrintable(name));
            QCOMPARE(box->windowType(), Qt::Dialog);
            // Customized: the platform adds no buttons of its own choosing.
            QVERIFY2(flags.testFlag(Qt::CustomizeWindowHint), qPrintable(name));
            QVERIFY2(flags.testFlag(Qt::WindowTitleHint), qPrintable(name));
            QVERIFY2(flags.testFlag(Qt::WindowCloseButtonHint), qPrintable(name));
            QVERIFY2(!flags.testFlag(Qt::WindowMinimizeButtonHint), qPrintable(name));
            QVERIFY2(!flags.testFlag(Qt::WindowMaximizeButtonHint), qPrintable(name));
            QVERIFY2(!flags.testFlag(Qt::WindowContextHelpButtonHint), qPrintable(name));
        }
    }

    void placesWindowsOnlyWhereThePlatformLetsIt_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("placed");
        QTest::newRow("X11") << QStringLiteral("xcb") << true;
        QTest::newRow("offscreen") << QStringLiteral("offscreen") << true;
        QTest::newRow("Windows") << QStringLiteral("windows") << true;
        QTest::newRow("Wayland") << QStringLiteral("wayland") << false;
        QTest::newRow("Wayland over EGL") << QStringLiteral("wayland-egl") << false;
    }

    void placesWindowsOnlyWhereThePlatformLetsIt() {
        QFETCH(QString, platform);
        QFETCH(bool, placed);
        QCOMPARE(PlatformPlacesWindowsAsAsked(platform), placed);
    }
};

QTEST_MAIN(DesktopMannersTest)
#include "DesktopMannersTest.moc"
