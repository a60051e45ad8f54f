#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace glimmertail::testing {

// Answers the next modal dialog from inside its own loop: the action runs on the dialog that
// is active once the loop has started, or on null if none came up in time.
inline void AnswerNextModal(std::function<void(QWidget*)> action, int attempts = 200) {
    QTimer::singleShot(attempts == 200 ? 0 : 5, [action = std::move(action), attempts]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr || attempts <= 0) {
            action(modal);
            return;
        }
        AnswerNextModal(std::move(action), attempts - 1);
    });
}

}  // namespace glimmertail::testing
