#pragma once

namespace glimmertail {

// Takes the on-screen keyboard away, if the desktop shows one. A field that had the player's
// typing can leave the panel up after its window closes, over the bottom of the game's field;
// only the name prompt has such a field, so it calls this as it goes.
void WithdrawInputPanel();

}  // namespace glimmertail
