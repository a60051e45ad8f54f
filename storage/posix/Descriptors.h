#pragma once

#include <string>
#include <string_view>

namespace glimmertail {

// Reading and writing whole files through an open descriptor, every step checked and retried
// when a signal cuts it short.

// Writes all the bytes at the descriptor's offset.
bool WriteAll(int fd, std::string_view bytes);
// Reads the whole file from its start, whatever the descriptor's offset.
bool ReadWhole(int fd, std::string& bytes);
// Makes the file hold exactly these bytes, and syncs it.
bool Rewrite(int fd, std::string_view bytes);

}  // namespace glimmertail
