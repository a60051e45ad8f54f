#pragma once

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QMargins>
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

// The frame round a window as Qt knows it: from the window system at once offscreen, some events
// after the window is on screen under a window manager.
inline QMargins QtFrameOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

// Where a window comes to rest once it is on screen. A window manager frames and places a window
// some moments after it is shown; with none, this is at once.
inline QRect SettledGeometry(QWidget& window) {
    constexpr int PollMilliseconds = 20;
    constexpr int QuietPolls = 5;
    constexpr int MostPolls = 100;
    (void)QTest::qWaitForWindowExposed(&window);
    QRect last = window.geometry();
    for (int quiet = 0, polls = 0; quiet < QuietPolls && polls < MostPolls; ++polls) {
        QTest::qWait(PollMilliseconds);
        quiet = window.geometry() == last ? quiet + 1 : 0;
        last = window.geometry();
    }
    return last;
}

// Opens a dialog twice, the player dragging it away in between: it comes back to where it first
// opened, its frame centred on the screen. `frameOf` tells the frame round the dialog once it is on
// screen, once there is one. Gives what went wrong, or nothing.
inline QString PlacementFault(QDialog& dialog,
                              const std::function<QMargins(const QWidget&)>& frameOf = QtFrameOf) {
    const auto where = [](const QRect& client) {
        return QStringLiteral("(%1, %2)").arg(client.x()).arg(client.y());
    };
    dialog.show();
    (void)frameOf(dialog);
    const QRect first = SettledGeometry(dialog);
    dialog.move(dialog.pos() + QPoint(37, 23));
    (void)SettledGeometry(dialog);
    dialog.hide();
    dialog.show();
    const QRect second = SettledGeometry(dialog);
    const QRect frame = second.marginsAdded(frameOf(dialog));
    dialog.hide();
    if (second != first) {
        return "opened at " + where(first) + ", then at " + where(second);
    }
    const QPoint offset = frame.center() - dialog.screen()->geometry().center();
    if (offset.manhattanLength() > 1) {
        return QStringLiteral("the frame's centre is %1, %2 pixels off the screen's")
            .arg(offset.x())
            .arg(offset.y());
    }
    return {};
}

// Keeps a picture of a window beside the test program, in a folder named after it, for a person
// to look over.
inline QImage SaveScreenshot(QWidget& window, const QString& name) {
    const QImage image = window.grab().toImage();
    QDir folder(QCoreApplication::applicationDirPath());
    const QString own = QCoreApplication::applicationName() + QStringLiteral("-screenshots");
    if (folder.mkpath(own) && folder.cd(own)) {
        image.save(folder.filePath(name + QStringLiteral(".png")));
    }
    return image;
}

}  // namespace glimmertail::testing

Q_DECLARE_METATYPE(glimmertail::testing::Closing)
