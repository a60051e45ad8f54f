#pragma once

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace glimmertail::testing {

// Runs a dialog modally and does `answer` from inside its loop, as a player would; gives what
// exec() returned. A dialog that does not close within a few seconds ends with -1.
inline int ExecAndAnswer(QDialog& dialog, const std::function<void()>& answer) {
    constexpr int GiveUpMilliseconds = 5000;
    QTimer::singleShot(0, &dialog, answer);
    QTimer::singleShot(GiveUpMilliseconds, &dialog, [&dialog] { dialog.done(-1); });
    return dialog.exec();
}

// The ways a player can close a dialog.
enum class Closing { OkButton, ReturnKey, EnterKey, CloseBox };

// Closes an open dialog the given way; keys go where the player's would, to the focused control.
inline void Close(QDialog& dialog, QPushButton& okButton, Closing way) {
    QWidget* focus = QApplication::focusWidget();
    QWidget* keyTarget = focus != nullptr ? focus : &dialog;
    switch (way) {
        case Closing::OkButton:
            QTest::mouseClick(&okButton, Qt::LeftButton);
            break;
        case Closing::ReturnKey:
            QTest::keyClick(keyTarget, Qt::Key_Return);
            break;
        case Closing::EnterKey:
            QTest::keyClick(keyTarget, Qt::Key_Enter, Qt::KeypadModifier);
            break;
        case Closing::CloseBox:
            dialog.close();
            break;
    }
}

// Where a window that was just shown should sit: its frame centred on its screen.
inline bool IsCentredOnScreen(const QWidget& window) {
    const QPoint offset = window.frameGeometry().center() - window.screen()->geometry().center();
    return offset.manhattanLength() <= 1;
}

// Keeps a picture of a window in the temporary folder, for a person to look over.
inline QImage SaveScreenshot(QWidget& window, const QString& name) {
    const QImage image = window.grab().toImage();
    image.save(QDir(QDir::tempPath()).filePath(QStringLiteral("glimmertail-%1.png").arg(name)));
    return image;
}

}  // namespace glimmertail::testing

Q_DECLARE_METATYPE(glimmertail::testing::Closing)
