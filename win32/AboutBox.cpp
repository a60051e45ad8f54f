/*
 * Both boxes pass their fixed design to ClassicDialog, which builds them.
 */
#include "win32/AboutBox.h"

namespace glimmertail {

AboutBox::AboutBox() : ClassicDialog(AboutBoxDesign()) {}

HelpBox::HelpBox() : ClassicDialog(HelpBoxDesign()) {}

}  // namespace glimmertail
