#include "qt/app/ExitRequests.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include "qt/app/ExitSignals.h"

namespace glimmertail {

ExitRequests::ExitRequests(QObject* parent) : QObject(parent), signalPipe_(CatchExitSignals()) {
    if (signalPipe_ >= 0) {
        auto* notifier = new QSocketNotifier(signalPipe_, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this] {
            if (TakeExitSignals(signalPipe_)) {
                Arrive();
            }
        });
    }
    // The session manager waits for the data to be saved before it carries on, so the request
    // is answered at once, inside this call.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &ExitRequests::Arrive,
            Qt::DirectConnection);
}

void ExitRequests::Arrive() {
    if (arrived_) {
        return;
    }
    arrived_ = true;
    emit Requested();
}

}  // namespace glimmertail
