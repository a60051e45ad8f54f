#include "storage/EightBitText.h"

#include <windows.h>

#include "storage/windows/WideText.h"

namespace glimmertail {

// The code page the profile-file service's 8-bit functions use, and the old programs that wrote
// through them.
std::u16string FromEightBitText(std::string_view bytes) {
    if (const std::optional<std::wstring> wide = WideFromCodePage(bytes, ::GetACP())) {
        return std::u16string(wide->begin(), wide->end());
    }
    // A code page the system cannot convert from (none that Windows ships is such) still shows
    // something readable.
    return FromWindows1252(bytes);
}

}  // namespace glimmertail
