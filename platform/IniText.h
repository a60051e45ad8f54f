#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace glimmertail {

// The bytes of an INI file, read the way the classic profile-file service reads them and edited
// so that every line the game does not write stays byte for byte as it was.
//
// Section and key names are the program's own, never the player's: no line breaks, no '=' in a
// key, no ']' in a section name.
class IniText {
  public:
    // A value read back is cut to this many bytes.
    static constexpr std::size_t MaxValueLength = 2047;

    IniText() = default;
    explicit IniText(std::string bytes) : bytes_(std::move(bytes)) {}

    // The value of the first key of that name in the first section of that name, compared
    // without regard to case; nothing when either is missing.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;

    // Stores a value so that Find gives it back: replaced in its line, added after the last key
    // of its section, or added in a new section at the end.
    void Set(std::string_view section, std::string_view key, std::string_view value);

    const std::string& Bytes() const { return bytes_; }

  private:
    std::string bytes_;
};

}  // namespace glimmertail
