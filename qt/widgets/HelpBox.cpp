/*
 * Builds the Help box from HelpBoxDesign on the shared classic dialog.
 */
#include "qt/widgets/HelpBox.h"

namespace glimmertail {

HelpBox::HelpBox(QWidget* parent) : ClassicDialog(HelpBoxDesign(), parent) {}

}  // namespace glimmertail
