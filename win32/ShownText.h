#pragma once

#include <string>
#include <string_view>

#include "presentation/NameText.h"

namespace glimmertail {

// The game's UTF-8 text (a name, a message, a caption) for Windows' wide-character calls, read as
// ShownName reads every text the game shows.
inline std::wstring ShownText(std::string_view utf8) {
    const std::u16string text = ShownName(std::string(utf8));
    return {text.begin(), text.end()};
}

}  // namespace glimmertail
