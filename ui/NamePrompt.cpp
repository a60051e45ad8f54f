/*
 * Asks the player for a name in a small modal dialog. The previous name is shown preselected, and
 * an unedited entry returns it byte for byte.
 */
#include "NamePrompt.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ClassicFont.h"

namespace glimmertail {

NamePrompt::NamePrompt(const std::string& defaultName, QWidget* parent)
    : QDialog(parent), defaultName_(defaultName), entry_(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Name"));
    setFont(ClassicFont());
    // Hides the title bar's context-help button, which this prompt has nothing behind.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* label = new QLabel(QStringLiteral("Enter your name"), this);
    label->setTextFormat(Qt::PlainText);
    entry_->setMaxLength(MaxNameLength);
    entry_->setText(
        QString::fromUtf8(defaultName.data(), static_cast<qsizetype>(defaultName.size())));
    // The text as the line edit actually holds it. UTF-8 decoding and the length limit can change
    // it, so Answer compares against this copy rather than the original name.
    shownDefault_ = entry_->text();
    // Preselected, so typing anything replaces the old name at once.
    entry_->selectAll();
    label->setBuddy(entry_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(entry_);
    layout->addWidget(buttons);
    setMinimumWidth(300);
    entry_->setFocus();
}

std::string NamePrompt::Answer() const {
    // Untouched text gives back the original bytes, even where the widget could not show them
    // exactly.
    if (entry_->text() == shownDefault_) {
        return defaultName_;
    }
    return entry_->text().toStdString();
}

std::string AskPlayerName(const std::string& defaultName, QWidget* parent) {
    NamePrompt prompt(defaultName, parent);
    // Cancel, Escape or closing the prompt keeps the previous name.
    if (prompt.exec() != QDialog::Accepted) {
        return defaultName;
    }
    return prompt.Answer();
}

}  // namespace glimmertail
