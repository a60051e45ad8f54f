/*
 * Converts text between UTF-8, an 8-bit code page and the UTF-16 that Windows' wide functions
 * take. Each function asks the system twice: once with no buffer, to learn the converted length,
 * then again to fill a string made exactly that long. An empty input is answered directly, and an
 * input longer than an int can count is refused. Strict flags make the two UTF-8 directions fail
 * on invalid sequences, while the code page direction passes none and so only fails when the code
 * page itself is unknown.
 */
#include "storage/windows/WideText.h"

#include <windows.h>

#include <limits>

namespace glimmertail {

std::optional<std::wstring> WideFromUtf8(std::string_view text) {
    // The system functions treat a zero count as an error, so without this an empty string would
    // come back as nothing.
    if (text.empty()) {
        return std::wstring();
    }
    // The system functions count in int. A longer view could not be passed without cutting it
    // short, so it is refused.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    const int size = static_cast<int>(text.size());
    // The measuring pass. Passing the exact byte count rather than -1 keeps any terminating null
    // out of the result. With MB_ERR_INVALID_CHARS, an invalid sequence makes it return 0.
    const int length =
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (length <= 0) {
        return std::nullopt;
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    // The filling pass. Any count other than the measured one is taken as failure rather than
    // returning a string with trailing nulls.
    if (::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(),
                              length) != length) {
        return std::nullopt;
    }
    return wide;
}

std::optional<std::string> Utf8FromWide(std::wstring_view text) {
    if (text.empty()) {
        return std::string();
    }
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    const int size = static_cast<int>(text.size());
    // With WC_ERR_INVALID_CHARS, a lone surrogate fails instead of becoming a replacement
    // character. For example, L"é" is one UTF-16 unit but measures 2 UTF-8 bytes.
    const int length = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), size,
                                             nullptr, 0, nullptr, nullptr);
    if (length <= 0) {
        return std::nullopt;
    }
    std::string utf8(static_cast<std::size_t>(length), '\0');
    if (::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), size, utf8.data(), length,
                              nullptr, nullptr) != length) {
        return std::nullopt;
    }
    return utf8;
}

std::optional<std::wstring> WideFromCodePage(std::string_view text, unsigned codePage) {
    if (text.empty()) {
        return std::wstring();
    }
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    // No flags: some code pages (UTF-7, ISO-2022, symbol) take none, and without
    // MB_ERR_INVALID_CHARS an undefined byte becomes U+FFFD instead of failing the conversion.
    const int size = static_cast<int>(text.size());
    // A code page the system does not know makes this return 0, hence nothing.
    const int length = ::MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    if (length <= 0) {
        return std::nullopt;
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    if (::MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length) != length) {
        return std::nullopt;
    }
    return wide;
}

}  // namespace glimmertail
