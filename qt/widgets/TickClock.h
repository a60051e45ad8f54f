#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>

namespace glimmertail {

// The timer the game clock runs on: ticks on the GUI thread, also while a modal dialog runs its
// own loop, so a game goes on behind a dialog opened from the menu. When and how fast it runs is
// the play session's to say.
class TickClock final : public QObject {
    Q_OBJECT

  public:
    explicit TickClock(QObject* parent = nullptr);

    // Ticks every `milliseconds` from now on, the first one a whole interval from now.
    void Run(std::uint32_t milliseconds);
    void Stop() { timer_.stop(); }
    bool Running() const { return timer_.isActive(); }

  signals:
    void Ticked();

  private:
    QTimer timer_;
};

}  // namespace glimmertail
