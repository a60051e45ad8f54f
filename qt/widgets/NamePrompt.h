#pragma once

#include <QDialog>
#include <QHideEvent>

#include <string>

#include "presentation/NameText.h"

class QLineEdit;

namespace glimmertail {

// Asks for the player's name at start-up. Cancel, Escape and the close box keep the default.
class NamePrompt final : public QDialog {
    Q_OBJECT

  public:
    NamePrompt(const std::string& defaultName, QWidget* parent = nullptr);

    QLineEdit* Entry() const { return entry_; }

    // The name as it stands: the default's own bytes while its text is unchanged, so a name
    // saved in another encoding comes back exactly; a typed name in UTF-8.
    std::string Answer() const;

  protected:
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::string defaultName_;
    QString shownDefault_;
    QLineEdit* entry_;
};

// Shows the prompt modally and returns the name given, or the default when cancelled.
std::string AskPlayerName(const std::string& defaultName, QWidget* parent = nullptr);

}  // namespace glimmertail
