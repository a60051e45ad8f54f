/*
 * Decodes the one UTF-8 character at the front of a string. The lead byte sets the sequence length
 * and its payload bits, and narrows the range the second byte may take. That narrowing is what
 * rules out overlong forms, points past U+10FFFF and, when refused, surrogates.
 */
#include "storage/Utf8.h"

namespace glimmertail {

std::optional<Utf8Character> ReadUtf8Character(std::string_view text, Utf8Surrogates surrogates) {
    if (text.empty()) {
        return std::nullopt;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    Utf8Character character;
    unsigned char low = 0x80;  // the range the second byte must fall in
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        character = {lead, 1};
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        character = {static_cast<char32_t>(lead & 0x1F), 2};
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        character = {static_cast<char32_t>(lead & 0x0F), 3};
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED && surrogates == Utf8Surrogates::Refused ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        character = {static_cast<char32_t>(lead & 0x07), 4};
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return std::nullopt;
    }
    if (text.size() < character.length) {
        return std::nullopt;
    }
    for (std::size_t k = 1; k < character.length; ++k) {
        const auto next = static_cast<unsigned char>(text[k]);
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) {
            return std::nullopt;
        }
        // Each continuation byte adds six bits: for E2 82 AC the point goes 0x2, then
        // (0x2<<6)|0x02 = 0x82, then (0x82<<6)|0x2C = 0x20AC.
        character.point = (character.point << 6) | (next & 0x3F);
    }
    return character;
}

}  // namespace glimmertail
