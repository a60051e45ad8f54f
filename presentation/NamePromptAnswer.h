#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace glimmertail {

// The name prompt both desktops show at the start of a run: its caption and its one label.
inline constexpr std::string_view NamePromptCaption = "Name";
inline constexpr std::string_view NamePromptLabel = "Enter your name";

// How the name prompt closed, and what its entry held then. The entry opens with the offered
// name as ShownName reads it, whole however long, and selected; what the player types is held to
// MaxNameLength characters (HoldToNameLength).
enum class PromptClose {
    Ok,           // OK or Enter
    Cancel,       // Cancel, Escape or the close box
    Interrupted,  // the program was told to end while the prompt was up
};
struct NamePromptAnswer {
    PromptClose close = PromptClose::Cancel;
    std::u16string entry;
};

// The player's name from the prompt that offered `offered`. OK gives the entry's text: the
// offered name's own bytes while that text still reads as the name offered, so a name saved in
// another encoding comes back exactly, and otherwise the text as typed, in UTF-8 (TypedName), an
// empty one included. Cancel gives the offered name back unchanged. An interrupted prompt gives
// none: the program is ending before the game begins.
std::optional<std::string> GivenName(const std::string& offered, const NamePromptAnswer& answer);

}  // namespace glimmertail
