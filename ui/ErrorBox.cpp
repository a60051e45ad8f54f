/*
 * Shows a caught exception's message, or a fixed text for anything else, in a critical message box
 * captioned with the application's display name.
 */
#include "ErrorBox.h"

#include <QApplication>
#include <QMessageBox>

namespace glimmertail {

void ShowError(QWidget* parent, const std::exception& error) {
    // The bytes from what() are decoded with the local 8-bit encoding.
    QMessageBox::critical(parent, QApplication::applicationDisplayName(),
                          QString::fromLocal8Bit(error.what()));
}

void ShowUnknownError(QWidget* parent) {
    QMessageBox::critical(parent, QApplication::applicationDisplayName(),
                          QStringLiteral("An unexpected error occurred."));
}

}  // namespace glimmertail
