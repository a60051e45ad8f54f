/*
 * Turns how the name prompt closed into the player's name, or into none when the run is ending.
 */
#include "presentation/NamePromptAnswer.h"

#include "presentation/NameText.h"

namespace glimmertail {

std::optional<std::string> GivenName(const std::string& offered, const NamePromptAnswer& answer) {
    switch (answer.close) {
        case PromptClose::Ok:
            // Comparing with ShownName rather than bytes returns a non-UTF-8 name unchanged when
            // the player only pressed OK.
            return answer.entry == ShownName(offered) ? offered : TypedName(answer.entry);
        case PromptClose::Cancel:
            return offered;
        case PromptClose::Interrupted:
            break;
    }
    return std::nullopt;
}

}  // namespace glimmertail
