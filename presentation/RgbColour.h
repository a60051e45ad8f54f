#pragma once

namespace glimmertail {

// A colour as red, green and blue, 0 to 255 each, for a desktop to turn into its own.
struct RgbColour {
    int red = 0;
    int green = 0;
    int blue = 0;
};

}  // namespace glimmertail
