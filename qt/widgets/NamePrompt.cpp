#include "qt/widgets/NamePrompt.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

#include "presentation/NameText.h"
#include "qt/widgets/ClassicFont.h"
#include "qt/widgets/DialogFrame.h"
#include "qt/widgets/InputPanel.h"
#include "qt/widgets/NameText.h"
#include "qt/widgets/PictureDensity.h"

namespace glimmertail {

namespace {

constexpr int PromptWidth = 300;

// Holds the entry to MaxNameLength characters (HoldToNameLength). QLineEdit's own limit counts
// UTF-16 units, so it counts an emoji twice and can keep half of one.
class NameLengthLimit final : public QValidator {
  public:
    using QValidator::QValidator;

    State validate(QString& input, int& cursor) const override {
        std::u16string text = input.toStdU16String();
        std::size_t at = static_cast<std::size_t>(qMax(0, cursor));
        HoldToNameLength(text, at);
        if (text.size() != static_cast<std::size_t>(input.size())) {
            input = QString::fromStdU16String(text);
        }
        cursor = static_cast<int>(at);
        return Acceptable;
    }
};

}  // namespace

NamePrompt::NamePrompt(const std::string& defaultName, QWidget* parent)
    : QDialog(parent), defaultName_(defaultName), entry_(new QLineEdit(this)) {
    setWindowTitle(QString::fromUtf8(NamePromptCaption));
    setWindowIcon(IconAtEveryDensity(QStringLiteral(":/assets/Candle.ico")));
    setFont(ClassicFont());
    AskForCloseButtonOnly(*this);

    auto* label = new QLabel(QString::fromUtf8(NamePromptLabel), this);
    label->setTextFormat(Qt::PlainText);
    entry_->installEventFilter(this);
    // The default is shown whole, as it was saved, however long: the limit holds what is typed.
    entry_->setText(NameAsShown(defaultName));
    entry_->setValidator(new NameLengthLimit(entry_));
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
    // A fixed size, like the game's other boxes: maximizing would only leave the label floating.
    const QSize laidOut = sizeHint();
    setFixedSize(qMax(PromptWidth, laidOut.width()), laidOut.height());
    entry_->setFocus();
}

void NamePrompt::hideEvent(QHideEvent* event) {
    // However the prompt closes, the on-screen keyboard its entry brought up goes with it: the
    // game's window has no text to type.
    QDialog::hideEvent(event);
    WithdrawInputPanel();
}

bool NamePrompt::eventFilter(QObject* watched, QEvent* event) {
    // Return or Escape closes the prompt as the key goes down; the entry, hidden by then, would
    // ask for the on-screen keyboard again as the key comes up, and nothing would take it away.
    if (watched == entry_ && event->type() == QEvent::KeyRelease && !isVisible()) {
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

std::string NamePrompt::Answer() const {
    return *GivenName(defaultName_, {PromptClose::Ok, entry_->text().toStdU16String()});
}

NamePromptAnswer AskPlayerName(const std::string& defaultName, QWidget* parent) {
    NamePrompt prompt(defaultName, parent);
    const bool accepted = prompt.exec() == QDialog::Accepted;
    return {accepted ? PromptClose::Ok : PromptClose::Cancel,
            prompt.Entry()->text().toStdU16String()};
}

}  // namespace glimmertail
