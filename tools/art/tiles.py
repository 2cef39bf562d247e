"""Mahjong tiles: 42 faces in three looks, and the coloured editor tiles.

A tile picture is 38 x 54 pixels. The face is the 32 x 48 rectangle at
(6, 0); the tile's thickness shows as a 6-pixel band on its left and bottom
sides, matching the 6-pixel shift of each layer (up and to the right), so a
tile on the layer above exactly hides the face below it and stacks read as
depth. Tiles further right or up are drawn first, so neighbours cover each
other's thickness and only the outer edges of a layout show it.
"""

import math

import cairo
import numpy as np

from artlib import (FONT_CJK, FONT_CJK_SANS, FONT_UI, rgb, mix, lighten, darken, surface,
                    rounded_rect, linear, radial, set_font, text_path_centered,
                    to_array, from_array)

TILE_W, TILE_H = 38, 54
FACE_X, FACE_Y, FACE_W, FACE_H = 6, 0, 32, 48
DEPTH = 6
RADIUS = 3.5

BLUE = "#1d4f9f"
GREEN = "#187a3c"
RED = "#c4242b"
NAVY = "#172040"

FACE_LIGHT = "#f8f0d8"
FACE_DARK = "#e3d4aa"
SIDE_IVORY = "#d8c9a0"
BACK_TOP = "#2f8a68"
BACK_BOTTOM = "#15523d"

TILE_NAMES = ([f"a{i}" for i in range(1, 10)] + [f"b{i}" for i in range(1, 10)]
              + [f"c{i}" for i in range(1, 10)] + [f"d{i}" for i in range(1, 12)]
              + ["we", "ws", "wn", "ww"])

BLANK_COLOURS = {
    "tileBlue": "#5b8fe0",
    "tileRed": "#e0605b",
    "tileGreen": "#5fc46f",
    "tilePurple": "#a56fe0",
    "tileOrange": "#f0a040",
    "tileGray": "#a8aab0",
    "tileCyan": "#4fcfd6",
}


# --- the tile body ------------------------------------------------------------

def draw_body(ctx, face_fill, back_top=BACK_TOP, back_bottom=BACK_BOTTOM,
              side=SIDE_IVORY, rim=None, outline=(0.10, 0.08, 0.04, 0.85)):
    """Thickness, face plate and outline. face_fill is a cairo source."""
    # Thickness: sweep the face outline down-left in half-pixel steps. The
    # far part is the coloured back of the tile, the near part the ivory.
    steps = int(DEPTH * 2)
    # Outline of the far end first; the sweep then covers its inner half.
    rounded_rect(ctx, FACE_X - DEPTH + 0.5, FACE_Y + DEPTH + 0.5, FACE_W - 1, FACE_H - 1, RADIUS)
    ctx.set_source_rgba(*outline)
    ctx.set_line_width(1.6)
    ctx.stroke()
    for i in range(steps, 0, -1):
        k = i / 2.0
        rounded_rect(ctx, FACE_X - k + 0.5, FACE_Y + k + 0.5, FACE_W - 1, FACE_H - 1, RADIUS)
        if k > 2.0:
            t = (k - 2.0) / (DEPTH - 2.0)
            ctx.set_source_rgb(*rgb(mix(back_top, back_bottom, t)))
        else:
            ctx.set_source_rgb(*rgb(mix(side, darken(side, 0.22), k / 2.0)))
        ctx.fill()
    # A thin dark seam where the ivory layer meets the coloured back.
    rounded_rect(ctx, FACE_X - 2.0 + 0.5, FACE_Y + 2.0 + 0.5, FACE_W - 1, FACE_H - 1, RADIUS)
    ctx.set_source_rgba(0.05, 0.2, 0.12, 0.45)
    ctx.set_line_width(0.7)
    ctx.stroke()
    # Seam between the ivory and the back.
    # Face plate.
    rounded_rect(ctx, FACE_X + 0.5, FACE_Y + 0.5, FACE_W - 1, FACE_H - 1, RADIUS)
    ctx.set_source(face_fill)
    ctx.fill_preserve()
    ctx.set_source_rgba(0.35, 0.28, 0.15, 0.9)
    ctx.set_line_width(1.0)
    ctx.stroke()
    # Bevel: a light line along the top and right inside edge.
    ctx.save()
    rounded_rect(ctx, FACE_X + 1.5, FACE_Y + 1.5, FACE_W - 3, FACE_H - 3, RADIUS - 1)
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ctx.set_line_width(1.0)
    ctx.stroke()
    ctx.restore()
    if rim is not None:
        rounded_rect(ctx, FACE_X + 1.5, FACE_Y + 1.5, FACE_W - 3, FACE_H - 3, RADIUS - 1)
        ctx.set_source_rgba(*rim)
        ctx.set_line_width(1.4)
        ctx.stroke()


def face_gradient(light=FACE_LIGHT, dark=FACE_DARK):
    return linear(FACE_X + FACE_W, FACE_Y, FACE_X, FACE_Y + FACE_H,
                  [(0, light), (0.55, mix(light, dark, 0.45)), (1, dark)])


# --- small shapes ---------------------------------------------------------------

def dot(ctx, cx, cy, r, col):
    """A dot pip: coloured disc, white ring, coloured centre."""
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source(radial(cx - r * 0.3, cy - r * 0.3, 0, r * 1.3,
                          [(0, lighten(col, 0.25)), (1, darken(col, 0.25))]))
    ctx.fill()
    if r >= 3.2:
        ctx.arc(cx, cy, r * 0.58, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 0.95)
        ctx.set_line_width(max(0.7, r * 0.22))
        ctx.stroke()
        ctx.arc(cx, cy, r * 0.22, 0, 2 * math.pi)
        ctx.set_source_rgb(*rgb(lighten(col, 0.1)))
        ctx.fill()
    else:
        ctx.arc(cx, cy, r * 0.45, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 0.9)
        ctx.fill()


def stick(ctx, cx, cy, w, h, col):
    """A bamboo stick: a rounded stalk with nodes at both ends and the middle."""
    x, y = cx - w / 2.0, cy - h / 2.0
    rounded_rect(ctx, x, y, w, h, w / 2.2)
    ctx.set_source(linear(x, 0, x + w, 0, [(0, darken(col, 0.25)), (0.45, lighten(col, 0.25)),
                                          (1, darken(col, 0.3))]))
    ctx.fill()
    ctx.set_source_rgba(1, 1, 1, 0.85)
    ctx.set_line_width(0.8)
    for yy in (y + 1.4, cy, y + h - 1.4):
        ctx.move_to(x + 0.3, yy)
        ctx.line_to(x + w - 0.3, yy)
    ctx.stroke()
    ctx.set_source_rgba(*rgb(darken(col, 0.45)), 0.9)
    ctx.set_line_width(0.6)
    ctx.move_to(cx, y + 2.2)
    ctx.line_to(cx, cy - 0.8)
    ctx.move_to(cx, cy + 0.8)
    ctx.line_to(cx, y + h - 2.2)
    ctx.stroke()


def index_mark(ctx, text, col, size=10.5):
    """The small index in the top-left corner of the face."""
    set_font(ctx, FONT_UI, size)
    xb, yb, w, h, xa, ya = ctx.text_extents(text)
    x = 3.0 - xb
    y = 2.2 - yb
    ctx.move_to(x, y)
    ctx.text_path(text)
    ctx.set_source_rgba(1, 1, 1, 0.9)
    ctx.set_line_width(1.6)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*rgb(col))
    ctx.fill()


def glyph(ctx, ch, cx, cy, size, col, family=FONT_CJK, bold=True, halo=True):
    text_path_centered(ctx, ch, cx, cy, family, size, bold)
    if halo:
        ctx.set_source_rgba(1, 1, 1, 0.6)
        ctx.set_line_width(1.2)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke_preserve()
    ctx.set_source_rgb(*rgb(col))
    ctx.fill()


# --- faces: drawn in face coordinates (0..32 x 0..48) ---------------------------

# Pip area below the index.
PX0, PX1, PY0, PY1 = 2.0, 30.0, 11.0, 46.0

DOT_LAYOUTS = {
    2: ([(16, 19.5), (16, 37.5)], 6.6, [GREEN, BLUE]),
    3: ([(8.5, 15.5), (16, 28.5), (23.5, 41.5)], 5.2, [BLUE, RED, GREEN]),
    4: ([(9.5, 19.5), (22.5, 19.5), (9.5, 37.5), (22.5, 37.5)], 5.6, [BLUE, GREEN, GREEN, BLUE]),
    5: ([(8.5, 16.5), (23.5, 16.5), (16, 28.5), (8.5, 40.5), (23.5, 40.5)], 5.0,
        [BLUE, GREEN, RED, GREEN, BLUE]),
    6: ([(10, 16), (22, 16), (10, 28.5), (22, 28.5), (10, 41), (22, 41)], 4.8,
        [GREEN, GREEN, RED, RED, RED, RED]),
    7: ([(7.5, 14.5), (16, 19), (24.5, 23.5), (10, 32), (22, 32), (10, 41.5), (22, 41.5)], 4.1,
        [GREEN, GREEN, GREEN, RED, RED, RED, RED]),
    8: ([(10, 14.5), (22, 14.5), (10, 23.5), (22, 23.5), (10, 32.5), (22, 32.5),
         (10, 41.5), (22, 41.5)], 4.1, [BLUE] * 8),
    9: ([(7.5, 16), (16, 16), (24.5, 16), (7.5, 28.5), (16, 28.5), (24.5, 28.5),
         (7.5, 41), (16, 41), (24.5, 41)], 4.0,
        [BLUE, BLUE, BLUE, RED, RED, RED, GREEN, GREEN, GREEN]),
}


def one_dot(ctx, cx, cy):
    """The big medallion of the one of dots (also the game's icon)."""
    ctx.arc(cx, cy, 13.2, 0, 2 * math.pi)
    ctx.set_source(radial(cx - 3, cy - 3, 0, 15, [(0, "#3b6fc4"), (1, "#143a78")]))
    ctx.fill()
    # Petal ring.
    for i in range(12):
        a = i * math.pi / 6
        ctx.arc(cx + math.cos(a) * 9.6, cy + math.sin(a) * 9.6, 2.3, 0, 2 * math.pi)
        ctx.set_source_rgb(*rgb(GREEN if i % 2 == 0 else "#e9f1ff"))
        ctx.fill()
    ctx.arc(cx, cy, 6.6, 0, 2 * math.pi)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    ctx.arc(cx, cy, 5.2, 0, 2 * math.pi)
    ctx.set_source(radial(cx - 1.5, cy - 1.5, 0, 6, [(0, "#ff6a5f"), (1, "#a3161c")]))
    ctx.fill()
    ctx.arc(cx, cy, 2.0, 0, 2 * math.pi)
    ctx.set_source_rgb(1, 0.93, 0.75)
    ctx.fill()


def face_dots(ctx, n):
    index_mark(ctx, str(n), BLUE)
    if n == 1:
        one_dot(ctx, 16, 29)
        return
    pos, r, cols = DOT_LAYOUTS[n]
    for (x, y), c in zip(pos, cols):
        dot(ctx, x, y, r, c)


def bird(ctx):
    """The one of bamboo: a small peacock on a stalk."""
    g = GREEN
    # Tail fan.
    for i, a in enumerate(np.linspace(-0.95, 0.55, 6)):
        ang = math.pi / 2 + a
        x1 = 15 + math.cos(ang) * 3
        y1 = 32 + math.sin(ang) * 3
        x2 = 15 + math.cos(ang) * 14
        y2 = 32 + math.sin(ang) * 14
        ctx.move_to(x1, y1)
        ctx.line_to(x2, y2)
        ctx.set_source_rgb(*rgb(g if i % 2 else "#2a9a6a"))
        ctx.set_line_width(2.6)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()
        ctx.arc(x2, y2, 1.8, 0, 2 * math.pi)
        ctx.set_source_rgb(*rgb(BLUE))
        ctx.fill()
        ctx.arc(x2, y2, 0.8, 0, 2 * math.pi)
        ctx.set_source_rgb(*rgb("#f5c542"))
        ctx.fill()
    # Body.
    ctx.save()
    ctx.translate(18, 26)
    ctx.rotate(-0.5)
    ctx.scale(1.0, 0.62)
    ctx.arc(0, 0, 7.5, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source(linear(12, 20, 24, 32, [(0, "#2f9f70"), (1, "#0f5a35")]))
    ctx.fill()
    # Wing.
    ctx.move_to(14, 26)
    ctx.curve_to(17, 21, 22, 22, 23, 26)
    ctx.curve_to(20, 27, 17, 28, 14, 26)
    ctx.set_source_rgb(*rgb(RED))
    ctx.fill()
    # Neck and head.
    ctx.move_to(21, 23)
    ctx.curve_to(22, 19, 22, 17, 23.5, 15)
    ctx.set_source_rgb(*rgb(BLUE))
    ctx.set_line_width(2.6)
    ctx.stroke()
    ctx.arc(24, 14.5, 2.6, 0, 2 * math.pi)
    ctx.set_source_rgb(*rgb(BLUE))
    ctx.fill()
    ctx.arc(24.8, 14.0, 0.8, 0, 2 * math.pi)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    ctx.move_to(26.2, 14.2)
    ctx.line_to(29.5, 15.3)
    ctx.line_to(26.3, 15.8)
    ctx.close_path()
    ctx.set_source_rgb(*rgb("#e39a1a"))
    ctx.fill()
    # Crest.
    for dx in (-1.2, 0, 1.2):
        ctx.move_to(24 + dx * 0.5, 12)
        ctx.line_to(23.5 + dx, 9.2)
        ctx.set_source_rgb(*rgb(RED))
        ctx.set_line_width(0.8)
        ctx.stroke()
        ctx.arc(23.5 + dx, 9.0, 0.7, 0, 2 * math.pi)
        ctx.fill()
    # Legs.
    ctx.move_to(17, 30)
    ctx.line_to(16, 36)
    ctx.move_to(19.5, 30)
    ctx.line_to(20, 36)
    ctx.set_source_rgb(*rgb(RED))
    ctx.set_line_width(1.0)
    ctx.stroke()


BAMBOO_LAYOUTS = {
    # (cx, cy, colour) with stick size (w, h)
    2: ([(16, 20, GREEN), (16, 37.5, GREEN)], (5.2, 15.5)),
    3: ([(16, 20, GREEN), (10, 37.5, GREEN), (22, 37.5, GREEN)], (5.2, 15.5)),
    4: ([(10, 20, GREEN), (22, 20, BLUE), (10, 37.5, BLUE), (22, 37.5, GREEN)], (5.2, 15.5)),
    5: ([(8, 20, GREEN), (24, 20, BLUE), (16, 28.5, RED), (8, 37.5, BLUE), (24, 37.5, GREEN)],
        (5.0, 15.5)),
    6: ([(7.5, 20, GREEN), (16, 20, GREEN), (24.5, 20, GREEN),
         (7.5, 37.5, BLUE), (16, 37.5, BLUE), (24.5, 37.5, BLUE)], (4.8, 15.5)),
    7: ([(16, 16, RED), (7.5, 28.5, GREEN), (16, 28.5, GREEN), (24.5, 28.5, GREEN),
         (7.5, 40.5, GREEN), (16, 40.5, GREEN), (24.5, 40.5, GREEN)], (4.8, 10.5)),
    8: ([(5.5, 20, GREEN), (12.5, 20, BLUE), (19.5, 20, BLUE), (26.5, 20, GREEN),
         (5.5, 37.5, GREEN), (12.5, 37.5, BLUE), (19.5, 37.5, BLUE), (26.5, 37.5, GREEN)],
        (4.2, 15.5)),
    9: ([(7.5, 16, RED), (16, 16, BLUE), (24.5, 16, GREEN),
         (7.5, 28.5, RED), (16, 28.5, BLUE), (24.5, 28.5, GREEN),
         (7.5, 41, RED), (16, 41, BLUE), (24.5, 41, GREEN)], (4.8, 10.5)),
}


def face_bamboo(ctx, n):
    index_mark(ctx, str(n), GREEN)
    if n == 1:
        bird(ctx)
        return
    pos, (w, h) = BAMBOO_LAYOUTS[n]
    for x, y, c in pos:
        stick(ctx, x, y, w, h, c)


CHINESE_NUMERALS = "一二三四五六七八九"


def face_characters(ctx, n):
    index_mark(ctx, str(n), RED)
    ch = CHINESE_NUMERALS[n - 1]
    # The numeral in the sans face: its strokes stay solid at this size,
    # where the serif face's hairlines fade.
    size = {1: 19, 2: 16, 3: 15.5}.get(n, 15)
    glyph(ctx, ch, 16.5, 19, size, NAVY, family=FONT_CJK_SANS)
    glyph(ctx, "萬", 16, 36, 18.5, RED)


WINDS = {"we": ("東", "E"), "ws": ("南", "S"), "ww": ("西", "W"), "wn": ("北", "N")}


def face_wind(ctx, name):
    ch, letter = WINDS[name]
    index_mark(ctx, letter, NAVY, 10.5)
    glyph(ctx, ch, 16, 30, 23, NAVY)


def face_dragon(ctx, name):
    if name == "d5":    # red dragon
        glyph(ctx, "中", 16, 26, 26, RED)
    elif name == "d10":  # green dragon
        glyph(ctx, "發", 16, 26, 25, GREEN)
    else:                # white dragon: the traditional blue frame
        ctx.set_line_join(cairo.LINE_JOIN_MITER)
        rounded_rect(ctx, 5, 6, 22, 36, 1.5)
        ctx.set_source_rgb(*rgb(BLUE))
        ctx.set_line_width(2.6)
        ctx.stroke()
        rounded_rect(ctx, 9, 10, 14, 28, 1)
        ctx.set_line_width(1.0)
        ctx.stroke()
        for x, y in ((5, 6), (27, 6), (5, 42), (27, 42)):
            ctx.rectangle(x - 2, y - 2, 4, 4)
            ctx.fill()


def petal_flower(ctx, cx, cy, r, n, col, centre, petal_w=0.55, rot=0.0):
    for i in range(n):
        a = rot + i * 2 * math.pi / n
        ctx.save()
        ctx.translate(cx + math.cos(a) * r * 0.55, cy + math.sin(a) * r * 0.55)
        ctx.rotate(a)
        ctx.scale(r * 0.55, r * 0.55 * petal_w)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_source(radial(cx, cy, 0, r, [(0, lighten(col, 0.45)), (1, col)]))
        ctx.fill_preserve()
        ctx.set_source_rgba(*rgb(darken(col, 0.35)), 0.8)
        ctx.set_line_width(0.5)
        ctx.stroke()
    ctx.arc(cx, cy, r * 0.22, 0, 2 * math.pi)
    ctx.set_source_rgb(*rgb(centre))
    ctx.fill()


def stem(ctx, pts, col="#4e7a2a", w=1.4):
    ctx.move_to(*pts[0])
    ctx.curve_to(*pts[1], *pts[2], *pts[3])
    ctx.set_source_rgb(*rgb(col))
    ctx.set_line_width(w)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()


def leaf(ctx, x, y, length, width, ang, col="#3d8a2e"):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(ang)
    ctx.move_to(0, 0)
    ctx.curve_to(length * 0.3, -width, length * 0.7, -width, length, 0)
    ctx.curve_to(length * 0.7, width, length * 0.3, width, 0, 0)
    ctx.restore()
    ctx.set_source(linear(x, y, x + math.cos(ang) * length, y + math.sin(ang) * length,
                          [(0, darken(col, 0.2)), (1, lighten(col, 0.2))]))
    ctx.fill()


def face_flower(ctx, k):
    """Flowers 1..4: plum, orchid, chrysanthemum, bamboo (red index)."""
    index_mark(ctx, str(k), RED)
    # A small red seal in the top-right marks the flower group.
    ctx.rectangle(23.5, 2.5, 6, 6)
    ctx.set_source_rgb(*rgb(RED))
    ctx.fill()
    ctx.rectangle(25, 4, 3, 3)
    ctx.set_source_rgba(1, 1, 1, 0.9)
    ctx.fill()
    if k == 1:   # plum blossom on a dark branch
        stem(ctx, [(4, 46), (10, 36), (12, 30), (22, 16)], "#5a3a22", 2.2)
        stem(ctx, [(11, 33), (16, 33), (22, 36), (27, 38)], "#5a3a22", 1.5)
        petal_flower(ctx, 19, 19, 9, 5, "#f06a8a", "#ffe070", 0.95, -0.3)
        petal_flower(ctx, 24.5, 36.5, 6.5, 5, "#f58aa5", "#ffe070", 0.95, 0.2)
        petal_flower(ctx, 8, 30, 5, 5, "#f7a0b6", "#ffe070", 0.95, 0.5)
    elif k == 2:  # orchid
        stem(ctx, [(16, 46), (15, 40), (15, 34), (16, 28)], "#3d7a2a", 1.4)
        leaf(ctx, 15, 45, 16, 2.4, -2.3)
        leaf(ctx, 17, 45, 16, 2.4, -0.75)
        for i, a in enumerate((-2.2, -1.2, -0.3, 0.9, 2.1)):
            ctx.save()
            ctx.translate(16, 22)
            ctx.rotate(a)
            ctx.move_to(0, 0)
            ctx.curve_to(3, -3.2, 8, -3.2, 10, 0)
            ctx.curve_to(8, 3.2, 3, 3.2, 0, 0)
            ctx.restore()
            ctx.set_source(radial(16, 22, 0, 10, [(0, "#f4d9ff"), (1, "#9a4fd0")]))
            ctx.fill()
        ctx.arc(16, 22, 2.3, 0, 2 * math.pi)
        ctx.set_source_rgb(*rgb("#ffd84a"))
        ctx.fill()
        ctx.arc(16, 23, 1.1, 0, 2 * math.pi)
        ctx.set_source_rgb(*rgb(RED))
        ctx.fill()
    elif k == 3:  # chrysanthemum
        stem(ctx, [(16, 46), (15, 40), (17, 35), (16, 30)], "#3d7a2a", 1.6)
        leaf(ctx, 16, 41, 9, 3, -2.6)
        leaf(ctx, 16, 38, 9, 3, -0.4)
        cx, cy = 16, 21
        for ring, (rr, n, col) in enumerate(((11, 20, "#f0a020"), (8, 16, "#f8c030"),
                                             (5, 12, "#ffe070"))):
            for i in range(n):
                a = i * 2 * math.pi / n + ring * 0.2
                ctx.move_to(cx, cy)
                ctx.line_to(cx + math.cos(a) * rr, cy + math.sin(a) * rr)
                ctx.set_source_rgb(*rgb(darken(col, 0.05)))
                ctx.set_line_width(1.7)
                ctx.set_line_cap(cairo.LINE_CAP_ROUND)
                ctx.stroke()
        ctx.arc(cx, cy, 2.2, 0, 2 * math.pi)
        ctx.set_source_rgb(*rgb("#c46a10"))
        ctx.fill()
    else:        # bamboo sprig
        for x, top, col in ((11, 12, "#2e8a3a"), (19, 17, "#3e9a3a")):
            rounded_rect(ctx, x - 2, top, 4, 46 - top, 1.6)
            ctx.set_source(linear(x - 2, 0, x + 2, 0, [(0, darken(col, 0.25)), (0.5, lighten(col, 0.3)),
                                                     (1, darken(col, 0.3))]))
            ctx.fill()
            for yy in range(top + 8, 46, 9):
                ctx.move_to(x - 2.2, yy)
                ctx.line_to(x + 2.2, yy)
                ctx.set_source_rgba(0.1, 0.3, 0.1, 0.9)
                ctx.set_line_width(0.8)
                ctx.stroke()
        leaf(ctx, 13, 20, 13, 2.4, -0.5)
        leaf(ctx, 13, 22, 12, 2.2, 0.35)
        leaf(ctx, 21, 26, 10, 2.2, -2.6)
        leaf(ctx, 21, 30, 11, 2.2, 0.2)
        leaf(ctx, 9, 30, 9, 2.0, -2.9)


def face_season(ctx, k):
    """Seasons 1..4: spring, summer, autumn, winter (blue index)."""
    index_mark(ctx, str(k), BLUE)
    # A small blue seal in the top-right marks the season group.
    ctx.arc(26.5, 5.5, 3.2, 0, 2 * math.pi)
    ctx.set_source_rgb(*rgb(BLUE))
    ctx.fill()
    ctx.arc(26.5, 5.5, 1.3, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.9)
    ctx.fill()
    cx, cy = 16, 28
    if k == 1:   # spring: a young shoot with buds
        stem(ctx, [(16, 46), (16, 38), (15, 30), (16, 20)], "#3f8f2f", 1.8)
        leaf(ctx, 16, 36, 12, 4, -2.5, "#58b23a")
        leaf(ctx, 16, 32, 12, 4, -0.55, "#58b23a")
        leaf(ctx, 16, 25, 9, 3, -2.2, "#6cc246")
        petal_flower(ctx, 16, 17, 7.5, 5, "#ff9ab8", "#ffe680", 0.95, -0.3)
    elif k == 2:  # summer: the sun
        for i in range(12):
            a = i * math.pi / 6
            ctx.move_to(cx + math.cos(a) * 8.5, cy + math.sin(a) * 8.5)
            ctx.line_to(cx + math.cos(a + 0.13) * 13.5, cy + math.sin(a + 0.13) * 13.5)
            ctx.line_to(cx + math.cos(a - 0.13) * 13.5, cy + math.sin(a - 0.13) * 13.5)
            ctx.close_path()
            ctx.set_source_rgb(*rgb("#f08a10" if i % 2 else "#f5b020"))
            ctx.fill()
        ctx.arc(cx, cy, 8, 0, 2 * math.pi)
        ctx.set_source(radial(cx - 2, cy - 2, 0, 9, [(0, "#fff3a0"), (0.6, "#ffc830"), (1, "#e88a10")]))
        ctx.fill()
    elif k == 3:  # autumn: a maple leaf
        ctx.save()
        ctx.translate(cx, cy - 1)
        pts = []
        lobes = [(-90, 13), (-55, 6), (-35, 11.5), (-10, 5.5), (15, 10), (40, 5), (70, 4),
                 (110, 4), (140, 5), (165, 10), (190, 5.5), (215, 11.5), (235, 6)]
        for ang, rr in lobes:
            a = math.radians(ang)
            pts.append((math.cos(a) * rr, math.sin(a) * rr))
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        ctx.close_path()
        ctx.set_source(radial(0, 0, 0, 13, [(0, "#f5a030"), (0.6, "#d8461c"), (1, "#a0200e")]))
        ctx.fill_preserve()
        ctx.set_source_rgba(0.45, 0.1, 0.05, 0.9)
        ctx.set_line_width(0.6)
        ctx.stroke()
        ctx.move_to(0, 14)
        ctx.line_to(0, -8)
        for ang in (-35, 215, 15, 165):
            a = math.radians(ang)
            ctx.move_to(0, 2)
            ctx.line_to(math.cos(a) * 8, math.sin(a) * 8)
        ctx.set_source_rgba(0.5, 0.12, 0.05, 0.9)
        ctx.set_line_width(0.8)
        ctx.stroke()
        ctx.restore()
    else:        # winter: a snowflake
        col = "#2a6fc4"
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        for i in range(6):
            a = i * math.pi / 3 - math.pi / 2
            ex, ey = cx + math.cos(a) * 13, cy + math.sin(a) * 13
            ctx.move_to(cx, cy)
            ctx.line_to(ex, ey)
            for t, ln in ((0.45, 4.0), (0.72, 3.2)):
                px, py = cx + math.cos(a) * 13 * t, cy + math.sin(a) * 13 * t
                for s in (-1, 1):
                    b = a + s * 0.75
                    ctx.move_to(px, py)
                    ctx.line_to(px + math.cos(b) * ln, py + math.sin(b) * ln)
        ctx.set_source_rgb(*rgb(col))
        ctx.set_line_width(1.7)
        ctx.stroke()
        ctx.arc(cx, cy, 2.6, 0, 2 * math.pi)
        ctx.set_source_rgb(*rgb("#7fb3ff"))
        ctx.fill()


def draw_face(ctx, name):
    kind, rest = name[0], name[1:]
    if kind == "a":
        face_dots(ctx, int(rest))
    elif kind == "b":
        face_bamboo(ctx, int(rest))
    elif kind == "c":
        face_characters(ctx, int(rest))
    elif kind == "w":
        face_wind(ctx, name)
    else:
        n = int(rest)
        if n in (5, 10, 11):
            face_dragon(ctx, name)
        elif n <= 4:
            face_flower(ctx, n)
        else:
            face_season(ctx, n - 5)


# --- whole tiles -------------------------------------------------------------------

def make_tile(name, variant="t", scale=1.0):
    """variant: 't' normal, 's' blocked (darkened), 'h' highlighted.

    scale draws the same vector tile larger, for illustrations.
    """
    s, ctx = surface(int(round(TILE_W * scale)), int(round(TILE_H * scale)))
    ctx.scale(scale, scale)
    if variant == "h":
        fill = face_gradient("#ffffff", "#fffbe4")
        draw_body(ctx, fill, back_top="#3aa27c", back_bottom="#1b6a4e", side="#e8dcb6")
    else:
        draw_body(ctx, face_gradient())
    if variant == "h":
        # A soft warm glow under the face picture makes the tile under the pointer pop.
        ctx.save()
        rounded_rect(ctx, FACE_X + 0.5, FACE_Y + 0.5, FACE_W - 1, FACE_H - 1, RADIUS)
        ctx.set_source(radial(FACE_X + 22, 12, 2, 36, [(0, (1, 1, 0.92, 0.40)), (1, (1, 0.97, 0.8, 0.18))]))
        ctx.fill()
        ctx.restore()
    ctx.save()
    ctx.translate(FACE_X, FACE_Y)
    rounded_rect(ctx, 1, 1, FACE_W - 2, FACE_H - 2, RADIUS - 1)
    ctx.clip()
    draw_face(ctx, name)
    ctx.restore()
    if variant == "h":
        # Gold rim inside the face edge.
        rounded_rect(ctx, FACE_X + 1.5, FACE_Y + 1.5, FACE_W - 3, FACE_H - 3, RADIUS - 1)
        ctx.set_source_rgba(1.0, 0.72, 0.05, 1.0)
        ctx.set_line_width(1.4)
        ctx.stroke()
    if variant == "s":
        a = to_array(s)
        # Darken and cool the whole tile; keep contrast so the face reads.
        lum = (a[..., 0] * 0.11 + a[..., 1] * 0.59 + a[..., 2] * 0.30)
        for c in range(3):
            a[..., c] = (a[..., c] * 0.75 + lum * 0.25) * 0.60
        a[..., 0] += a[..., 3] * 0.035   # a faint blue cast (B channel)
        s = from_array(a)
    return s


def make_blank(colour):
    """Editor tile of one layer colour: a plain coloured face on the usual body."""
    s, ctx = surface(TILE_W, TILE_H)
    fill = linear(FACE_X + FACE_W, FACE_Y, FACE_X, FACE_Y + FACE_H,
                  [(0, lighten(colour, 0.35)), (1, darken(colour, 0.12))])
    draw_body(ctx, fill, back_top=darken(colour, 0.25), back_bottom=darken(colour, 0.55),
              side=mix(colour, "#e8dcc0", 0.55))
    # An embossed diamond keeps the face from looking flat.
    ctx.save()
    ctx.translate(FACE_X + 16, FACE_Y + 24)
    ctx.move_to(0, -11)
    ctx.line_to(8, 0)
    ctx.line_to(0, 11)
    ctx.line_to(-8, 0)
    ctx.close_path()
    ctx.set_source_rgba(1, 1, 1, 0.28)
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(darken(colour, 0.4)), 0.45)
    ctx.set_line_width(1)
    ctx.stroke()
    ctx.restore()
    return s


def make_overlay(col, fill_alpha, border_alpha, glow=True, scale=1.0):
    """Marker drawn over a tile (selection or hint): tint plus a bright frame."""
    s, ctx = surface(int(round(TILE_W * scale)), int(round(TILE_H * scale)))
    ctx.scale(scale, scale)
    rounded_rect(ctx, FACE_X + 0.5, FACE_Y + 0.5, FACE_W - 1, FACE_H - 1, RADIUS)
    ctx.set_source(linear(FACE_X + FACE_W, FACE_Y, FACE_X, FACE_Y + FACE_H,
                          [(0, rgb(lighten(col, 0.3)) + (fill_alpha * 0.6,)),
                           (1, rgb(col) + (fill_alpha,))]))
    ctx.fill()
    rounded_rect(ctx, FACE_X + 1.25, FACE_Y + 1.25, FACE_W - 2.5, FACE_H - 2.5, RADIUS - 0.5)
    ctx.set_source_rgba(*rgb(col), border_alpha)
    ctx.set_line_width(2.5)
    ctx.stroke()
    if glow:
        rounded_rect(ctx, FACE_X + 3, FACE_Y + 3, FACE_W - 6, FACE_H - 6, RADIUS - 1)
        ctx.set_source_rgba(*rgb(lighten(col, 0.6)), border_alpha * 0.6)
        ctx.set_line_width(1)
        ctx.stroke()
    return s


def make_selected(scale=1.0):
    return make_overlay("#ff8c1a", 0.30, 1.0, scale=scale)


def make_identical():
    return make_overlay("#20c8e8", 0.30, 1.0)


# The keyboard cursor reaches CURSOR_MARGIN pixels beyond the tile picture on
# every side: room for its glow.
CURSOR_MARGIN = 6


def make_cursor():
    """The keyboard cursor: a warm white frame with a soft golden glow around
    the face, no tint, so the face stays readable under it."""
    m = CURSOR_MARGIN
    s, ctx = surface(TILE_W + 2 * m, TILE_H + 2 * m)
    x, y, w, h = FACE_X + m, FACE_Y + m, FACE_W, FACE_H
    for width, alpha in ((9, 0.10), (7, 0.16), (5, 0.24)):
        rounded_rect(ctx, x - 1, y - 1, w + 2, h + 2, RADIUS + 1.5)
        ctx.set_source_rgba(*rgb("#ffd54a"), alpha)
        ctx.set_line_width(width)
        ctx.stroke()
    rounded_rect(ctx, x - 1, y - 1, w + 2, h + 2, RADIUS + 1)
    ctx.set_source_rgba(*rgb("#fffbe8"), 1.0)
    ctx.set_line_width(2.5)
    ctx.stroke()
    rounded_rect(ctx, x + 1.5, y + 1.5, w - 3, h - 3, RADIUS - 0.5)
    ctx.set_source_rgba(*rgb("#e0a820"), 0.9)
    ctx.set_line_width(1)
    ctx.stroke()
    return s
