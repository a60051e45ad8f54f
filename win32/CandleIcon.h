#pragma once

#include <windows.h>

namespace glimmertail {

// The lit candle, the program's own icon, `size` pixels square: the picture drawn for that size
// when there is one, otherwise the nearest scaled by Windows. Owned by the caller.
HICON CandleIcon(int size);

}  // namespace glimmertail
