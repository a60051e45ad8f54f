// The error box shows its text exactly as it is: a path holding markup reads as typed. Its caption
// is the game's name, as the desktop lists the game, whatever the program's own name. A message's
// kind picks its icon.

#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include <stdexcept>
#include <utility>

#include "qt/widgets/ErrorBox.h"
#include "tests/qt/DialogAnswerer.h"

using namespace glimmertail;
using glimmertail::testing::AnswerNextModal;

namespace {

// The text the next error box shows, as its label draws it; the box is then closed.
void ReadNextErrorBox(QString* shown, bool* plain, QString* caption = nullptr) {
    AnswerNextModal([shown, plain, caption](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box != nullptr);
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label != nullptr);
        *shown = label->text();
        *plain = label->textFormat() == Qt::PlainText;
        if (caption != nullptr) {
            *caption = box->windowTitle();
        }
        box->accept();
    });
}

}  // namespace

class ErrorBoxTest : public QObject {
    Q_OBJECT

  private slots:
    void showsItsTextAsPlainText_data() {
        QTest::addColumn<QString>("message");
        QTest::newRow("bold tags")
            << QStringLiteral("Unable to write to /home/<b>dan</b>/tapervine.ini");
        QTest::newRow("an entity") << QStringLiteral("Unable to write to /tmp/a&amp;b/x.ini");
        QTest::newRow("a line break tag") << QStringLiteral("Unable to write to /tmp/<br>x.ini");
    }

    void showsItsTextAsPlainText() {
        QFETCH(QString, message);
        QString shown;
        bool plain = false;
        ReadNextErrorBox(&shown, &plain);
        ShowError(nullptr, std::runtime_error(message.toStdString()));
        QCOMPARE(shown, message);
        QVERIFY2(plain, "the box reads its text as markup");
    }

    // Kept results saved at the start are news, not an error.
    void aMessageShowsTheIconOfItsKind() {
        const std::pair<MessageKind, QMessageBox::Icon> kinds[] = {
            {MessageKind::Error, QMessageBox::Critical},
            {MessageKind::News, QMessageBox::Information},
        };
        for (const auto& [kind, icon] : kinds) {
            QMessageBox::Icon shown = QMessageBox::NoIcon;
            AnswerNextModal([&shown](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                QVERIFY(box != nullptr);
                shown = box->icon();
                box->accept();
            });
            ShowMessageBox(nullptr, kind, "They are saved in the Top 10 now.");
            QCOMPARE(shown, icon);
        }
    }

    void anUnknownErrorIsPlainToo() {
        QString shown;
        bool plain = false;
        QString caption;
        ReadNextErrorBox(&shown, &plain, &caption);
        QCoreApplication::setApplicationName(QStringLiteral("glimmertail"));
        RunHandler(nullptr, [] { throw 42; });
        QCOMPARE(shown, QStringLiteral("An unexpected error occurred."));
        QVERIFY(plain);
        QCOMPARE(caption, QStringLiteral("Glimmertail"));
    }
};

QTEST_MAIN(ErrorBoxTest)
#include "ErrorBoxTest.moc"
