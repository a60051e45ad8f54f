#include "qt/widgets/NameText.h"

#include "frontend/NameText.h"

namespace glimmertail {

QString NameAsShown(const std::string& bytes) {
    return QString::fromStdU16String(ShownName(bytes));
}

}  // namespace glimmertail
