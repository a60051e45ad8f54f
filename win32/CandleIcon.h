#pragma once

#include <windows.h>

namespace glimmertail {

// The lit candle as an icon `size` pixels square, drawn from the picture as designed or at twice
// the size, whichever is at least that large, scaled smoothly. Owned by the caller.
HICON CandleIcon(int size);

}  // namespace glimmertail
