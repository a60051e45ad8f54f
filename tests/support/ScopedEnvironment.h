/*
 * Records each variable's value the first time Set touches it and, on destruction, restores every
 * recorded one, setting it again or unsetting it if it was absent, so a test can change the
 * environment freely and leave it as found.
 */
#pragma once

#include <stdlib.h>

#include <map>
#include <optional>
#include <string>

namespace glimmertail::testing {

// Sets or clears environment variables for one test and puts the old values back afterwards.
class ScopedEnvironment {
  public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            Apply(name, value);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void Set(const std::string& name, const std::optional<std::string>& value) {
        // Only the first Set of a name records: after Set("A", "1") then Set("A", "2"), the
        // destructor still restores A's value from before both calls.
        if (!saved_.contains(name)) {
            const char* old = ::getenv(name.c_str());
            saved_[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        }
        Apply(name, value);
    }

  private:
    static void Apply(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace glimmertail::testing
