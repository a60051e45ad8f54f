#pragma once

#include <string>

#include "storage/IniWriteError.h"

namespace glimmertail::testing {

// What a write says when it fails: its IniWriteError's message, or "no error" when it did not.
template <typename Write>
std::string WriteFailureMessage(Write&& write) {
    try {
        write();
    } catch (const IniWriteError& error) {
        return error.what();
    }
    return "no error";
}

}  // namespace glimmertail::testing
