#pragma once

#include <QWidget>

#include <exception>
#include <string>
#include <utility>

#include "session/FrontEnd.h"

namespace glimmertail {

// Shows a message in a standard box, as plain text, with the icon of its kind: the error icon
// for an error, the information icon for news; the program goes on.
void ShowMessageBox(QWidget* parent, MessageKind kind, const std::string& message);
// Shows an error in a standard error box, as plain text; the program goes on.
void ShowErrorMessage(QWidget* parent, const std::string& message);
// The same for an error that escaped a handler.
void ShowError(QWidget* parent, const std::exception& error);
void ShowUnknownError(QWidget* parent);

// Runs one handler's work, catching at its edge whatever it throws.
template <typename Work>
void RunHandler(QWidget* parent, Work&& work) {
    try {
        std::forward<Work>(work)();
    } catch (const std::exception& error) {
        ShowError(parent, error);
    } catch (...) {
        ShowUnknownError(parent);
    }
}

}  // namespace glimmertail
