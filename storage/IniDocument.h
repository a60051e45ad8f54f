#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "storage/IniText.h"

namespace glimmertail {

// The contents of an INI file held in memory, read and written value by value; IniFile ties one
// to a file on disk.
class IniDocument {
  public:
    IniDocument() = default;
    explicit IniDocument(IniText text) : text_(std::move(text)) {}

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view fallback) const;
    // The fallback also stands in for a value that is not a whole 32-bit number.
    std::int32_t ReadInteger(std::string_view section, std::string_view key,
                             std::int32_t fallback) const;

    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);

    // Many values at once, in one pass over the text: each as stored, or nothing when missing.
    std::vector<std::optional<std::string>> ReadValues(std::span<const IniKey> keys) const;
    void WriteValues(std::span<const IniSetting> settings);

    const IniText& Text() const { return text_; }
    // Whether anything has been written since it was made or last saved.
    bool Changed() const { return changed_; }

  protected:
    void MarkSaved() { changed_ = false; }

  private:
    IniText text_;
    bool changed_ = false;
};

}  // namespace glimmertail
