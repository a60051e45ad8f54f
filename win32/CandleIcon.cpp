/*
 * Loads the program's candle icon at a requested size from the running executable's own resources.
 */
#include "win32/CandleIcon.h"

#include "win32/Resources.h"

namespace glimmertail {

HICON CandleIcon(int size) {
    // A null module handle means the executable itself. The caller must destroy the returned icon.
    return static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr),
                                           MAKEINTRESOURCEW(GLIMMERTAIL_PROGRAM_ICON), IMAGE_ICON,
                                           size, size, LR_DEFAULTCOLOR));
}

}  // namespace glimmertail
