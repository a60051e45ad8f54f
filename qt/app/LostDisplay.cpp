#include "qt/app/LostDisplay.h"

#include <QString>
#include <QtGlobal>

#include "qt/app/SaveAtProcessExit.h"

namespace glimmertail {
namespace {

QtMessageHandler previousHandler = nullptr;

// "The Wayland connection broke. Did the Wayland compositor die?" and "The Wayland connection
// experienced a fatal error: ...", each said just before the program is ended.
bool SaysTheDisplayIsGone(const QString& message) {
    return message.startsWith(QLatin1String("The Wayland connection"));
}

void SaveIfTheDisplayIsGone(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
    previousHandler(type, context, message);
    if (SaysTheDisplayIsGone(message)) {
        RunLastSaveNow();
    }
}

}  // namespace

void SaveWhenTheDisplayIsLost() {
    previousHandler = qInstallMessageHandler(SaveIfTheDisplayIsGone);
}

}  // namespace glimmertail
