/*
 * Moves byte strings through a Windows file handle, writing in pieces of at most 1 GiB and reading
 * in 64 KiB pieces until the end of the file.
 */
#include "storage/windows/HandleBytes.h"

namespace glimmertail {

bool WriteAllBytes(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        // The piece size must fit the DWORD that WriteFile takes. A write of zero bytes returns
        // false, since the loop would otherwise never end.
        const DWORD chunk = bytes.size() > 1u << 30 ? 1u << 30 : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (::WriteFile(file, bytes.data(), chunk, &written, nullptr) == 0 || written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

bool AppendRestOfFile(HANDLE file, std::string& bytes) {
    char buffer[64 * 1024];
    for (;;) {
        DWORD count = 0;
        if (::ReadFile(file, buffer, sizeof buffer, &count, nullptr) == 0) {
            return false;
        }
        if (count == 0) {
            return true;
        }
        bytes.append(buffer, count);
    }
}

}  // namespace glimmertail
