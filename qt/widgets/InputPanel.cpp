/*
 * Hides the desktop's on-screen keyboard through the application's Qt input method.
 */
#include "qt/widgets/InputPanel.h"

#include <QGuiApplication>
#include <QInputMethod>

namespace glimmertail {

void WithdrawInputPanel() {
    QGuiApplication::inputMethod()->hide();
}

}  // namespace glimmertail
