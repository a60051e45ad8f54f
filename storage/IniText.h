#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace glimmertail {

// A key in a section, as the program names it.
struct IniKey {
    std::string_view section;
    std::string_view key;
};

// A value to store under a key in a section.
struct IniSetting {
    std::string_view section;
    std::string_view key;
    std::string_view value;
};

// The bytes of an INI file, read the way the classic profile-file service reads them and edited
// so that every line the game does not write stays byte for byte as it was. Blanks, wherever the
// reader trims, are space, tab, VT, FF and SUB (the DOS end-of-file mark). A NUL byte ends a
// section name, a key or a value. Finding and storing many values at once takes one pass over
// the text, however long it is and whatever its lines hold.
//
// Section and key names are the program's own, never the player's: no line breaks, no '=' in a
// key, no ']' in a section name.
class IniText {
  public:
    // A value read back is cut to this many bytes, at the last whole UTF-8 character when the
    // value is UTF-8.
    static constexpr std::size_t MaxValueLength = 2047;

    IniText() = default;
    explicit IniText(std::string bytes) : bytes_(std::move(bytes)) {}

    // The value of the first key of that name in the first section of that name, compared
    // without regard to case: cut at a NUL, one pair of surrounding quotes removed, then cut to
    // MaxValueLength. Nothing when either is missing, or when that key's line has no '=' (the
    // key is there with no value, and reads its default).
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    // Find for each key, in the order given.
    std::vector<std::optional<std::string>> FindAll(std::span<const IniKey> keys) const;

    // Stores a value so that Find gives it back: replaced in its line (a line without '=' gains
    // one and the value), added after the last key of its section, or added in a new section at
    // the end. A value the reader would alter is written in double quotes. Added lines end as
    // the text's lines do; a text with no line end yet gets the system's own, CRLF on Windows and
    // LF elsewhere.
    void Set(std::string_view section, std::string_view key, std::string_view value);
    // Set for each setting in the order given (of two for the same key, the later counts).
    void SetAll(std::span<const IniSetting> settings);

    const std::string& Bytes() const { return bytes_; }

  private:
    std::string bytes_;
};

}  // namespace glimmertail
