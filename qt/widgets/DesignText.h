#pragma once

#include <QString>

#include <string_view>

namespace glimmertail {

// A text of the dialogs as designed (UTF-8), as Qt shows it.
inline QString DesignText(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace glimmertail
