#pragma once

#include <QObject>

namespace glimmertail {

// The ways the program is told to end from outside its window: SIGTERM, SIGHUP and SIGINT (see
// ExitSignals.h), and the desktop session's end, when the session manager asks the program to
// save its data. The first request is announced; later ones are absorbed.
class ExitRequests final : public QObject {
    Q_OBJECT

  public:
    explicit ExitRequests(QObject* parent = nullptr);

    bool Arrived() const { return arrived_; }

  signals:
    void Requested();

  private:
    void Arrive();

    int signalPipe_ = -1;
    bool arrived_ = false;
};

}  // namespace glimmertail
