/*
 * Reads and writes values by section and key through the document's text, and marks the document
 * changed on every write, even one that leaves a value as it was.
 */
#include "storage/IniDocument.h"

#include <optional>

#include "storage/IniInteger.h"

namespace glimmertail {

std::string IniDocument::ReadString(std::string_view section, std::string_view key,
                                    std::string_view fallback) const {
    const std::optional<std::string> value = text_.Find(section, key);
    return value ? *value : std::string(fallback);
}

std::int32_t IniDocument::ReadInteger(std::string_view section, std::string_view key,
                                      std::int32_t fallback) const {
    const std::optional<std::string> value = text_.Find(section, key);
    if (!value) {
        return fallback;
    }
    // A value that is present but does not parse as an integer gives the fallback too, as a
    // missing one does.
    return ParseIniInteger(*value).value_or(fallback);
}

void IniDocument::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
    text_.Set(section, key, value);
    changed_ = true;
}

std::vector<std::optional<std::string>> IniDocument::ReadValues(
    std::span<const IniKey> keys) const {
    return text_.FindAll(keys);
}

void IniDocument::WriteValues(std::span<const IniSetting> settings) {
    text_.SetAll(settings);
    changed_ = true;
}

void IniDocument::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    // Written as decimal text, so -5 is stored as "-5" and reads back through ReadInteger.
    WriteString(section, key, std::to_string(value));
}

}  // namespace glimmertail
