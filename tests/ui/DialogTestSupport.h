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

// The dialog's only button, its OK.
inline QPushButton* OkButtonOf(const QDialog& dialog) {
    const auto buttons = dialog.findChildren<QPushButton*>();
    return buttons.size() == 1 ? buttons.front() : nullptr;
}

// Closes an open dialog the given way; keys go where the player's would, to the focused control.
inline void Close(QDialog& dialog, Closing way) {
    QWidget* focus = QApplication::focusWidget();
    QWidget* keyTarget = focus != nullptr ? focus : &dialog;
    switch (way) {
        case Closing::OkButton:
            QTest::mouseClick(OkButtonOf(dialog), Qt::LeftButton);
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

// Where a window's frame comes to rest once it is on screen. A window manager frames and places a
// window some moments after it is shown; with none, this is at once.
inline QRect SettledFrame(QWidget& window) {
    constexpr int PollMilliseconds = 20;
    constexpr int QuietPolls = 5;
    constexpr int MostPolls = 100;
    (void)QTest::qWaitForWindowExposed(&window);
    QRect last = window.frameGeometry();
    for (int quiet = 0, polls = 0; quiet < QuietPolls && polls < MostPolls; ++polls) {
        QTest::qWait(PollMilliseconds);
        quiet = window.frameGeometry() == last ? quiet + 1 : 0;
        last = window.frameGeometry();
    }
    return last;
}

// Opens a dialog twice, the player dragging it away in between: it comes back to the spot where
// it first opened, its frame centred on the screen. Gives what went wrong, or nothing.
inline QString PlacementFault(QDialog& dialog) {
    const auto where = [](const QRect& frame) {
        return QStringLiteral("(%1, %2)").arg(frame.x()).arg(frame.y());
    };
    dialog.show();
    const QRect first = SettledFrame(dialog);
    dialog.move(first.topLeft() + QPoint(37, 23));
    (void)SettledFrame(dialog);
    dialog.hide();
    dialog.show();
    const QRect second = SettledFrame(dialog);
    const bool centred = IsCentredOnScreen(dialog);
    dialog.hide();
    if (second != first) {
        return "opened at " + where(first) + ", then at " + where(second);
    }
    if (!centred) {
        return "opened at " + where(first) + ", off the screen's centre";
    }
    return {};
}

// Keeps a picture of a window in the temporary folder, for a person to look over.
inline QImage SaveScreenshot(QWidget& window, const QString& name) {
    const QImage image = window.grab().toImage();
    image.save(QDir(QDir::tempPath()).filePath(QStringLiteral("glimmertail-%1.png").arg(name)));
    return image;
}

}  // namespace glimmertail::testing

Q_DECLARE_METATYPE(glimmertail::testing::Closing)
