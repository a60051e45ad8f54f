#pragma once

// The pictures and the manifest compiled into the program (Glimmertail.rc.in), by number. Each
// picture comes as designed and, at its number plus GLIMMERTAIL_TWICE_THE_SIZE, at twice the size.

#define GLIMMERTAIL_TWICE_THE_SIZE 100

// Icon 1 comes first, so it is the program's own icon on the desktop: the candle at every size.
#define GLIMMERTAIL_PROGRAM_ICON 1
#define GLIMMERTAIL_BEAR_UP_ICON 2
#define GLIMMERTAIL_CANDLE_ICON 3
#define GLIMMERTAIL_BEAR_RIGHT_BITMAP 11
#define GLIMMERTAIL_BEAR_LEFT_BITMAP 12
#define GLIMMERTAIL_BEAR_DOWN_BITMAP 13
#define GLIMMERTAIL_BODY_CANDLE_BITMAP 14
#define GLIMMERTAIL_SIDE_PICTURE_JPEG 21

#define GLIMMERTAIL_CANDLE_ICON_2X 103
#define GLIMMERTAIL_BEAR_UP_ICON_2X 102
#define GLIMMERTAIL_BEAR_RIGHT_BITMAP_2X 111
#define GLIMMERTAIL_BEAR_LEFT_BITMAP_2X 112
#define GLIMMERTAIL_BEAR_DOWN_BITMAP_2X 113
#define GLIMMERTAIL_BODY_CANDLE_BITMAP_2X 114
#define GLIMMERTAIL_SIDE_PICTURE_JPEG_2X 121
