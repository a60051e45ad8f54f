#!/usr/bin/python3
"""Draws every picture of the game into the folder this script lives in.

    /usr/bin/python3 assets/make_assets.py

Needs only Pillow (Debian: python3-pil). The output is the same on every run:
each picture is a small shader evaluated on a fine grid (8 samples per pixel
side for the sprites), averaged down to its size, and written by the explicit
BMP and ICO writers below, so every byte of the headers is under our control.

The board's sprites, the window icon and the side picture also come at twice
and three times the size for high-density screens, under the same name with
"@2x" and "@3x" (the names Qt reads the density from). They are drawn by the
same shaders: at twice the size on the same fine grid, which then holds 4
samples per pixel side of the larger picture; at three times the size on a
grid of 3 samples per pixel side, a little finer still.

Made here:
  BearUp.ico        32x32 icon, 256-colour palette and AND mask
  BearRight.bmp     BearUp turned 90 degrees clockwise, 32 bpp, black background
  BearLeft.bmp      BearUp turned 90 degrees counter-clockwise, 32 bpp
  BearDown.bmp      BearUp turned 180 degrees, 32 bpp
  BodyCandle.bmp    unlit red candle, 24 bpp, black background
  Candle.ico        lit red candle, 32x32, 256-colour palette and AND mask
  candle-48.png ... candle-256.png
                    the lit candle with a true alpha channel, for desktop icons
  glimmertail.ico   the same lit candle as the Windows program's icon, at every
                    size Windows asks for, 16 to 256
  SidePicture.jpg   31x81 "photograph" of a lit amber candle, baseline JPEG
  BearUp@2x.ico ... Candle@2x.ico, SidePicture@2x.jpg
                    the same at twice the size: 64x64 sprites, a 62x162 side
                    picture
  BearUp@3x.ico ... Candle@3x.ico, SidePicture@3x.jpg
                    the same at three times the size: 96x96 sprites, a 93x243
                    side picture

The board keys bitmap transparency on the colour of the lower-left pixel, so
the bitmaps have a pure black background and nothing pure black inside.
"""

import io
import math
import os
import random
import struct
import sys

from PIL import Image, ImageFilter

HERE = os.path.dirname(os.path.abspath(__file__))

SPRITE = 32           # sprite size in pixels; the shaders work in these units
SUPERSAMPLE = 8       # samples per pixel side for the sprites
MASK_THRESHOLD = 96   # coverage (of 255) from which an icon pixel is opaque
KEY = (0, 0, 0)       # the bitmaps' background, left out when drawn
NEAR_BLACK = (20, 12, 8)

# Light for all the sprites: from the upper left, towards the viewer.
_l = (-0.45, -0.55, 0.70)
_n = math.sqrt(sum(c * c for c in _l))
LIGHT = tuple(c / _n for c in _l)


# --------------------------------------------------------------------------
# Colour helpers. Colours are RGB tuples of floats in 0..255.

def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t,
            a[1] + (b[1] - a[1]) * t,
            a[2] + (b[2] - a[2]) * t)


def ramp(stops, t):
    """Piecewise-linear colour ramp; stops are (position, colour), sorted."""
    if t <= stops[0][0]:
        return stops[0][1]
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            return lerp(c0, c1, (t - t0) / (t1 - t0))
    return stops[-1][1]


def add(a, b, k):
    return (a[0] + b[0] * k, a[1] + b[1] * k, a[2] + b[2] * k)


def smoothstep(e0, e1, x):
    t = min(1.0, max(0.0, (x - e0) / (e1 - e0)))
    return t * t * (3.0 - 2.0 * t)


def in_ellipse(x, y, cx, cy, rx, ry):
    dx = (x - cx) / rx
    dy = (y - cy) / ry
    return dx * dx + dy * dy <= 1.0


def dome(x, y, cx, cy, rx, ry):
    """Lambert term of a dome over the ellipse (cx, cy, rx, ry) under LIGHT."""
    nx = (x - cx) / rx
    ny = (y - cy) / ry
    nz = math.sqrt(max(0.0, 1.0 - nx * nx - ny * ny))
    return max(0.0, nx * LIGHT[0] + ny * LIGHT[1] + nz * LIGHT[2])


def cylinder(u):
    """Lambert term across an upright cylinder, u in -1..1 from left to right."""
    nz = math.sqrt(max(0.0, 1.0 - u * u))
    return max(0.0, u * LIGHT[0] + nz * LIGHT[2] / math.hypot(LIGHT[0], LIGHT[2]))


def flame_halfwidth(y, top, bottom, radius):
    """Half-width of a teardrop flame: pointed at top, round at the bottom."""
    if y <= top or y >= bottom:
        return 0.0
    centre = bottom - radius              # middle of the round part
    if y >= centre:
        d = (y - centre) / radius
        return radius * math.sqrt(max(0.0, 1.0 - d * d))
    s = (centre - y) / (centre - top)
    return radius * (1.0 - s * s) ** 1.15


# --------------------------------------------------------------------------
# Rendering: evaluate a shader on a fine grid and average it down.

def render(shader, width, height, units, supersample):
    """Returns an RGBA image of width x height pixels.

    shader(x, y) gets a point in picture units (units per picture width, y
    downwards) and returns (colour, alpha) with alpha in 0..1.
    """
    nw = width * supersample
    nh = height * supersample
    step = units / nw
    buf = bytearray(nw * nh * 4)
    i = 0
    for row in range(nh):
        y = (row + 0.5) * step
        for col in range(nw):
            colour, alpha = shader((col + 0.5) * step, y)
            if alpha > 0.0:
                buf[i] = max(0, min(255, int(colour[0] + 0.5)))
                buf[i + 1] = max(0, min(255, int(colour[1] + 0.5)))
                buf[i + 2] = max(0, min(255, int(colour[2] + 0.5)))
                buf[i + 3] = max(0, min(255, int(alpha * 255.0 + 0.5)))
            i += 4
    big = Image.frombytes("RGBA", (nw, nh), bytes(buf))
    if supersample == 1:
        return big
    # Pillow averages RGBA with premultiplied alpha, so edges do not darken.
    return big.resize((width, height), Image.Resampling.BOX)


def sprite(shader, scale=1):
    """The sprite at scale times its size, from a grid at least as fine at every scale."""
    supersample = max(2, round(SUPERSAMPLE / scale))
    return render(shader, SPRITE * scale, SPRITE * scale, SPRITE, supersample)


# --------------------------------------------------------------------------
# The bear's face, ears up.

FUR = ((0.0, (70, 40, 20)), (0.45, (128, 80, 43)),
       (0.8, (170, 112, 64)), (1.0, (205, 145, 92)))
INNER_EAR = ((0.0, (150, 100, 64)), (1.0, (232, 182, 136)))
MUZZLE = ((0.0, (150, 104, 64)), (0.6, (206, 158, 108)), (1.0, (236, 196, 150)))
MOUTH = (72, 42, 24)
EYE_RING = (58, 34, 18)
EYE_WHITE = (248, 246, 238)
EYE_SHADE = (214, 210, 202)
PUPIL = NEAR_BLACK
NOSE = (28, 18, 12)
NOSE_SHINE = (132, 112, 104)
WHITE = (255, 255, 255)

HEAD = (16.0, 17.6, 12.6, 11.9)           # centre x, centre y, rx, ry
EARS = ((6.6, 7.2), (25.4, 7.2))
EAR_R = 4.2
INNER_EAR_R = 2.5
MUZZLE_E = (16.0, 22.7, 6.6, 5.0)
NOSE_E = (16.0, 20.0, 3.1, 2.0)
EYES = ((10.5, 15.0), (21.5, 15.0))


def bear_shader(x, y):
    colour = None

    for ex, ey in EARS:
        if in_ellipse(x, y, ex, ey, EAR_R, EAR_R):
            colour = ramp(FUR, 0.15 + 0.85 * dome(x, y, ex, ey, EAR_R, EAR_R))
            # the inner ear sits towards the middle of the head
            ix = ex + (16.0 - ex) * 0.09
            iy = ey + 0.6
            if in_ellipse(x, y, ix, iy, INNER_EAR_R, INNER_EAR_R):
                t = 1.0 - math.hypot(x - ix, y - iy) / INNER_EAR_R
                colour = ramp(INNER_EAR, 0.35 + 0.65 * t)

    hx, hy, hrx, hry = HEAD
    if in_ellipse(x, y, hx, hy, hrx, hry):
        colour = ramp(FUR, dome(x, y, hx - 1.0, hy - 1.2, hrx + 1.0, hry + 1.2))
        # a darker rim so the face stays round against the black field
        d = math.hypot((x - hx) / hrx, (y - hy) / hry)
        colour = lerp(colour, FUR[0][1], 0.55 * smoothstep(0.82, 1.0, d))

    if colour is None:
        return KEY, 0.0

    mx, my, mrx, mry = MUZZLE_E
    if in_ellipse(x, y, mx, my, mrx, mry):
        colour = ramp(MUZZLE, dome(x, y, mx, my, mrx, mry))

    # mouth: a short line under the nose that splits into two curves
    half = 0.45
    if abs(x - 16.0) <= half and 21.5 <= y <= 23.5:
        colour = MOUTH
    for cx in (14.35, 17.65):
        if y >= 23.3 and abs(math.hypot(x - cx, y - 23.3) - 1.65) <= half:
            colour = MOUTH

    nx, ny, nrx, nry = NOSE_E
    # narrower towards the bottom, like a rounded triangle
    rx = nrx * (1.0 - 0.38 * max(0.0, (y - ny) / nry))
    if in_ellipse(x, y, nx, ny, rx, nry):
        colour = NOSE
        if in_ellipse(x, y, nx - 0.9, ny - 0.7, 1.05, 0.55):
            colour = NOSE_SHINE

    for ex, ey in EYES:
        if in_ellipse(x, y, ex, ey, 3.0, 3.45):
            colour = lerp(colour, EYE_RING, 0.6)
        if in_ellipse(x, y, ex, ey, 2.5, 3.0):
            colour = lerp(EYE_WHITE, EYE_SHADE, smoothstep(0.5, 2.7, y - ey))
            # pupils look ahead, which is where the head is going
            px, py = ex, ey - 0.5
            if in_ellipse(x, y, px, py, 1.62, 1.62):
                colour = PUPIL
            # a catch-light: one pixel at sprite size
            if px - 1.0 <= x < px - 0.2 and py - 1.0 <= y < py - 0.2:
                colour = lerp(PUPIL, WHITE, 0.75)

    return colour, 1.0


# --------------------------------------------------------------------------
# Candles.

RED_WAX = ((0.0, (70, 6, 10)), (0.35, (150, 18, 24)),
           (0.75, (212, 40, 40)), (1.0, (250, 120, 110)))
RED_TOP = ((0.0, (170, 26, 30)), (1.0, (244, 92, 84)))
WICK_ORANGE = ((0.0, (214, 104, 22)), (1.0, (255, 178, 70)))
FLAME = ((0.0, (255, 110, 20)), (0.35, (255, 170, 40)),
         (0.7, (255, 226, 90)), (1.0, (255, 252, 225)))
WICK_DARK = (52, 34, 24)
EMBER = (255, 120, 40)


def wax_body(x, y, cx, hw, top, foot, cap_ry, foot_ry, darken):
    """Shades an upright wax cylinder; returns a colour or None outside it.

    darken is how much darker the foot is than the top (0..1).
    """
    u = (x - cx) / hw
    if abs(u) > 1.0:
        return None
    rim = cap_ry * math.sqrt(max(0.0, 1.0 - u * u))
    if y < top or y > foot + foot_ry * math.sqrt(max(0.0, 1.0 - u * u)):
        return None
    lit = cylinder(u)
    # a narrow highlight left of the middle, as from a window
    lit += 0.35 * math.exp(-((u + 0.42) / 0.16) ** 2)
    t = (y - top) / (foot + foot_ry - top)
    lit *= 1.0 - darken * t
    colour = ramp(RED_WAX, lit)
    # the cap's rim: the wax curls over the side a little
    if y < top + rim + 0.5:
        colour = lerp(colour, RED_WAX[-2][1], 0.35)
    return colour


def body_candle_shader(x, y):
    """An unlit candle that fills its cell, so the snake reads as one chain."""
    cx, hw, top, foot = 16.0, 6.4, 8.6, 28.6
    cap_ry, foot_ry = 1.8, 1.5
    colour = wax_body(x, y, cx, hw, top, foot, cap_ry, foot_ry, 0.7)
    # the cap, a flat ellipse with a shallow dip around the wick
    if in_ellipse(x, y, cx, top, hw, cap_ry):
        colour = ramp(RED_TOP, 0.35 + 0.65 * dome(x, y, cx, top, hw, cap_ry))
        if in_ellipse(x, y, cx, top + 0.1, hw * 0.55, cap_ry * 0.5):
            colour = lerp(colour, RED_WAX[1][1], 0.45)
    # a drip running down the shaded side, with a little shadow under it
    drip_x, drip_w, drip_end = 18.9, 0.95, 15.2
    if in_ellipse(x, y, drip_x, drip_end + 0.7, drip_w, 1.1) and y > drip_end:
        colour = lerp(colour, RED_WAX[0][1], 0.5)
    if abs(x - drip_x) <= drip_w and top <= y <= drip_end or \
            in_ellipse(x, y, drip_x, drip_end, drip_w, 1.1):
        t = (x - drip_x) / drip_w
        colour = ramp(RED_WAX, 0.9 - 0.25 * t - 0.012 * (y - top))
    # a short wick, orange where it was never burnt
    if abs(x - cx) <= 1.0 and 4.0 <= y <= top + 0.3 or \
            in_ellipse(x, y, cx, 4.0, 1.0, 0.8):
        colour = ramp(WICK_ORANGE, 1.0 - (x - cx + 1.0) / 2.0)
    if colour is None:
        return KEY, 0.0
    return colour, 1.0


def lit_candle_paint(x, y, glow):
    """The lit candle in sprite units; returns (colour, alpha)."""
    cx, hw, top, foot = 16.0, 5.3, 14.2, 28.8
    cap_ry, foot_ry = 1.5, 1.3
    colour = wax_body(x, y, cx, hw, top, foot, cap_ry, foot_ry, 0.5)
    if colour is not None:
        # the flame warms the top of the wax
        colour = add(colour, (90, 50, 10), math.exp(-(y - top) / 3.0) * 0.6)
    if in_ellipse(x, y, cx, top, hw, cap_ry):
        colour = ramp(RED_TOP, 0.4 + 0.6 * dome(x, y, cx, top, hw, cap_ry))
        # a pool of molten wax, lit from above
        if in_ellipse(x, y, cx, top + 0.1, hw * 0.62, cap_ry * 0.55):
            colour = lerp(colour, (255, 150, 120), 0.55)
    # wick, charred, with a glowing tip
    if abs(x - cx) <= 0.6 and 10.6 <= y <= top:
        colour = WICK_DARK if y > 11.6 else EMBER
    # flame
    ftop, fbottom, fr = 1.2, 12.2, 3.35
    w = flame_halfwidth(y, ftop, fbottom, fr)
    if w > 0.0 and abs(x - cx) <= w:
        # brightest in the lower middle of the flame
        core_y = ftop + 0.66 * (fbottom - ftop)
        d = math.hypot((x - cx) / fr, (y - core_y) / ((fbottom - ftop) * 0.55))
        colour = ramp(FLAME, max(0.0, 1.0 - d))
        # a hint of blue at the very base
        if y > fbottom - 1.4:
            colour = lerp(colour, (140, 160, 255),
                          0.35 * smoothstep(fbottom - 1.4, fbottom, y))
    if colour is not None:
        return colour, 1.0
    if glow:
        # fades out completely before the picture's edge
        d = math.hypot(x - cx, y - 7.8)
        a = 0.5 * math.exp(-d * d / (2.0 * 3.6 ** 2)) * (1.0 - smoothstep(4.0, 7.6, d))
        if a > 0.0:
            return (255, 170, 70), a
    return KEY, 0.0


def candle_sprite_shader(x, y):
    return lit_candle_paint(x, y, glow=False)


def candle_icon_shader(x, y):
    return lit_candle_paint(x, y, glow=True)


# --------------------------------------------------------------------------
# The side picture: a tall amber candle, lit, on a dark warm ground.

SIDE_W, SIDE_H = 31, 81
SIDE_SS = 8
AMBER = ((0.0, (40, 16, 4)), (0.3, (120, 52, 10)), (0.65, (196, 104, 28)),
         (0.9, (236, 156, 62)), (1.0, (255, 214, 150)))
FLAME_PHOTO = ((0.0, (255, 120, 30)), (0.3, (255, 170, 60)),
               (0.65, (255, 230, 150)), (1.0, (255, 255, 246)))


def side_shader(x, y):
    cx = 15.5
    fx, fy = cx, 16.5                      # middle of the flame's light
    # ground: near-black brown, warmer around the flame
    colour = lerp((16, 9, 5), (8, 5, 3), y / SIDE_H)
    d2 = (x - fx) ** 2 + (y - fy) ** 2
    colour = add(colour, (255, 136, 46), 0.16 * math.exp(-d2 / (2 * 13.0 ** 2)))
    colour = add(colour, (255, 180, 90), 0.30 * math.exp(-d2 / (2 * 5.0 ** 2)))
    # the table it stands on, catching a little light
    if y > 76.2:
        colour = lerp(colour, (46, 24, 10), 0.5)
        colour = add(colour, (255, 150, 60),
                     0.12 * math.exp(-((x - cx) / 9.0) ** 2))

    hw, top, foot = 5.9, 28.5, 76.6
    u = (x - cx) / hw
    if abs(u) <= 1.0:
        s = math.sqrt(max(0.0, 1.0 - u * u))
        if top - 1.6 * s <= y <= foot + 1.2 * s:
            # the flame above lights the wax from within: bright at the top
            inner = math.exp(-(y - top) / 8.0)
            lit = 0.16 + 0.52 * cylinder(u) + 0.2 * s
            lit += 0.26 * math.exp(-((u + 0.45) / 0.18) ** 2)   # sheen
            lit = lit * (1.0 - 0.55 * (y - top) / (foot - top)) + 0.5 * inner * s
            colour = ramp(AMBER, lit)
            # the cap: a glowing pool with a lighter rim
            if in_ellipse(x, y, cx, top, hw, 1.6):
                r = math.hypot(u, (y - top) / 1.6)
                colour = ramp(AMBER, 0.96 - 0.2 * smoothstep(0.6, 1.0, r))
            # a run of wax down the right side
            if 19.1 <= x <= 20.7 and top <= y <= 36.0 or \
                    in_ellipse(x, y, 19.9, 36.0, 0.8, 1.2):
                colour = lerp(colour, ramp(AMBER, 0.86), 0.7)

    # wick
    if abs(x - cx) <= 0.45 and 24.2 <= y <= top:
        colour = (36, 22, 14) if y > 25.2 else (255, 110, 40)

    # flame, with soft edges as a lens sees it
    ftop, fbottom, fr = 7.0, 25.0, 3.3
    w = flame_halfwidth(y, ftop, fbottom, fr)
    if w > 0.0:
        edge = abs(x - cx) - w
        a = 1.0 - smoothstep(-0.6, 0.5, edge)
        if a > 0.0:
            core_y = ftop + 0.68 * (fbottom - ftop)
            d = math.hypot((x - cx) / fr, (y - core_y) / ((fbottom - ftop) * 0.6))
            f = ramp(FLAME_PHOTO, max(0.0, 1.0 - 0.9 * d))
            if y > fbottom - 2.2:
                f = lerp(f, (90, 110, 230), 0.5 * smoothstep(fbottom - 2.2, fbottom, y))
            colour = lerp(colour, f, a)
    return colour, 1.0


def side_picture(scale=1):
    """The picture at scale times 31x81, from the same fine drawing at every scale."""
    big = render(side_shader, SIDE_W * SIDE_SS, SIDE_H * SIDE_SS, SIDE_W, 1)
    big = big.convert("RGB")
    # bloom: the flame's brightest light, blurred and added back as a halo
    bloom = big.convert("L").point(lambda v: max(0, v - 200) * 4)
    bloom = bloom.filter(ImageFilter.GaussianBlur(SIDE_SS * 2.0))
    width, height = SIDE_W * scale, SIDE_H * scale
    small = big.resize((width, height), Image.Resampling.BOX)
    bloom = bloom.resize((width, height), Image.Resampling.BOX)
    halo = (255, 186, 110)
    # film grain, the same on every run
    rng = random.Random(0x6C1A + scale - 1)
    px = small.load()
    bl = bloom.load()
    for y in range(height):
        for x in range(width):
            grain = rng.gauss(0.0, 2.2)
            c = px[x, y]
            b = 0.55 * bl[x, y] / 255.0
            px[x, y] = tuple(max(0, min(255, int(c[k] + halo[k] * b + grain + 0.5)))
                             for k in range(3))
    return small


# --------------------------------------------------------------------------
# From soft RGBA to what the file formats hold.

def on_black_with_mask(rgba, threshold):
    """Composes onto black; returns (RGB image, list of opaque flags).

    A pixel is opaque from the given coverage on. Opaque pixels are never pure
    black, so a bitmap made from them keeps its whole shape when its black is
    left out.
    """
    w, h = rgba.size
    rgb = Image.new("RGB", (w, h), KEY)
    opaque = []
    src = rgba.load()
    dst = rgb.load()
    for y in range(h):
        for x in range(w):
            r, g, b, a = src[x, y]
            on = a >= threshold
            opaque.append(on)
            if on:
                c = (r * a // 255, g * a // 255, b * a // 255)
                if c == KEY:
                    c = NEAR_BLACK
                dst[x, y] = c
    return rgb, opaque


def to_palette(rgb, opaque):
    """Quantises the opaque pixels to at most 255 colours.

    Palette entry 0 is black and is used by every transparent pixel. Returns
    (palette of 256 RGB tuples, indices in rows from the top).
    """
    colours = [c for c, on in zip(rgb.getdata(), opaque) if on]
    distinct = sorted(set(colours))
    if len(distinct) <= 255:
        palette = [KEY] + distinct
        lookup = {c: i + 1 for i, c in enumerate(distinct)}
        mapped = [lookup[c] for c in colours]
    else:
        strip = Image.new("RGB", (len(colours), 1))
        strip.putdata(colours)
        q = strip.quantize(colors=255, method=Image.Quantize.MEDIANCUT,
                           dither=Image.Dither.NONE)
        raw = q.getpalette()[:255 * 3]
        palette = [KEY] + [tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)]
        mapped = [i + 1 for i in q.getdata()]
        # a quantised opaque colour must not fall onto the key colour
        palette = [palette[0]] + [p if p != KEY else NEAR_BLACK for p in palette[1:]]
    palette += [KEY] * (256 - len(palette))
    it = iter(mapped)
    indices = [next(it) if on else 0 for on in opaque]
    return palette, indices


def palette_image(size, palette, indices):
    img = Image.new("RGB", size)
    img.putdata([palette[i] for i in indices])
    return img


# --------------------------------------------------------------------------
# Writers.

def _row_stride(width, bits):
    return ((width * bits + 31) // 32) * 4


def write_ico(path, width, height, palette, indices, opaque):
    """One 8-bit palette entry stored as a bitmap, with its AND mask."""
    xor_stride = _row_stride(width, 8)
    and_stride = _row_stride(width, 1)
    xor = bytearray()
    mask = bytearray()
    for y in reversed(range(height)):                  # bottom-up
        row = indices[y * width:(y + 1) * width]
        xor += bytes(row) + bytes(xor_stride - width)
        bits = bytearray(and_stride)
        for x in range(width):
            if not opaque[y * width + x]:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 8, 0,
                       len(xor) + len(mask), 0, 0, 256, 0)
    image = info + pal + bytes(xor) + bytes(mask)
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 8,
                        len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(header + entry + image)


def write_app_icon(path, sizes):
    """A Windows program icon with real alpha at each size: 32-bit bitmaps
    with an AND mask up to 64 pixels, PNG above, as Windows reads them."""
    images = []
    for size in sizes:
        ss = max(2, min(SUPERSAMPLE, 1024 // size))
        img = render(candle_icon_shader, size, size, SPRITE, ss)
        if size > 64:
            data = io.BytesIO()
            img.save(data, "PNG", optimize=False)
            images.append(data.getvalue())
            continue
        pixels = img.tobytes()
        colour = bytearray()
        and_stride = _row_stride(size, 1)
        mask = bytearray()
        for y in reversed(range(size)):                # bottom-up
            bits = bytearray(and_stride)
            for x in range(size):
                r, g, b, a = pixels[(y * size + x) * 4:(y * size + x) * 4 + 4]
                colour += bytes((b, g, r, a))
                if a == 0:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask += bits
        info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0,
                           len(colour) + len(mask), 0, 0, 0, 0)
        images.append(info + bytes(colour) + bytes(mask))
    header = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    entries = b""
    for size, image in zip(sizes, images):
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32,
                               len(image), offset)
        offset += len(image)
    with open(path, "wb") as f:
        f.write(header + entries + b"".join(images))


def write_bmp(path, rgb, bits):
    """An uncompressed BITMAPINFOHEADER bitmap, 24 or 32 bits per pixel.

    At 32 bits the fourth byte is 0 on the key colour and 255 elsewhere, so a
    reader that honours it shows the same shape as one that keys on black.
    """
    assert bits in (24, 32)
    width, height = rgb.size
    stride = _row_stride(width, bits)
    px = rgb.load()
    data = bytearray()
    for y in reversed(range(height)):
        row = bytearray()
        for x in range(width):
            r, g, b = px[x, y]
            row += bytes((b, g, r))
            if bits == 32:
                row.append(0 if (r, g, b) == KEY else 255)
        data += row + bytes(stride - len(row))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0,
                       len(data), 2835, 2835, 0, 0)
    offset = 14 + len(info)
    head = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    with open(path, "wb") as f:
        f.write(head + info + bytes(data))


def check_keyed(rgb, name):
    w, h = rgb.size
    assert rgb.getpixel((0, h - 1)) == KEY, name + ": lower-left pixel is not the key colour"


# --------------------------------------------------------------------------

def out(name):
    return os.path.join(HERE, name)


def at_scale(name, scale):
    """The file name of a picture at a scale: BearUp.ico, BearUp@2x.ico."""
    if scale == 1:
        return name
    stem, dot, extension = name.rpartition(".")
    return "%s@%dx%s%s" % (stem, scale, dot, extension)


def write_sprites(scale):
    size = SPRITE * scale
    # Bear: one drawing, quantised once; the bitmaps are exact turns of it.
    bear, bear_opaque = on_black_with_mask(sprite(bear_shader, scale), MASK_THRESHOLD)
    palette, indices = to_palette(bear, bear_opaque)
    write_ico(out(at_scale("BearUp.ico", scale)), size, size, palette, indices, bear_opaque)
    up = palette_image((size, size), palette, indices)
    turns = {
        "BearRight.bmp": Image.Transpose.ROTATE_270,   # clockwise
        "BearLeft.bmp": Image.Transpose.ROTATE_90,     # counter-clockwise
        "BearDown.bmp": Image.Transpose.ROTATE_180,
    }
    for name, turn in turns.items():
        img = up.transpose(turn)
        check_keyed(img, name)
        write_bmp(out(at_scale(name, scale)), img, 32)

    body, _ = on_black_with_mask(sprite(body_candle_shader, scale), 1)
    check_keyed(body, "BodyCandle.bmp")
    write_bmp(out(at_scale("BodyCandle.bmp", scale)), body, 24)

    candle, candle_opaque = on_black_with_mask(sprite(candle_sprite_shader, scale),
                                               MASK_THRESHOLD)
    palette, indices = to_palette(candle, candle_opaque)
    write_ico(out(at_scale("Candle.ico", scale)), size, size, palette, indices,
              candle_opaque)


SCALES = (1, 2, 3)   # as designed, and for screens of twice and three times the density


def main():
    for scale in SCALES:
        write_sprites(scale)

    # Larger candles with real alpha and a soft glow, for the desktop.
    for size in (48, 64, 128, 256):
        ss = max(2, min(SUPERSAMPLE, 1024 // size))
        img = render(candle_icon_shader, size, size, SPRITE, ss)
        img.save(out("candle-%d.png" % size), optimize=False)
    write_app_icon(out("glimmertail.ico"), (16, 20, 24, 32, 40, 48, 64, 256))

    for scale in SCALES:
        side_picture(scale).save(out(at_scale("SidePicture.jpg", scale)), "JPEG",
                                 quality=92, subsampling=0, progressive=False,
                                 optimize=False)
    return 0


if __name__ == "__main__":
    sys.exit(main())
