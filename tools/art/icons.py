"""The game's icon: two stacked tiles, the front one the one of dots. One
drawing serves the window (data/graphics/icon.png, written with the other
pictures by make_images.py) and the desktop, which gets PNG pictures of the
sizes it asks for and a scalable SVG.

Drawn from shapes only, so it needs none of the pinned fonts.

    icons.py OUT_FOLDER     writes the desktop's icons
"""

import os
import sys

import cairo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import tiles  # noqa: E402
from artlib import rounded_rect, save_png, surface  # noqa: E402

SIDE = 64  # the drawing's own square, scaled to every size
DESKTOP_PNG_SIZES = (16, 24, 32, 48, 64, 128, 256)
DESKTOP_SVG_SIZE = 256


def draw_icon(ctx):
    # The tile behind, up and to the right, blank.
    ctx.save()
    ctx.translate(22, 1)
    ctx.scale(0.92, 0.92)
    tiles.draw_body(ctx, tiles.face_gradient())
    ctx.restore()
    # The tile in front, a little larger, with its medallion.
    ctx.save()
    ctx.translate(3, 7)
    ctx.scale(1.04, 1.04)
    tiles.draw_body(ctx, tiles.face_gradient())
    ctx.translate(tiles.FACE_X, tiles.FACE_Y)
    rounded_rect(ctx, 1, 1, tiles.FACE_W - 2, tiles.FACE_H - 2, tiles.RADIUS - 1)
    ctx.clip()
    tiles.one_dot(ctx, tiles.FACE_W / 2, tiles.FACE_H / 2)
    ctx.restore()


def make_icon(size=SIDE):
    s, ctx = surface(size, size)
    ctx.scale(size / SIDE, size / SIDE)
    draw_icon(ctx)
    return s


def write_desktop_icons(out):
    os.makedirs(out, exist_ok=True)
    for size in DESKTOP_PNG_SIZES:
        save_png(make_icon(size), os.path.join(out, f"orielwyn-{size}.png"))
    svg = cairo.SVGSurface(os.path.join(out, "orielwyn.svg"), DESKTOP_SVG_SIZE, DESKTOP_SVG_SIZE)
    svg.set_document_unit(cairo.SVG_UNIT_PX)
    ctx = cairo.Context(svg)
    ctx.scale(DESKTOP_SVG_SIZE / SIDE, DESKTOP_SVG_SIZE / SIDE)
    draw_icon(ctx)
    svg.finish()


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    write_desktop_icons(sys.argv[1])
