#pragma once

namespace glimmertail {

class SnakeGame;

// A grid or segment list of the game that notes every write made to it from outside, so the
// board can be patched after a plain step and is rebuilt whole after anything else. Reads
// through a non-const object count as writes too: a stray rebuild is cheap, a stale board is not.
template <typename Inner>
class Tracked {
  public:
    Tracked() = default;
    Tracked(const Tracked& other) : inner_(other.inner_) {}
    Tracked& operator=(const Tracked& other) { return *this = other.inner_; }
    Tracked& operator=(const Inner& inner) {
        inner_ = inner;
        written_ = true;
        return *this;
    }

    // Grids: cell [column, row].
    auto& At(int column, int row) {
        written_ = true;
        return inner_.At(column, row);
    }
    auto At(int column, int row) const { return inner_.At(column, row); }

    // Segment lists: entry k.
    auto& operator[](int index) {
        written_ = true;
        return inner_[index];
    }
    const auto& operator[](int index) const { return inner_[index]; }

    // Only a read-only view is handed out, so nothing can write past the note.
    operator const Inner&() const { return inner_; }
    const Inner& Value() const { return inner_; }

    friend bool operator==(const Tracked& left, const Inner& right) { return left.inner_ == right; }
    friend bool operator==(const Tracked& left, const Tracked& right) {
        return left.inner_ == right.inner_;
    }

  private:
    friend class SnakeGame;

    Inner inner_{};
    bool written_ = false;
};

}  // namespace glimmertail
