#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QtTest>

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

// Closes the next modal dialog, which must be an error box, and keeps the text it showed.
inline void ReadNextErrorBox(QString* text) {
    AnswerNextModal([text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box != nullptr);
        *text = box->text();
        box->accept();
    });
}

}  // namespace glimmertail::testing
