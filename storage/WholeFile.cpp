/*
 * Turns a ReadWholeFile outcome into a sentence for the player, falling back to the system's text
 * for the last error.
 */
#include "storage/WholeFile.h"

#include "storage/SystemErrorText.h"

namespace glimmertail {

std::string NotReadText(ReadOutcome outcome, std::uint64_t largest) {
    switch (outcome) {
        case ReadOutcome::Read:
        case ReadOutcome::Missing:
        case ReadOutcome::Unreadable:
            break;
        case ReadOutcome::NotRegularFile:
            return "It is not a regular file.";
        case ReadOutcome::TooLarge:
            // The limit shows in whole MiB, rounded down: the default 1 << 30 reads as 1024.
            return "It is larger than the game reads (over " +
                   std::to_string(largest / (1024 * 1024)) + " MiB), so it is left as it is.";
    }
    return LastSystemErrorText();
}

}  // namespace glimmertail
