#pragma once

#include <QDialog>
#include <QHideEvent>

#include <string>

#include "presentation/NamePromptAnswer.h"

class QLineEdit;

namespace glimmertail {

// Asks for the player's name at start-up, the default offered whole and selected; what the player
// types is held to MaxNameLength characters. What its answer means is GivenName's rule.
class NamePrompt final : public QDialog {
    Q_OBJECT

  public:
    NamePrompt(const std::string& defaultName, QWidget* parent = nullptr);

    QLineEdit* Entry() const { return entry_; }

    // The name OK would give now (GivenName).
    std::string Answer() const;

  protected:
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::string defaultName_;
    QLineEdit* entry_;
};

// Shows the prompt modally and tells how it closed.
NamePromptAnswer AskPlayerName(const std::string& defaultName, QWidget* parent = nullptr);

}  // namespace glimmertail
