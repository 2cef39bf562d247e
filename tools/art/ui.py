"""Interface pictures: buttons, check boxes, panels, headers, pointer, markers."""

import math

import cairo
import numpy as np

from artlib import (FONT_UI, FONT_TITLE, FONT_TITLE_DISPLAY, GOLD, GOLD_LIGHT, GOLD_DARK,
                    JADE, JADE_DARK, LACQUER, LACQUER_DARK, IVORY, rgb, mix, lighten,
                    darken, surface, rounded_rect, linear, radial, set_font,
                    text_path_centered, text_extents, fit_font_size, fancy_text,
                    to_array, from_array, shadow_of, blur_array, logical_size)

# --- buttons -----------------------------------------------------------------------

# Fill colours of a button face: (top, bottom) for normal and hover.
STYLES = {
    "red": (("#b3362c", "#5e100d"), ("#e8563c", "#98231a")),
    "jade": (("#2f8a6b", "#0f4434"), ("#48b88f", "#17694f")),
}


def _glow(s, col, radius, strength):
    """Adds a soft glow of colour col around the opaque parts of s."""
    sh = shadow_of(s, radius, strength, rgb(col))
    out, ctx = surface(*logical_size(s))
    ctx.set_source_surface(sh, 0, 0)
    ctx.paint()
    ctx.set_source_surface(s, 0, 0)
    ctx.paint()
    return out


def button_base(ctx, x, y, w, h, hover, style="red", radius=None):
    """Gold-rimmed lacquer plate."""
    r = h * 0.32 if radius is None else radius
    top, bottom = STYLES[style][1 if hover else 0]
    # Gold rim.
    rounded_rect(ctx, x, y, w, h, r)
    ctx.set_source(linear(0, y, 0, y + h, [(0, GOLD_LIGHT if hover else "#f3d98a"),
                                           (0.5, GOLD if not hover else "#ffd45e"),
                                           (1, GOLD_DARK)]))
    ctx.fill()
    rim = max(1.2, min(2.5, h * 0.07))
    rounded_rect(ctx, x + rim, y + rim, w - 2 * rim, h - 2 * rim, max(0.5, r - rim))
    ctx.set_source(linear(0, y, 0, y + h, [(0, top), (1, bottom)]))
    ctx.fill()
    # Gloss on the upper half.
    ctx.save()
    rounded_rect(ctx, x + rim, y + rim, w - 2 * rim, h - 2 * rim, max(0.5, r - rim))
    ctx.clip()
    ctx.rectangle(x, y, w, h * 0.5)
    ctx.set_source(linear(0, y, 0, y + h * 0.5, [(0, (1, 1, 1, 0.32 if hover else 0.22)),
                                                 (1, (1, 1, 1, 0.04))]))
    ctx.fill()
    if hover:
        ctx.set_source(radial(x + w / 2, y + h * 1.1, 2, w * 0.55,
                              [(0, (1, 0.85, 0.4, 0.45)), (1, (1, 0.8, 0.3, 0.0))]))
        ctx.paint()
    ctx.restore()
    return rim


# False: pictures are drawn without their words, and each caption's place
# is kept in LAST_CAPTION instead (x, y, size, widest, alignment 0 left or
# 1 centred), for the game to draw the words of other languages there.
WORDS = True
LAST_CAPTION = None


def caption(ctx, text, cx, cy, size, hover, max_w, colour=None, family=FONT_UI):
    global LAST_CAPTION
    if not WORDS:
        LAST_CAPTION = (cx, cy, size, max_w, 1)
        return
    size = fit_font_size(ctx, text, family, size, max_w)
    col = colour or ("#ffffff" if hover else "#fff0cc")
    fancy_text(ctx, text, cx, cy, family, size, col,
               outline=(0.18, 0.04, 0.02, 0.85), outline_w=max(0.8, size * 0.07),
               shadow=(0, 0, 0, 0.5), shadow_off=(0, max(1, size * 0.08)))


def make_button(w, h, text, hover, style="red", size=None, margin=3, icon=None,
                text_dx=0.0):
    s, ctx = surface(w, h)
    m = margin
    button_base(ctx, m, m, w - 2 * m, h - 2 * m, hover, style)
    fs = size or (h - 2 * m) * 0.50
    left = m + 4
    if icon is not None:
        icon(ctx, hover)
    caption(ctx, text, w / 2 + text_dx, h / 2 + 0.5, fs, hover, w - 2 * m - 14 - abs(text_dx) * 2)
    if hover:
        s = _glow(s, "#ffd36a", max(2, m), 0.9)
    return s


def arrow_icon(direction, cx, cy, size):
    def draw(ctx, hover):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate({"right": 0, "left": math.pi, "up": -math.pi / 2, "down": math.pi / 2}[direction])
        ctx.move_to(size * 0.55, 0)
        ctx.line_to(-size * 0.4, -size * 0.55)
        ctx.line_to(-size * 0.4, size * 0.55)
        ctx.close_path()
        ctx.set_source_rgba(0.15, 0.03, 0.01, 0.8)
        ctx.set_line_width(2)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke_preserve()
        ctx.set_source(linear(0, -size, 0, size, [(0, "#ffffff" if hover else "#fff3d2"),
                                                  (1, GOLD_LIGHT if hover else GOLD)]))
        ctx.fill()
        ctx.restore()
    return draw


def make_arrow_button(w, h, direction, hover, margin=3):
    s, ctx = surface(w, h)
    button_base(ctx, margin, margin, w - 2 * margin, h - 2 * margin, hover)
    arrow_icon(direction, w / 2, h / 2, min(w, h) * 0.36)(ctx, hover)
    if hover:
        s = _glow(s, "#ffd36a", margin, 0.9)
    return s


def check_box(ctx, x, y, size, on, hover):
    """An ivory box with a gold rim; on adds a green tick."""
    rounded_rect(ctx, x, y, size, size, size * 0.18)
    ctx.set_source(linear(0, y, 0, y + size, [(0, GOLD_LIGHT), (1, GOLD_DARK)]))
    ctx.fill()
    rounded_rect(ctx, x + 1.6, y + 1.6, size - 3.2, size - 3.2, size * 0.13)
    ctx.set_source(linear(0, y, 0, y + size, [(0, "#d9ccaa"), (0.35, "#fffaf0" if hover else "#f6efdc")]))
    ctx.fill()
    if on:
        ctx.save()
        ctx.translate(x, y)
        ctx.scale(size / 20.0, size / 20.0)
        ctx.move_to(3.5, 10.5)
        ctx.line_to(8.5, 15.5)
        ctx.line_to(18.5, 2.5)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_source_rgba(0.05, 0.2, 0.1, 0.6)
        ctx.set_line_width(5.0)
        ctx.stroke_preserve()
        ctx.set_source(linear(0, 2, 0, 16, [(0, "#5ee08a"), (1, "#138a3c")]))
        ctx.set_line_width(3.2)
        ctx.stroke()
        ctx.restore()


def make_toggle(w, h, text, on, hover, margin=3):
    """Options check box: a plate with the box at the left and the caption."""
    s, ctx = surface(w, h)
    m = margin
    button_base(ctx, m, m, w - 2 * m, h - 2 * m, hover, "jade" if on else "red")
    bs = h - 2 * m - 12
    check_box(ctx, m + 9, (h - bs) / 2, bs, on, hover)
    global LAST_CAPTION
    tx = m + 9 + bs + 12
    if WORDS:
        size = fit_font_size(ctx, text, FONT_UI, (h - 2 * m) * 0.48, w - 2 * m - bs - 30)
        e = text_extents(ctx, text, FONT_UI, size)
        cx = tx + e[2] / 2 + e[0]
        fancy_text(ctx, text, cx, h / 2 + 0.5, FONT_UI, size, "#ffffff" if hover else "#fff0cc",
                   outline=(0.1, 0.04, 0.02, 0.85), outline_w=max(0.8, size * 0.07),
                   shadow=(0, 0, 0, 0.5), shadow_off=(0, 1.5))
    else:
        LAST_CAPTION = (tx, h / 2 + 0.5, (h - 2 * m) * 0.48, w - m - 8 - tx, 0)
    if hover:
        s = _glow(s, "#ffd36a", m, 0.9)
    return s


def make_check(size, on, hover, margin=3):
    s, ctx = surface(size, size)
    check_box(ctx, margin, margin, size - 2 * margin, on, hover)
    if hover:
        s = _glow(s, "#ffd36a", margin, 1.0)
    return s


def make_radio(w, h, text, on, hover, margin=3):
    """Board type switch: a radio lamp at the left and the caption."""
    s, ctx = surface(w, h)
    m = margin
    button_base(ctx, m, m, w - 2 * m, h - 2 * m, hover, "jade" if on else "red")
    r = (h - 2 * m) * 0.26
    cx, cy = m + 8 + r, h / 2
    ctx.arc(cx, cy, r + 1.6, 0, 2 * math.pi)
    ctx.set_source(linear(0, cy - r, 0, cy + r, [(0, GOLD_LIGHT), (1, GOLD_DARK)]))
    ctx.fill()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source(radial(cx, cy - r * 0.4, 0, r * 1.3, [(0, "#fffaf0"), (1, "#c9b88e")]))
    ctx.fill()
    if on:
        ctx.arc(cx, cy, r * 0.6, 0, 2 * math.pi)
        ctx.set_source(radial(cx - r * 0.2, cy - r * 0.25, 0, r * 0.7, [(0, "#8dffb0"), (1, "#10803a")]))
        ctx.fill()
    global LAST_CAPTION
    left = cx + r + 8
    avail = w - m - 6 - left
    if WORDS:
        size = fit_font_size(ctx, text, FONT_UI, (h - 2 * m) * 0.5, w - 2 * m - 2 * r - 28)
        fancy_text(ctx, text, left + avail / 2, h / 2 + 0.5, FONT_UI, size,
                   "#ffffff" if hover or on else "#fff0cc",
                   outline=(0.1, 0.04, 0.02, 0.85), outline_w=max(0.8, size * 0.07),
                   shadow=(0, 0, 0, 0.5), shadow_off=(0, 1.5))
    else:
        LAST_CAPTION = (left + avail / 2, h / 2 + 0.5, (h - 2 * m) * 0.5, avail, 1)
    if hover:
        s = _glow(s, "#ffd36a", m, 0.9)
    return s


# --- panels ------------------------------------------------------------------------

def corner_ornament(ctx, x, y, sx, sy, size, col):
    """A small cloud-scroll in a panel corner; sx, sy flip it into place."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(sx * size / 20.0, sy * size / 20.0)
    ctx.move_to(0, 14)
    ctx.line_to(0, 4)
    ctx.curve_to(0, 1.5, 1.5, 0, 4, 0)
    ctx.line_to(14, 0)
    ctx.move_to(4, 14)
    ctx.curve_to(4, 8, 8, 4, 14, 4)
    ctx.move_to(8, 8)
    ctx.arc(9.5, 9.5, 1.8, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(*rgb(col), 0.9)
    ctx.set_line_width(1.3)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()


def panel(w, h, base=JADE, dark=JADE_DARK, alpha=1.0, radius=14, rim=3.0, pattern=True,
          ornaments=True):
    """A dialog plate: lacquer body, gold double rim, lattice texture, corner scrolls."""
    s, ctx = surface(w, h)
    rounded_rect(ctx, 0.5, 0.5, w - 1, h - 1, radius)
    ctx.set_source(linear(0, 0, 0, h, [(0, "#f5dc8e"), (0.5, GOLD), (1, GOLD_DARK)]))
    ctx.fill()
    rounded_rect(ctx, rim, rim, w - 2 * rim, h - 2 * rim, radius - rim)
    ctx.set_source(linear(0, 0, 0, h, [(0, lighten(base, 0.08)), (1, dark)]))
    ctx.fill()
    if pattern:
        ctx.save()
        rounded_rect(ctx, rim, rim, w - 2 * rim, h - 2 * rim, radius - rim)
        ctx.clip()
        # Faint diagonal lattice.
        ctx.set_source_rgba(1, 1, 1, 0.035)
        ctx.set_line_width(1)
        step = 14
        for i in range(-h, w + h, step):
            ctx.move_to(i, 0)
            ctx.line_to(i + h, h)
            ctx.move_to(i, h)
            ctx.line_to(i + h, 0)
        ctx.stroke()
        # Light from the top.
        ctx.set_source(radial(w / 2, -h * 0.2, 10, max(w, h) * 0.9,
                              [(0, (1, 1, 0.9, 0.14)), (1, (1, 1, 1, 0))]))
        ctx.paint()
        ctx.restore()
    # Inner fine gold line.
    inset = rim + 5
    rounded_rect(ctx, inset, inset, w - 2 * inset, h - 2 * inset, max(2, radius - inset))
    ctx.set_source_rgba(*rgb(GOLD), 0.75)
    ctx.set_line_width(1.0)
    ctx.stroke()
    if ornaments and min(w, h) >= 80:
        o = inset + 4
        size = 16
        for x, y, sx, sy in ((o, o, 1, 1), (w - o, o, -1, 1), (o, h - o, 1, -1), (w - o, h - o, -1, -1)):
            corner_ornament(ctx, x, y, sx, sy, size, GOLD_LIGHT)
    if alpha < 1.0:
        a = to_array(s)
        a *= alpha
        s = from_array(a)
    return s


def make_blackback(w, h):
    s, ctx = surface(w, h)
    rounded_rect(ctx, 1, 1, w - 2, h - 2, 18)
    ctx.set_source(linear(0, 0, 0, h, [(0, (0.02, 0.05, 0.05, 0.62)), (1, (0.0, 0.02, 0.02, 0.72))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(GOLD), 0.55)
    ctx.set_line_width(1.5)
    ctx.stroke()
    rounded_rect(ctx, 6, 6, w - 12, h - 12, 14)
    ctx.set_source_rgba(*rgb(GOLD), 0.18)
    ctx.set_line_width(1)
    ctx.stroke()
    return s


# --- headers and logos ---------------------------------------------------------------

def gold_fill(y0, y1):
    return linear(0, y0, 0, y1, [(0, "#fff6c8"), (0.45, "#f2c64e"), (0.55, "#d9a026"),
                                 (1, "#fbe08a")])


def ornament_line(ctx, x0, x1, y, col=GOLD, flip=False):
    """A tapering rule with a diamond at its inner end."""
    ctx.save()
    if flip:
        ctx.translate(x0 + x1, 0)
        ctx.scale(-1, 1)
    ctx.move_to(x0, y)
    ctx.line_to(x1 - 8, y - 1.3)
    ctx.line_to(x1 - 8, y + 1.3)
    ctx.close_path()
    ctx.set_source(linear(x0, 0, x1, 0, [(0, rgb(col) + (0.0,)), (1, rgb(col) + (1.0,))]))
    ctx.fill()
    ctx.move_to(x1, y)
    ctx.line_to(x1 - 5, y - 4.5)
    ctx.line_to(x1 - 10, y)
    ctx.line_to(x1 - 5, y + 4.5)
    ctx.close_path()
    ctx.set_source_rgb(*rgb(col))
    ctx.fill()
    ctx.restore()


def make_header(w, h, text, size=None):
    global LAST_CAPTION
    s, ctx = surface(w, h)
    size = size or h * 0.62
    if not WORDS:
        # Room for the widest title the game may draw between the lines.
        LAST_CAPTION = (w / 2, h / 2, size, w - 150, 1)
        ornament_line(ctx, 6, 75 - 14, h / 2 + 1)
        ornament_line(ctx, w - 75 + 14, w - 6, h / 2 + 1, flip=True)
        return s
    size = fit_font_size(ctx, text, FONT_TITLE, size, w - 150, bold=True)
    e = text_extents(ctx, text, FONT_TITLE, size, bold=True)
    cy = h / 2
    fancy_text(ctx, text, w / 2, cy, FONT_TITLE, size, gold_fill(cy - e[3] / 2, cy + e[3] / 2),
               outline=(0.22, 0.08, 0.02, 1.0), outline_w=size * 0.06,
               shadow=(0, 0, 0, 0.55), shadow_off=(2, 3), bold=True)
    gap = e[2] / 2 + 14
    ornament_line(ctx, 6, w / 2 - gap, cy + 1)
    ornament_line(ctx, w / 2 + gap, w - 6, cy + 1, flip=True)
    return s


def tile_emblem(ctx, x, y, w, h, ch, col, tilt=0.0):
    """A little ivory tile with one character, for logos."""
    from artlib import FONT_CJK
    ctx.save()
    ctx.translate(x + w / 2, y + h / 2)
    ctx.rotate(tilt)
    d = w * 0.16
    rounded_rect(ctx, -w / 2 - d, -h / 2 + d, w, h, w * 0.14)
    ctx.set_source(linear(0, -h / 2, 0, h / 2, [(0, "#2f8a68"), (1, "#0f4030")]))
    ctx.fill()
    rounded_rect(ctx, -w / 2 - d * 0.4, -h / 2 + d * 0.4, w, h, w * 0.14)
    ctx.set_source_rgb(*rgb("#d8c9a0"))
    ctx.fill()
    rounded_rect(ctx, -w / 2, -h / 2, w, h, w * 0.14)
    ctx.set_source(linear(w / 2, -h / 2, -w / 2, h / 2, [(0, "#fffaf0"), (1, "#e6d8b0")]))
    ctx.fill_preserve()
    ctx.set_source_rgba(0.3, 0.22, 0.1, 0.9)
    ctx.set_line_width(max(1, w * 0.03))
    ctx.stroke()
    text_path_centered(ctx, ch, 0, 0, FONT_CJK, h * 0.6, True)
    ctx.set_source_rgb(*rgb(col))
    ctx.fill()
    ctx.restore()


def make_logo(w, h, small=False):
    s, ctx = surface(w, h)
    if small:
        title_size, sub_size = h * 0.5, h * 0.15
        ty, sy = h * 0.42, h * 0.82
    else:
        title_size, sub_size = h * 0.52, h * 0.12
        ty, sy = h * 0.44, h * 0.84
    title = "Orielwyn"
    title_size = fit_font_size(ctx, title, FONT_TITLE_DISPLAY, title_size,
                               w - (20 if small else 190))
    e = text_extents(ctx, title, FONT_TITLE_DISPLAY, title_size)
    # Glow behind the title.
    glow, gctx = surface(w, h)
    text_path_centered(gctx, title, w / 2, ty, FONT_TITLE_DISPLAY, title_size)
    gctx.set_source_rgba(1, 0.85, 0.4, 1)
    gctx.set_line_width(title_size * 0.12)
    gctx.stroke_preserve()
    gctx.fill()
    ctx.set_source_surface(shadow_of(glow, max(3, title_size * 0.12), 0.55, (1.0, 0.8, 0.35)), 0, 0)
    ctx.paint()
    ctx.set_source_surface(shadow_of(glow, 3, 0.6, (0, 0, 0)), 2, 4)
    ctx.paint()
    if not small:
        tw = w * 0.1
        th = tw * 1.4
        tile_emblem(ctx, w / 2 - e[2] / 2 - tw - 28, ty - th / 2 - 4, tw, th, "中", "#c4242b", -0.16)
        tile_emblem(ctx, w / 2 + e[2] / 2 + 34, ty - th / 2 - 4, tw, th, "發", "#187a3c", 0.16)
    fancy_text(ctx, title, w / 2, ty, FONT_TITLE_DISPLAY, title_size,
               gold_fill(ty - e[3] / 2, ty + e[3] / 2),
               outline=(0.25, 0.08, 0.02, 1.0), outline_w=max(1.2, title_size * 0.045))
    sub = "MAHJONG  SOLITAIRE"
    sub_size = fit_font_size(ctx, sub, FONT_UI, sub_size, w * 0.7)
    se = text_extents(ctx, sub, FONT_UI, sub_size)
    fancy_text(ctx, sub, w / 2, sy, FONT_UI, sub_size, "#fff3d6",
               outline=(0.1, 0.03, 0.0, 0.9), outline_w=max(0.8, sub_size * 0.1),
               shadow=(0, 0, 0, 0.5), shadow_off=(1, 2))
    gap = se[2] / 2 + 10
    ornament_line(ctx, w / 2 - gap - (w * 0.22), w / 2 - gap, sy)
    ornament_line(ctx, w / 2 + gap, w / 2 + gap + w * 0.22, sy, flip=True)
    return s


# --- small pictures ----------------------------------------------------------------

def make_pointer():
    """Arrow pointer, hot spot at the top-left pixel."""
    w, h = 30, 38
    s, ctx = surface(w, h)
    pts = [(1.5, 1.5), (1.5, 27), (8, 21.5), (12.5, 32), (17.5, 30), (13, 20), (21.5, 20)]

    def path(c, dx=0, dy=0):
        c.move_to(pts[0][0] + dx, pts[0][1] + dy)
        for x, y in pts[1:]:
            c.line_to(x + dx, y + dy)
        c.close_path()
    sh, sctx = surface(w, h)
    path(sctx, 2, 2.5)
    sctx.set_source_rgba(0, 0, 0, 1)
    sctx.fill()
    ctx.set_source_surface(shadow_of(sh, 1, 0.45), 0, 0)
    ctx.paint()
    path(ctx)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgb(*rgb("#3a1a05"))
    ctx.set_line_width(2.2)
    ctx.stroke_preserve()
    ctx.set_source(linear(0, 0, 14, 30, [(0, "#fffbe8"), (0.5, "#ffe08a"), (1, "#d99a1e")]))
    ctx.fill()
    # Inner highlight.
    ctx.move_to(3.3, 5)
    ctx.line_to(3.3, 21)
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.set_line_width(1)
    ctx.stroke()
    return s


def make_sparkle(size):
    """particle1: a soft white four-point sparkle (tinted by the game)."""
    s, ctx = surface(size, size)
    c = size / 2.0
    ctx.arc(c, c, c, 0, 2 * math.pi)
    ctx.set_source(radial(c, c, 0, c, [(0, (1, 1, 1, 0.9)), (0.25, (1, 1, 1, 0.35)), (1, (1, 1, 1, 0))]))
    ctx.fill()
    for ang in (0, math.pi / 2):
        ctx.save()
        ctx.translate(c, c)
        ctx.rotate(ang)
        ctx.move_to(-c, 0)
        ctx.curve_to(-c * 0.2, -c * 0.08, -c * 0.08, -c * 0.08, 0, -c * 0.12)
        ctx.curve_to(c * 0.08, -c * 0.08, c * 0.2, -c * 0.08, c, 0)
        ctx.curve_to(c * 0.2, c * 0.08, c * 0.08, c * 0.08, 0, c * 0.12)
        ctx.curve_to(-c * 0.08, c * 0.08, -c * 0.2, c * 0.08, -c, 0)
        ctx.restore()
        ctx.set_source_rgba(1, 1, 1, 0.95)
        ctx.fill()
    ctx.arc(c, c, c * 0.16, 0, 2 * math.pi)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    return s


def star_path(ctx, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        x, y = cx + math.cos(a) * r, cy + math.sin(a) * r
        if i == 0:
            ctx.move_to(x, y)
        else:
            ctx.line_to(x, y)
    ctx.close_path()


def make_star(size):
    """particle2: a white five-pointed star with a soft halo."""
    s, ctx = surface(size, size)
    c = size / 2.0
    ctx.arc(c, c, c, 0, 2 * math.pi)
    ctx.set_source(radial(c, c, 0, c, [(0, (1, 1, 1, 0.5)), (0.5, (1, 1, 1, 0.12)), (1, (1, 1, 1, 0))]))
    ctx.fill()
    star_path(ctx, c, c + c * 0.05, c * 0.78, c * 0.33)
    ctx.set_source(radial(c, c, 0, c * 0.8, [(0, (1, 1, 1, 1)), (1, (0.85, 0.85, 0.85, 1))]))
    ctx.fill()
    return s


def make_slider(w, h):
    s, ctx = surface(w, h)
    gy, gh = h / 2 - 5, 10
    rounded_rect(ctx, 1, gy - 2, w - 2, gh + 4, (gh + 4) / 2)
    ctx.set_source(linear(0, gy - 2, 0, gy + gh + 2, [(0, GOLD_DARK), (0.5, GOLD), (1, GOLD_LIGHT)]))
    ctx.fill()
    rounded_rect(ctx, 3, gy, w - 6, gh, gh / 2)
    ctx.set_source(linear(0, gy, 0, gy + gh, [(0, "#051410"), (1, "#1d4a3c")]))
    ctx.fill()
    # Tick marks at every tenth of the usable width (the game keeps 22 px at each end).
    for i in range(11):
        x = 22 + (w - 44) * i / 10.0
        ctx.move_to(x, gy + 2.5)
        ctx.line_to(x, gy + gh - 2.5)
    ctx.set_source_rgba(1, 0.9, 0.6, 0.35)
    ctx.set_line_width(1)
    ctx.stroke()
    return s


def make_marker(w, h):
    s, ctx = surface(w, h)
    cx = w / 2
    rounded_rect(ctx, 2, 1, w - 4, h - 2, 5)
    ctx.set_source(linear(0, 0, 0, h, [(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DARK)]))
    ctx.fill_preserve()
    ctx.set_source_rgba(0.25, 0.1, 0.0, 0.9)
    ctx.set_line_width(1.2)
    ctx.stroke()
    rounded_rect(ctx, 5, 4, w - 10, h - 8, 3)
    ctx.set_source(linear(0, 4, 0, h - 4, [(0, "#e8563c"), (1, "#7a1812")]))
    ctx.fill()
    for dx in (-2.5, 0, 2.5):
        ctx.move_to(cx + dx, 8)
        ctx.line_to(cx + dx, h - 8)
    ctx.set_source_rgba(1, 0.9, 0.7, 0.6)
    ctx.set_line_width(1)
    ctx.stroke()
    return s


def music_icon(ctx, x, y, size):
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(size / 24.0, size / 24.0)
    ctx.move_to(8, 18)
    ctx.line_to(8, 4)
    ctx.line_to(20, 1.5)
    ctx.line_to(20, 15.5)
    ctx.set_line_width(2.2)
    ctx.set_source_rgb(*rgb("#fff0cc"))
    ctx.stroke()
    ctx.move_to(8, 7)
    ctx.line_to(20, 4.5)
    ctx.set_line_width(3)
    ctx.stroke()
    for cx, cy in ((5, 18.5), (17, 16)):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(-0.35)
        ctx.scale(3.8, 2.8)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        ctx.fill()
    ctx.restore()


def sound_icon(ctx, x, y, size):
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(size / 24.0, size / 24.0)
    ctx.move_to(2, 8)
    ctx.line_to(7, 8)
    ctx.line_to(13, 3)
    ctx.line_to(13, 21)
    ctx.line_to(7, 16)
    ctx.line_to(2, 16)
    ctx.close_path()
    ctx.set_source_rgb(*rgb("#fff0cc"))
    ctx.fill()
    ctx.set_line_width(2)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for r in (4.5, 8.5):
        ctx.arc(13, 12, r, -0.8, 0.8)
        ctx.stroke()
    ctx.restore()


def make_label(w, h, text, icon):
    s, ctx = surface(w, h)
    size = h * 0.62
    e = text_extents(ctx, text, FONT_UI, size)
    isz = h * 0.72
    total = isz + 8 + e[2]
    x0 = (w - total) / 2
    sh, sctx = surface(w, h)
    icon(sctx, x0, (h - isz) / 2, isz)
    ctx.set_source_surface(shadow_of(sh, 1, 0.7), 1, 2)
    ctx.paint()
    ctx.set_source_surface(sh, 0, 0)
    ctx.paint()
    if not WORDS:
        # The icon where the English label has it, the words after it; they
        # may run on past the picture up to the slider beside it.
        global LAST_CAPTION
        LAST_CAPTION = (x0 + isz + 8, h / 2, size, w - (x0 + isz + 8) + 20, 0)
        return s
    fancy_text(ctx, text, x0 + isz + 8 + e[2] / 2, h / 2, FONT_UI, size, "#fff0cc",
               outline=(0.1, 0.04, 0.02, 0.85), outline_w=size * 0.06,
               shadow=(0, 0, 0, 0.6), shadow_off=(1, 2))
    return s


def make_boardback(w, h):
    """Frame behind a board thumbnail; the thumbnail sits at (21, 20), 144 x 96."""
    s, ctx = surface(w, h)
    rounded_rect(ctx, 1, 1, w - 2, h - 2, 10)
    ctx.set_source(linear(0, 0, 0, h, [(0, "#f5dc8e"), (0.5, GOLD), (1, GOLD_DARK)]))
    ctx.fill()
    rounded_rect(ctx, 3.5, 3.5, w - 7, h - 7, 8)
    ctx.set_source(linear(0, 0, 0, h, [(0, "#24735a"), (1, "#0b3228")]))
    ctx.fill()
    # Recess for the thumbnail (drawn at 21, 20; 144 x 96).
    rounded_rect(ctx, 16, 15, 154, 106, 4)
    ctx.set_source_rgba(0, 0, 0, 0.5)
    ctx.fill()
    rounded_rect(ctx, 17.5, 16.5, 151, 103, 3)
    ctx.set_source(linear(0, 16, 0, 120, [(0, "#0a2a22"), (1, "#134436")]))
    ctx.fill()
    ctx.set_source_rgba(1, 0.9, 0.6, 0.25)
    ctx.set_line_width(1)
    ctx.move_to(17, 121.5)
    ctx.line_to(169, 121.5)
    ctx.stroke()
    # Number plaque on top, where the board number is written (from x 88).
    rounded_rect(ctx, 73, 0.5, 46, 19, 6)
    ctx.set_source(linear(0, 0, 0, 19, [(0, "#7a1a15"), (1, "#3a0807")]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb(GOLD), 0.9)
    ctx.set_line_width(1)
    ctx.stroke()
    return s


def make_boardhighlight(w, h):
    s, ctx = surface(w, h)
    for i, a in enumerate((0.25, 0.45, 0.9)):
        inset = 1 + i * 1.5
        rounded_rect(ctx, inset, inset, w - 2 * inset, h - 2 * inset, 10 - i)
        ctx.set_source_rgba(1, 0.86, 0.35, a)
        ctx.set_line_width(3 - i * 0.6)
        ctx.stroke()
    rounded_rect(ctx, 6, 6, w - 12, h - 12, 7)
    ctx.set_source(radial(w / 2, h / 2, min(w, h) * 0.3, max(w, h) * 0.7,
                          [(0, (1, 0.9, 0.5, 0.0)), (1, (1, 0.85, 0.4, 0.28))]))
    ctx.fill()
    return s


def make_check_badge(size):
    s, ctx = surface(size, size)
    c = size / 2
    ctx.arc(c, c + 1, c - 1.5, 0, 2 * math.pi)
    ctx.set_source_rgba(0, 0, 0, 0.35)
    ctx.fill()
    ctx.arc(c, c, c - 2, 0, 2 * math.pi)
    ctx.set_source(linear(0, 0, 0, size, [(0, GOLD_LIGHT), (1, GOLD_DARK)]))
    ctx.fill()
    ctx.arc(c, c, c - 4.5, 0, 2 * math.pi)
    ctx.set_source(radial(c - 3, c - 4, 1, c, [(0, "#6ee596"), (1, "#0d6e30")]))
    ctx.fill()
    ctx.save()
    ctx.translate(c, c)
    ctx.scale(size / 36.0, size / 36.0)
    ctx.move_to(-8, 0.5)
    ctx.line_to(-2.5, 6)
    ctx.line_to(8.5, -6.5)
    ctx.restore()
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgba(0, 0.2, 0.05, 0.6)
    ctx.set_line_width(size * 0.16)
    ctx.stroke_preserve()
    ctx.set_source_rgb(1, 1, 1)
    ctx.set_line_width(size * 0.1)
    ctx.stroke()
    return s


def make_score_sign(plus, size=40):
    s, ctx = surface(size, size)
    c = size / 2
    t = size * 0.13
    L = size * 0.34

    def path(c2):
        if plus:
            c2.rectangle(c - L, c - t, 2 * L, 2 * t)
            c2.rectangle(c - t, c - L, 2 * t, 2 * L)
        else:
            c2.rectangle(c - L, c - t, 2 * L, 2 * t)
    sh, sctx = surface(size, size)
    path(sctx)
    sctx.set_source_rgb(0, 0, 0)
    sctx.set_line_width(4)
    sctx.stroke_preserve()
    sctx.fill()
    col = ("#7dff9c", "#14a043") if plus else ("#ff8a7a", "#c0201c")
    ctx.set_source_surface(shadow_of(sh, 3, 0.7, rgb(col[0])), 0, 0)
    ctx.paint()
    path(ctx)
    ctx.set_source_rgba(0.1, 0.05, 0.0, 0.9)
    ctx.set_line_width(2.5)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()
    path(ctx)
    ctx.set_source(linear(0, c - L, 0, c + L, [(0, col[0]), (1, col[1])]))
    ctx.fill()
    return s
