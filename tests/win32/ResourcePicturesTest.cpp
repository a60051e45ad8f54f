// Every picture is compiled into the program at each density the windows may ask for, at its
// size for that density, so a screen at 225 to 300 % draws from pictures made for it.

#include "win32/ResourcePictures.h"

#include <gtest/gtest.h>

#include "win32/Resources.h"

namespace glimmertail {
namespace {

struct Source {
    const char* name;
    int resource;
    enum Kind { Icon, Bitmap, Photograph } kind;
    int width;  // as designed
    int height;
};

constexpr Source Sources[] = {
    {"BearUp", GLIMMERTAIL_BEAR_UP_ICON, Source::Icon, 32, 32},
    {"Candle", GLIMMERTAIL_CANDLE_ICON, Source::Icon, 32, 32},
    {"BearRight", GLIMMERTAIL_BEAR_RIGHT_BITMAP, Source::Bitmap, 32, 32},
    {"BearLeft", GLIMMERTAIL_BEAR_LEFT_BITMAP, Source::Bitmap, 32, 32},
    {"BearDown", GLIMMERTAIL_BEAR_DOWN_BITMAP, Source::Bitmap, 32, 32},
    {"BodyCandle", GLIMMERTAIL_BODY_CANDLE_BITMAP, Source::Bitmap, 32, 32},
    {"SidePicture", GLIMMERTAIL_SIDE_PICTURE_JPEG, Source::Photograph, 31, 81},
};

TEST(ResourcePicturesTest, EveryPictureComesAtEveryDensityAtItsSize) {
    for (int density = 1; density <= 3; ++density) {
        for (const Source& source : Sources) {
            const int resource = AtDensity(source.resource, density);
            Picture picture;
            switch (source.kind) {
                case Source::Icon:
                    picture = IconPicture(resource, source.width * density);
                    break;
                case Source::Bitmap:
                    picture = KeyedBitmapPicture(resource);
                    break;
                case Source::Photograph:
                    picture = JpegPicture(resource);
                    break;
            }
            SCOPED_TRACE(std::string(source.name) + " at " + std::to_string(density) + "x");
            ASSERT_FALSE(picture.Empty());
            EXPECT_EQ(picture.width, source.width * density);
            EXPECT_EQ(picture.height, source.height * density);
        }
    }
}

}  // namespace
}  // namespace glimmertail
