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
    // Should the system fail to convert from its own code page, the name still shows, as western
    // Windows would show it.
    return FromWindows1252(bytes);
}

}  // namespace glimmertail
