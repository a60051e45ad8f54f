#include "qt/widgets/DialogFrame.h"

namespace glimmertail {

void AskForCloseButtonOnly(QWidget& dialog) {
    // Customized, so that the platform adds none of its default buttons to the ones named here.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

}  // namespace glimmertail
