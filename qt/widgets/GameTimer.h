#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>

#include "game/GameClock.h"

namespace glimmertail {

// The game clock on a precise Qt timer. Ticks arrive on the GUI thread, also while a modal
// dialog runs its own loop, so a game goes on behind a dialog opened from the menu.
class GameTimer final : public QObject, public GameClock {
    Q_OBJECT

  public:
    explicit GameTimer(QObject* parent = nullptr);

    std::uint32_t Interval() const override { return interval_; }
    void SetInterval(std::uint32_t milliseconds) override;
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override;

  signals:
    void Ticked();

  private:
    void Restart();

    QTimer timer_;
    std::uint32_t interval_ = 0;
    bool enabled_ = false;
};

}  // namespace glimmertail
