// Awkward names go all the way round: given at the prompt, entered in the table at a game over,
// saved at exit, offered again at the next start and shown in the Top 10, each exactly as it was.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>
#include <string>

#include "game/Heading.h"
#include "qt/app/GameStart.h"
#include "qt/widgets/NamePrompt.h"
#include "qt/widgets/Top10Dialog.h"
#include "scores/ScoreFile.h"
#include "tests/qt/DialogAnswerer.h"

using namespace glimmertail;
using glimmertail::testing::AnswerNextModal;

namespace {

std::string Bytes(const QByteArray& bytes) {
    return bytes.toStdString();
}

// Types the text key by key, as a keyboard would, whatever characters it holds.
void Type(QLineEdit* entry, const QString& text) {
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Click, entry, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Answers the name prompt: types the name in place of what is offered, or takes what is offered.
void AnswerPrompt(QString* offered, bool takeOffered, const QString& typed) {
    AnswerNextModal([=](QWidget* modal) {
        auto* prompt = qobject_cast<NamePrompt*>(modal);
        QVERIFY(prompt != nullptr);
        *offered = prompt->Entry()->text();
        if (!takeOffered) {
            prompt->Entry()->clear();
            Type(prompt->Entry(), typed);
        }
        QTest::keyClick(prompt->Entry(), Qt::Key_Return);
    });
}

// The name in the Top 10's first row the next time it shows; the dialog is then closed.
void ReadFirstRowOfNextTop10(QString* name) {
    AnswerNextModal([name](QWidget* modal) {
        auto* top10 = qobject_cast<Top10Dialog*>(modal);
        QVERIFY(top10 != nullptr);
        *name = top10->findChild<QTreeWidget*>()->topLevelItem(0)->text(1);
        top10->accept();
    });
}

// Lays a three-candle snake against the top edge, so the next step ends the game.
void LaySnakeAgainstTheTop(SnakeGame& game) {
    game.LayOut({{4, 1}, {4, 2}, {4, 3}}, Heading::Up, game.Candles());
}

}  // namespace

class AwkwardNamesTest : public QObject {
    Q_OBJECT

  private slots:
    void aNameComesBackExactlyAsItWentIn_data();
    void aNameComesBackExactlyAsItWentIn();
};

void AwkwardNamesTest::aNameComesBackExactlyAsItWentIn_data() {
    QTest::addColumn<QByteArray>("fileAtFirstStart");  // empty for none
    QTest::addColumn<bool>("takeOffered");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("shown");

    const auto typed = [](const char* rule, const QString& name) {
        QTest::newRow(rule) << QByteArray() << false << name << name.toUtf8() << name;
    };
    typed("markup", QStringLiteral("<b>x</b>&amp;"));
    typed("255 characters", QStringLiteral("Wy 9;").repeated(51));
    typed("empty", QString());
    typed("leading and trailing blanks", QStringLiteral("  Dan  "));
    typed("double quotes around", QStringLiteral("\"Dan\""));
    typed("single quotes around", QStringLiteral("'Dan'"));
    typed("equals signs", QStringLiteral("=a=b="));
    typed("a section header", QStringLiteral("[1]"));
    typed("a comment's semicolon first", QStringLiteral(";Dan"));
    typed("a comment's hash first", QStringLiteral("#Dan"));
    typed("letters beyond ASCII", QStringLiteral("Zoë Ørsted ПЁС 雪"));

    QTest::newRow("bytes that are not UTF-8, from a file written elsewhere")
        << QByteArray("[11]\r\nname=\xE9t\xE9 \xFF\x80 D\xE4n\r\nrek=0\r\n") << true << QString()
        << QByteArray("\xE9t\xE9 \xFF\x80 D\xE4n")
        << QStringLiteral("été ÿ€ Dän");  // read in the code page such files come in
    QTest::newRow("quotes in a hand-edited file")
        << QByteArray("[11]\nname=\"  'Dan'  \"\n") << true << QString() << QByteArray("  'Dan'  ")
        << QStringLiteral("  'Dan'  ");
}

void AwkwardNamesTest::aNameComesBackExactlyAsItWentIn() {
    QFETCH(QByteArray, fileAtFirstStart);
    QFETCH(bool, takeOffered);
    QFETCH(QString, typed);
    QFETCH(QByteArray, name);
    QFETCH(QString, shown);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("glimmertail/tapervine.ini"));
    if (!fileAtFirstStart.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fileAtFirstStart);
    }

    // First run: the player gives the name and ends a game with it.
    {
        QString offered;
        AnswerPrompt(&offered, takeOffered, typed);
        const std::unique_ptr<MainWindow> form = OpenGame(path.toStdString(), 7);
        QCOMPARE(form->Session().Table().playerName, Bytes(name));

        LaySnakeAgainstTheTop(form->Session().Game());
        QString rowAtGameOver;
        ReadFirstRowOfNextTop10(&rowAtGameOver);
        form->Tick();
        QCOMPARE(rowAtGameOver, shown);
        QCOMPARE(form->Session().Table().topNames[1], Bytes(name));
        QCOMPARE(form->Session().Table().topScores[1], 3);
    }

    // Next run: the saved name is offered, taken as it is, and shown in the Top 10.
    {
        QString offered;
        AnswerPrompt(&offered, true, QString());
        const std::unique_ptr<MainWindow> form = OpenGame(path.toStdString(), 8);
        QCOMPARE(offered, shown);
        QCOMPARE(form->Session().Table().playerName, Bytes(name));
        QCOMPARE(form->Session().Table().topNames[1], Bytes(name));

        QString rowFromTheMenu;
        ReadFirstRowOfNextTop10(&rowFromTheMenu);
        form->ShowTop10();
        QCOMPARE(rowFromTheMenu, shown);
    }

    HighScoreTable saved;
    ReadScoreFile(path.toStdString(), saved);
    QCOMPARE(saved.topNames[1], Bytes(name));
    QCOMPARE(saved.topNames[WorkingSlot], Bytes(name));
}

QTEST_MAIN(AwkwardNamesTest)
#include "AwkwardNamesTest.moc"
