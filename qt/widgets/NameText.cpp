/*
 * Turns stored name bytes into a QString through ShownName's UTF-16 reading.
 */
#include "qt/widgets/NameText.h"

#include "presentation/NameText.h"

namespace glimmertail {

QString NameAsShown(const std::string& bytes) {
    return QString::fromStdU16String(ShownName(bytes));
}

}  // namespace glimmertail
