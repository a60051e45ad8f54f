#include "qt/widgets/ErrorBox.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

#include "presentation/DialogDesigns.h"
#include "qt/widgets/DesignText.h"
#include "qt/widgets/DialogFrame.h"
#include "session/UnexpectedError.h"

namespace glimmertail {

namespace {

// The window a box belongs to: the one asked for, or else the game's main window, so that no box
// stands alone where the desktop places dialogs over the window they belong to.
QWidget* OwnerOf(QWidget* parent) {
    if (parent != nullptr) {
        return parent;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(window) != nullptr) {
            return window;
        }
    }
    return nullptr;
}

QMessageBox::Icon IconOf(MessageKind kind) {
    return kind == MessageKind::News ? QMessageBox::Information : QMessageBox::Critical;
}

// Plain text, as every other text the game shows: a path holding "<b>" or "&amp;" reads as it is.
void ShowText(QWidget* parent, MessageKind kind, const QString& text) {
    QMessageBox box(IconOf(kind), DesignText(MessageBoxCaption), text, QMessageBox::Ok,
                    OwnerOf(parent));
    box.setTextFormat(Qt::PlainText);
    AskForCloseButtonOnly(box);
    box.exec();
}

}  // namespace

void ShowMessageBox(QWidget* parent, MessageKind kind, const std::string& message) {
    ShowText(parent, kind,
             QString::fromLocal8Bit(message.data(), static_cast<qsizetype>(message.size())));
}

void ShowErrorMessage(QWidget* parent, const std::string& message) {
    ShowMessageBox(parent, MessageKind::Error, message);
}

void ShowError(QWidget* parent, const std::exception& error) {
    ShowText(parent, MessageKind::Error, QString::fromLocal8Bit(error.what()));
}

void ShowUnknownError(QWidget* parent) {
    ShowText(parent, MessageKind::Error, DesignText(UnexpectedError));
}

}  // namespace glimmertail
