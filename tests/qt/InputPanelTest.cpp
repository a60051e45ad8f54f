// The on-screen keyboard: the name prompt's entry may bring it up, and it goes when the prompt
// closes; the game's window, which has nothing to type into, never asks for it. Run with the
// tests' recording input context, which keeps the keyboard's state as a desktop would.

#include <QApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <string>

#include "qt/app/GameStart.h"
#include "qt/widgets/FieldCanvas.h"
#include "qt/widgets/MainWindow.h"
#include "qt/widgets/NamePrompt.h"
#include "tests/qt/DialogAnswerer.h"

using namespace glimmertail;
using glimmertail::testing::AnswerNextModal;

namespace {

bool PanelUp() {
    return QGuiApplication::inputMethod()->isVisible();
}

// Whether the object with the keyboard's focus takes typed text, as the input context asks it.
bool FocusTakesText() {
    QObject* focus = QGuiApplication::focusObject();
    if (focus == nullptr) {
        return false;
    }
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(focus, &query);
    return query.value(Qt::ImEnabled).toBool();
}

}  // namespace

class InputPanelTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        // Without it every check below would pass for want of a keyboard to show.
        QInputMethod* method = QGuiApplication::inputMethod();
        method->show();
        QVERIFY2(method->isVisible(),
                 "the recording input context did not load: run with QT_IM_MODULE=recording "
                 "and QT_PLUGIN_PATH naming the tests' plugin folder");
        method->hide();
        QVERIFY(!method->isVisible());
    }

    // However the prompt closes, the keyboard its entry asked for goes with it, and the game's
    // window asks for none while the player steers, opens the menu's boxes and starts anew.
    void theKeyboardGoesWithThePromptAndNeverComesBack_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("a name typed and Return") << true;
        QTest::newRow("Escape") << false;
    }

    void theKeyboardGoesWithThePromptAndNeverComesBack() {
        QFETCH(bool, accept);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QSignalSpy panelChanges(QGuiApplication::inputMethod(), &QInputMethod::visibleChanged);
        bool panelUpWhileTyping = false;
        AnswerNextModal([&panelUpWhileTyping, accept](QWidget* modal) {
            auto* prompt = qobject_cast<NamePrompt*>(modal);
            QVERIFY(prompt != nullptr);
            // A tap on the entry, as on a touch screen, brings the keyboard up.
            QTest::mouseClick(prompt->Entry(), Qt::LeftButton);
            panelUpWhileTyping = PanelUp();
            QTest::keyClicks(prompt->Entry(), QStringLiteral("Zed"));
            QTest::keyClick(prompt->Entry(), accept ? Qt::Key_Return : Qt::Key_Escape);
        });
        const std::unique_ptr<MainWindow> window =
            OpenGame(folder.filePath(QStringLiteral("tapervine.ini")).toStdString(), 7);
        QVERIFY(window != nullptr);
        QVERIFY(panelUpWhileTyping);
        QVERIFY(!PanelUp());
        const int changesAfterPrompt = panelChanges.count();

        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QVERIFY(!FocusTakesText());
        QTest::mouseClick(window->Canvas(), Qt::LeftButton);
        QTest::keyClick(window.get(), Qt::Key_Left);
        QTest::keyClick(window.get(), Qt::Key_F2);
        AnswerNextModal([](QWidget* modal) {
            QVERIFY(modal != nullptr);
            QTest::mouseClick(modal, Qt::LeftButton);
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        window->ShowHelp();
        QTest::mouseClick(window->Canvas(), Qt::LeftButton);
        QVERIFY(!FocusTakesText());
        QVERIFY(!PanelUp());
        QCOMPARE(panelChanges.count(), changesAfterPrompt);
    }
};

QTEST_MAIN(InputPanelTest)
#include "InputPanelTest.moc"
