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

// Plain text, as every other text the game shows: a path holding "<b>" or "&amp;" reads as it is.
void ShowErrorText(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, DesignText(MessageBoxCaption), text, QMessageBox::Ok,
                    OwnerOf(parent));
    box.setTextFormat(Qt::PlainText);
    AskForCloseButtonOnly(box);
    box.exec();
}

}  // namespace

void ShowErrorMessage(QWidget* parent, const std::string& message) {
    ShowErrorText(parent,
                  QString::fromLocal8Bit(message.data(), static_cast<qsizetype>(message.size())));
}

void ShowError(QWidget* parent, const std::exception& error) {
    ShowErrorText(parent, QString::fromLocal8Bit(error.what()));
}

void ShowUnknownError(QWidget* parent) {
    ShowErrorText(parent, DesignText(UnexpectedError));
}

}  // namespace glimmertail
