#pragma once

#include <cstdint>
#include <vector>

namespace glimmertail {

// A picture in memory: 32-bit pixels as blue, green, red and alpha bytes, the colours
// premultiplied by alpha (as Windows blends them), rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    bool Empty() const { return width <= 0 || height <= 0; }
};

// The picture at another size, smoothly: each pixel the average of what it covers when smaller,
// interpolated between neighbours when larger.
Picture Resized(const Picture& picture, int width, int height);

}  // namespace glimmertail
