#include "storage/SystemErrorText.h"

#include <cerrno>
#include <system_error>

namespace glimmertail {

std::string SystemErrorText(unsigned long code) {
    // The standard library's text is strerror's, without its static buffer.
    return std::generic_category().message(static_cast<int>(code));
}

std::string LastSystemErrorText() {
    return SystemErrorText(static_cast<unsigned long>(errno));
}

}  // namespace glimmertail
