/*
 * Builds the About box from its design through ClassicDialog.
 */
#include "qt/widgets/AboutBox.h"

namespace glimmertail {

AboutBox::AboutBox(QWidget* parent) : ClassicDialog(AboutBoxDesign(), parent) {}

}  // namespace glimmertail
