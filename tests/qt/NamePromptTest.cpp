// The name prompt: the game's icon and a fixed size; names from the file offered whole as they
// read and given back as the very bytes they were; typed names in UTF-8; at most 255 characters
// typed, counted as a reader counts them, and never half a character.

#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <string>

#include "qt/widgets/NamePrompt.h"

using namespace glimmertail;

namespace {

QImage IconPicture(const QIcon& icon) {
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Types the text into the entry, each key's text given whole, as a keyboard sends it.
void Type(QLineEdit& entry, const QStringList& keys) {
    for (const QString& key : keys) {
        QTest::sendKeyEvent(QTest::Click, &entry, Qt::Key_unknown, key, Qt::NoModifier);
    }
}

const QString Emoji = QStringLiteral("\U0001F56F");  // a candle, two UTF-16 units

}  // namespace

class NamePromptTest : public QObject {
    Q_OBJECT

  private slots:
    void hasTheCandleIconAndAFixedSize() {
        NamePrompt prompt("-");
        const QImage icon = IconPicture(prompt.windowIcon());
        QVERIFY(!icon.isNull());
        QCOMPARE(icon, IconPicture(QIcon(QStringLiteral(":/assets/Candle.ico"))));
        QCOMPARE(prompt.minimumSize(), prompt.maximumSize());
        QVERIFY(prompt.width() >= prompt.sizeHint().width());
    }

    void offersTheNameAsItReadsAndGivesBackItsBytes_data() {
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<QString>("offered");
        QTest::newRow("ASCII") << QByteArray("-") << QStringLiteral("-");
        QTest::newRow("UTF-8") << QByteArray("Zo\xC3\xAB \xE2\x82\xAC") << QStringLiteral("Zoë €");
        QTest::newRow("Windows-1252")
            << QByteArray("\x4A\xFC\x72\x67\x65\x6E") << QStringLiteral("Jürgen");
        QTest::newRow("Windows-1252's own range")
            << QByteArray("\x80 \x8A\x9F") << QStringLiteral("€ ŠŸ");
        QTest::newRow("UTF-8 cut short") << QByteArray("Zo\xC3") << QStringLiteral("ZoÃ");
        QTest::newRow("a lone surrogate in UTF-8's form, as a UTF-16 file gives one")
            << QByteArray("A\xED\xA0\x80\x42") << QStringLiteral("A\uFFFDB");
        QTest::newRow("markup") << QByteArray("<b>x</b>&amp;") << QStringLiteral("<b>x</b>&amp;");
    }

    void offersTheNameAsItReadsAndGivesBackItsBytes() {
        QFETCH(QByteArray, saved);
        QFETCH(QString, offered);
        NamePrompt prompt(saved.toStdString());
        QCOMPARE(prompt.Entry()->text(), offered);
        QCOMPARE(prompt.Entry()->selectedText(), offered);
        QCOMPARE(prompt.Answer(), saved.toStdString());
    }

    void writesATypedNameAsUtf8() {
        NamePrompt prompt("\x4A\xFC\x72\x67\x65\x6E");
        prompt.Entry()->clear();
        Type(*prompt.Entry(), {"J", "\u00FC", "r", "g", "e", "n", Emoji});
        QCOMPARE(prompt.Answer(), std::string("J\xC3\xBCrgen\xF0\x9F\x95\xAF"));
    }

    void holdsTheNameTo255Characters_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("name");
        const QString letters254 = QString(254, 'a');
        const QString letters255 = QString(255, 'a');
        QTest::newRow("an emoji as the 255th character")
            << letters254 << QStringList{Emoji} << letters254 + Emoji;
        QTest::newRow("no room for an emoji") << letters255 << QStringList{Emoji} << letters255;
        QTest::newRow("a letter more") << letters255 << QStringList{"b"} << letters255;
        QTest::newRow("255 emoji")
            << QString() << QStringList{Emoji.repeated(256)} << Emoji.repeated(255);
        QTest::newRow("a paste that ends past the limit")
            << QString(250, 'a') << QStringList{"bcd" + Emoji + Emoji + Emoji + "e"}
            << QString(250, 'a') + "bcd" + Emoji + Emoji;
    }

    void holdsTheNameTo255Characters() {
        QFETCH(QString, before);
        QFETCH(QStringList, keys);
        QFETCH(QString, name);
        NamePrompt prompt("-");
        prompt.Entry()->setText(before);
        Type(*prompt.Entry(), keys);
        QCOMPARE(prompt.Entry()->text(), name);
        QCOMPARE(prompt.Answer(), name.toStdString());
    }

    void aFullNameKeepsItsTextWhereverTheCursorIs() {
        const QString full = QStringLiteral("ab") + Emoji + QString(252, 'c');
        NamePrompt prompt("-");
        prompt.Entry()->setText(full);
        prompt.Entry()->setCursorPosition(2);
        Type(*prompt.Entry(), {"x", Emoji});
        QCOMPARE(prompt.Entry()->text(), full);
        QCOMPARE(prompt.Entry()->cursorPosition(), 2);
    }

    // A saved name can be longer than a typed one: it is offered whole, as the Windows prompt
    // offers it, and the limit holds only what is typed. An entry that offered it cut would give
    // the cut name on OK after a single change, while the other desktop gives another.
    void offersALongSavedNameWholeAndHoldsOnlyWhatIsTyped() {
        const std::string saved = std::string(200, 'a') + std::string(100, 'b');
        NamePrompt prompt(saved);
        QCOMPARE(prompt.Entry()->text(), QString(200, 'a') + QString(100, 'b'));
        QCOMPARE(prompt.Answer(), saved);

        // A letter typed at the end finds no room: what was typed goes, and the name is held to
        // its first 255 characters.
        prompt.Entry()->end(false);
        Type(*prompt.Entry(), {"c"});
        QCOMPARE(prompt.Entry()->text(), QString(200, 'a') + QString(55, 'b'));
        QCOMPARE(prompt.Answer(), std::string(200, 'a') + std::string(55, 'b'));
    }
};

QTEST_MAIN(NamePromptTest)
#include "NamePromptTest.moc"
