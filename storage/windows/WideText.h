#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace glimmertail {

// The game keeps paths as UTF-8; Windows' wide-character functions take UTF-16. Nothing for text
// that is not valid in its encoding, which names no file.
std::optional<std::wstring> WideFromUtf8(std::string_view text);
std::optional<std::string> Utf8FromWide(std::wstring_view text);

}  // namespace glimmertail
