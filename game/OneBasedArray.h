#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace glimmertail {

// A fixed-size array indexed from 1 to N, so that slot and segment numbers read as the game
// counts them.
template <typename T, int N>
class OneBasedArray {
  public:
    T& operator[](int index) {
        assert(index >= 1 && index <= N);
        return items_[static_cast<std::size_t>(index - 1)];
    }
    const T& operator[](int index) const {
        assert(index >= 1 && index <= N);
        return items_[static_cast<std::size_t>(index - 1)];
    }

    void Fill(const T& value) { items_.fill(value); }

    bool operator==(const OneBasedArray&) const = default;

  private:
    std::array<T, N> items_{};
};

}  // namespace glimmertail
