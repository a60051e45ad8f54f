/*
 * Scales a picture of 32-bit pixels, alpha in the top byte, to a new size in two passes. Each row
 * is first resampled across into float channels at the new width. Each column of that buffer is
 * then resampled down and packed back into pixels. ResampleLine serves both passes through its
 * read and write callbacks, so rows and columns get the same filter.
 */
#include "win32/Picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace glimmertail {
namespace {

using Channels = std::array<float, 4>;

// One line of pixels resampled to `to` pixels: a box filter when shrinking, linear between pixel
// centres when growing. `at(i)` reads source pixel i, `put(i, value)` writes target pixel i.
template <typename Read, typename Write>
void ResampleLine(int from, int to, Read at, Write put) {
    // Source pixels per target pixel: 48 to 16 gives 3, so target pixel 1 averages source pixels 3
    // to 5.
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        Channels sum{};
        if (step >= 1) {
            const double left = i * step;
            const double right = left + step;
            for (int k = static_cast<int>(left); k < from && k < right; ++k) {
                // The overlap of source pixel k with the span, divided by step below so the
                // weights sum to one: 5 to 2 gives step 2.5, and target 0 takes pixels 0 and 1 at
                // 0.4 each and pixel 2 at 0.2.
                const double weight = std::min<double>(k + 1, right) - std::max<double>(k, left);
                const Channels source = at(k);
                for (std::size_t c = 0; c < 4; ++c) {
                    sum[c] += static_cast<float>(source[c] * weight / step);
                }
            }
        } else {
            // The target pixel's centre in source coordinates, clamped so the edges repeat the end
            // pixels: 16 to 32 gives step 0.5, and i = 1 lands at 0.25, three quarters pixel 0 and
            // a quarter pixel 1.
            const double centre = std::clamp((i + 0.5) * step - 0.5, 0.0, from - 1.0);
            const int k = static_cast<int>(centre);
            // At the last pixel both reads take it, so the read stays in range.
            const int next = std::min(k + 1, from - 1);
            const auto t = static_cast<float>(centre - k);
            const Channels a = at(k);
            const Channels b = at(next);
            for (std::size_t c = 0; c < 4; ++c) {
                sum[c] = a[c] + (b[c] - a[c]) * t;
            }
        }
        put(i, sum);
    }
}

Channels Unpack(std::uint32_t pixel) {
    return {static_cast<float>(pixel & 0xFF), static_cast<float>((pixel >> 8) & 0xFF),
            static_cast<float>((pixel >> 16) & 0xFF), static_cast<float>(pixel >> 24)};
}

// Premultiplied, so no colour may come out brighter than its alpha.
std::uint32_t Pack(const Channels& channels) {
    // The colour channels below are clamped to this rounded alpha, keeping premultiplied pixels
    // valid despite rounding.
    const auto alpha = static_cast<std::uint32_t>(std::lround(std::clamp(channels[3], 0.f, 255.f)));
    std::uint32_t pixel = alpha << 24;
    for (std::size_t c = 0; c < 3; ++c) {
        const auto value = static_cast<std::uint32_t>(
            std::lround(std::clamp(channels[c], 0.f, static_cast<float>(alpha))));
        pixel |= value << (8 * c);
    }
    return pixel;
}

}  // namespace

Picture Resized(const Picture& picture, int width, int height) {
    // A zero target size would otherwise divide by zero in step.
    if (picture.Empty() || width <= 0 || height <= 0) {
        return {};
    }
    if (width == picture.width && height == picture.height) {
        return picture;
    }
    // Across first, into a picture of the new width and the old height; then down.
    std::vector<Channels> across(static_cast<std::size_t>(width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * picture.width;
        const std::size_t targetRow = static_cast<std::size_t>(y) * width;
        ResampleLine(
            picture.width, width, [&](int x) { return Unpack(picture.pixels[row + x]); },
            [&](int x, const Channels& value) { across[targetRow + x] = value; });
    }
    Picture result{width, height,
                   std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    for (int x = 0; x < width; ++x) {
        ResampleLine(
            picture.height, height,
            [&](int y) { return across[static_cast<std::size_t>(y) * width + x]; },
            [&](int y, const Channels& value) {
                result.pixels[static_cast<std::size_t>(y) * width + x] = Pack(value);
            });
    }
    return result;
}

}  // namespace glimmertail
