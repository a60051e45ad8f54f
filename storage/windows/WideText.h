#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace glimmertail {

// The game keeps paths as UTF-8; Windows' wide-character functions take UTF-16. Nothing for text
// that is not valid in its encoding, which names no file.
std::optional<std::wstring> WideFromUtf8(std::string_view text);
std::optional<std::string> Utf8FromWide(std::wstring_view text);

// 8-bit text in the given code page, as Windows converts it: a byte the code page leaves
// undefined reads as Windows' tables say, a broken double-byte sequence as U+FFFD. Nothing when
// the system has no such code page.
std::optional<std::wstring> WideFromCodePage(std::string_view text, unsigned codePage);

}  // namespace glimmertail
