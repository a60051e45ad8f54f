#include "qt/widgets/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>

namespace glimmertail {

namespace {

// Plain text, as every other text the game shows: a path holding "<b>" or "&amp;" reads as it is.
void ShowErrorText(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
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
    ShowErrorText(parent, QStringLiteral("An unexpected error occurred."));
}

}  // namespace glimmertail
