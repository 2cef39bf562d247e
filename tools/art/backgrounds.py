"""Full-screen 800 x 600 backgrounds, painted procedurally from fixed seeds.

The board occupies roughly x 200..780, y 90..490 on the game screens, so the
game backgrounds keep that area calm and mid-dark (ivory tiles read well on
it) and put their detail near the edges.
"""

import math

import cairo
import numpy as np

from artlib import (GOLD, GOLD_LIGHT, rgb, mix, lighten, darken, surface, rounded_rect,
                    linear, radial, fractal_noise, fractal_noise_1d, paint_array, blur_array, to_array,
                    from_array)

W, H = 800, 600


def hexarr(col):
    return np.array(rgb(col), np.float32)


def vignette(ctx, strength=0.55, cx=400, cy=300):
    ctx.set_source(radial(cx, cy, 150, 560, [(0, (0, 0, 0, 0)), (1, (0, 0, 0, strength))]))
    ctx.paint()


def silk(rng, c0, c1, scale=4, streak=True):
    """A softly mottled cloth: two colours mixed by fractal noise plus fine weave."""
    n = fractal_noise(W, H, rng, octaves=5, base=scale)
    fine = rng.random((H, W)).astype(np.float32)
    fine = blur_array(fine, 1)
    if streak:
        # Horizontal threads.
        rows = blur_array(rng.random((H, 1)).astype(np.float32), 1)
        fine = fine * 0.5 + np.repeat(rows, W, axis=1) * 0.5
    t = (n * 0.85 + fine * 0.15)[..., None]
    a, b = hexarr(c0), hexarr(c1)
    return a + (b - a) * t


def cloud_scroll(ctx, x, y, s, col, alpha):
    """A stylised auspicious cloud made of spirals and arcs."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    # Three lobes on a base line.
    for cx, cy, r in ((0, 0, 10), (16, -6, 13), (34, 0, 10)):
        ctx.new_sub_path()
        ctx.arc(cx, cy, r, math.pi * 0.9, math.pi * 2.1)
    ctx.move_to(-10, 2)
    ctx.line_to(44, 2)
    # Spirals in the lobes.
    for cx, cy, r in ((0, 0, 5), (16, -6, 6.5), (34, 0, 5)):
        ctx.new_sub_path()
        ctx.arc(cx, cy, r, math.pi, math.pi * 2.3)
    ctx.move_to(44, 2)
    ctx.curve_to(56, 2, 58, 12, 50, 14)
    ctx.restore()
    ctx.set_source_rgba(*rgb(col), alpha)
    ctx.set_line_width(2.2)
    ctx.stroke()


def seigaiha(ctx, col, alpha, r=26, y0=0, y1=H, fade_top=True):
    """Overlapping wave scales, a classic textile pattern."""
    rows = int((y1 - y0) / (r * 0.5)) + 2
    for j in range(rows):
        y = y0 + j * r * 0.5
        off = (j % 2) * r
        for i in range(-1, int(W / (2 * r)) + 2):
            x = i * 2 * r + off
            for k, rr in enumerate((r, r * 0.72, r * 0.44)):
                ctx.new_sub_path()
                ctx.arc(x, y, rr, math.pi, 2 * math.pi)
            a = alpha
            if fade_top:
                a = alpha * max(0.0, min(1.0, (y - y0) / (y1 - y0)))
            ctx.set_source_rgba(*rgb(col), a)
            ctx.set_line_width(1.3)
            ctx.stroke()


def lattice_border(ctx, inset, col, alpha, width=18):
    """A gold fretwork frame near the screen edge."""
    ctx.save()
    ctx.set_source_rgba(*rgb(col), alpha)
    ctx.set_line_width(1.6)
    for d in (inset, inset + width):
        rounded_rect(ctx, d, d, W - 2 * d, H - 2 * d, 6)
        ctx.stroke()
    # Key pattern along the band.
    step = 18
    y0, y1 = inset, inset + width
    for x in range(int(inset + width), int(W - inset - width), step):
        for (ya, yb) in ((y0, y1), (H - y1, H - y0)):
            ctx.move_to(x + 3, yb - 4)
            ctx.line_to(x + 3, ya + 4)
            ctx.line_to(x + 13, ya + 4)
            ctx.line_to(x + 13, yb - 8)
            ctx.line_to(x + 8, yb - 8)
            ctx.line_to(x + 8, ya + 9)
    for y in range(int(inset + width), int(H - inset - width), step):
        for (xa, xb) in ((y0, y1), (W - y1, W - y0)):
            ctx.move_to(xb - 4, y + 3)
            ctx.line_to(xa + 4, y + 3)
            ctx.line_to(xa + 4, y + 13)
            ctx.line_to(xb - 8, y + 13)
            ctx.line_to(xb - 8, y + 8)
            ctx.line_to(xa + 9, y + 8)
    ctx.set_line_width(1.2)
    ctx.stroke()
    ctx.restore()


def ridge(rng, base_y, amp, rough, n=800):
    """A mountain skyline: y for each x, from seeded midpoint noise."""
    pts = fractal_noise_1d(n, rng, octaves=6, base=3, persistence=rough)
    pts = pts / max(1e-6, np.abs(pts).max())
    # Sharpen peaks a little.
    pts = np.sign(pts) * np.abs(pts) ** 0.8
    return base_y - pts * amp


def mountains(ctx, rng, layers, sky, sun=None, mist_col="#ffffff"):
    """Layered ridges with mist between them. layers: list of (y, amp, rough, colour)."""
    ctx.set_source(linear(0, 0, 0, H, sky))
    ctx.paint()
    if sun is not None:
        sx, sy, sr, scol = sun
        ctx.set_source(radial(sx, sy, 0, sr * 5, [(0, rgb(scol) + (0.55,)), (1, rgb(scol) + (0.0,))]))
        ctx.paint()
        ctx.arc(sx, sy, sr, 0, 2 * math.pi)
        ctx.set_source(radial(sx, sy - sr * 0.3, 0, sr, [(0, rgb(lighten(scol, 0.7)) + (0.95,)),
                                                          (1, rgb(scol) + (0.9,))]))
        ctx.fill()
    for i, (y, amp, rough, col) in enumerate(layers):
        ys = ridge(rng, y, amp, rough)
        ctx.move_to(0, H)
        for x in range(0, W, 2):
            ctx.line_to(x, ys[x])
        ctx.line_to(W, ys[W - 1])
        ctx.line_to(W, H)
        ctx.close_path()
        ctx.set_source(linear(0, y - amp, 0, H, [(0, col), (1, darken(col, 0.35))]))
        ctx.fill()
        # Mist band at the foot of the ridge.
        ctx.rectangle(0, y - 10, W, 140)
        ctx.set_source(linear(0, y - 10, 0, y + 130, [(0, rgb(mist_col) + (0.0,)),
                                                      (0.5, rgb(mist_col) + (0.18,)),
                                                      (1, rgb(mist_col) + (0.0,))]))
        ctx.fill()


def pagoda(ctx, x, base, s, col):
    """A simple pagoda silhouette."""
    ctx.save()
    ctx.translate(x, base)
    ctx.scale(s, s)
    ctx.set_source_rgb(*rgb(col))
    y = 0
    widths = [34, 30, 26, 22, 18]
    for i, w in enumerate(widths):
        ctx.rectangle(-w * 0.35, y - 14, w * 0.7, 14)
        ctx.fill()
        y -= 14
        # Upturned roof.
        ctx.move_to(-w * 0.5 - 6, y + 2)
        ctx.curve_to(-w * 0.3, y - 1, -w * 0.2, y - 5, 0, y - 7)
        ctx.curve_to(w * 0.2, y - 5, w * 0.3, y - 1, w * 0.5 + 6, y + 2)
        ctx.line_to(w * 0.4, y + 1)
        ctx.line_to(-w * 0.4, y + 1)
        ctx.close_path()
        ctx.fill()
        y -= 5
    ctx.rectangle(-1, y - 16, 2, 16)
    ctx.fill()
    ctx.restore()


def blossom_branch(ctx, rng, x0, y0, direction, scale, petal="#f7a6c0", bark="#2a1812"):
    """A cherry-blossom branch entering from a corner."""
    ctx.save()
    ctx.translate(x0, y0)
    ctx.scale(direction * scale, scale)

    def branch(x, y, ang, length, width, depth):
        x2 = x + math.cos(ang) * length
        y2 = y + math.sin(ang) * length
        mx = (x + x2) / 2 + rng.uniform(-10, 10)
        my = (y + y2) / 2 + rng.uniform(-10, 10)
        ctx.move_to(x, y)
        ctx.curve_to(mx, my, mx, my, x2, y2)
        ctx.set_source_rgb(*rgb(bark))
        ctx.set_line_width(width)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()
        blossoms.append((x2, y2))
        if depth > 0:
            for d in (-0.5, 0.45):
                branch(x2, y2, ang + d + rng.uniform(-0.2, 0.2), length * 0.7, width * 0.65, depth - 1)
        if depth <= 2:
            for _ in range(2):
                t = rng.uniform(0.3, 0.9)
                blossoms.append((x + (x2 - x) * t + rng.uniform(-6, 6), y + (y2 - y) * t + rng.uniform(-6, 6)))

    blossoms = []
    branch(0, 0, 0.3, 100, 8, 3)
    for bx, by in blossoms:
        r = rng.uniform(4.5, 7.5)
        rot = rng.uniform(0, 6.28)
        for i in range(5):
            a = rot + i * 2 * math.pi / 5
            ctx.arc(bx + math.cos(a) * r * 0.6, by + math.sin(a) * r * 0.6, r * 0.55, 0, 2 * math.pi)
            ctx.set_source_rgba(*rgb(mix(petal, "#ffffff", rng.uniform(0, 0.5))), 0.92)
            ctx.fill()
        ctx.arc(bx, by, r * 0.22, 0, 2 * math.pi)
        ctx.set_source_rgb(*rgb("#c2185b"))
        ctx.fill()
    ctx.restore()


def board_glow(ctx, col, alpha):
    """A soft light pool behind the board area."""
    ctx.save()
    ctx.translate(490, 300)
    ctx.scale(1.5, 1.0)
    ctx.set_source(radial(0, 0, 20, 260, [(0, rgb(col) + (alpha,)), (1, rgb(col) + (0.0,))]))
    ctx.paint()
    ctx.restore()


def left_column_shade(ctx):
    """Darkens the menu column so white texts and buttons stand out."""
    ctx.rectangle(0, 0, 200, H)
    ctx.set_source(linear(0, 0, 200, 0, [(0, (0, 0, 0, 0.25)), (1, (0, 0, 0, 0))]))
    ctx.fill()


def bamboo_grove(ctx, rng, x0, x1, col, alpha, top=-20, bottom=H + 20):
    """Bamboo stalks with leaf sprays, as a soft silhouette."""
    for _ in range(int((x1 - x0) / 18)):
        x = rng.uniform(x0, x1)
        w = rng.uniform(6, 12)
        lean = rng.uniform(-0.04, 0.04)
        a = alpha * rng.uniform(0.6, 1.0)
        y = bottom
        seg = rng.uniform(55, 80)
        while y > top:
            y2 = y - seg
            xa, xb = x + (bottom - y) * lean, x + (bottom - y2) * lean
            ctx.move_to(xa - w / 2, y)
            ctx.line_to(xb - w / 2, y2 + 2)
            ctx.line_to(xb + w / 2, y2 + 2)
            ctx.line_to(xa + w / 2, y)
            ctx.close_path()
            ctx.set_source_rgba(*rgb(col), a)
            ctx.fill()
            # Node ring.
            ctx.rectangle(xb - w / 2 - 1, y2, w + 2, 2.5)
            ctx.set_source_rgba(*rgb(darken(col, 0.3)), a)
            ctx.fill()
            if rng.random() < 0.35:
                side = rng.choice([-1, 1])
                for k in range(rng.integers(2, 5)):
                    ang = (-0.5 - rng.uniform(0, 0.6)) if side > 0 else (math.pi + 0.5 + rng.uniform(0, 0.6))
                    ang += rng.uniform(-0.3, 0.3)
                    L = rng.uniform(28, 48)
                    wd = L * 0.14
                    ctx.save()
                    ctx.translate(xb, y2)
                    ctx.rotate(ang + (0.55 if side > 0 else -0.55) + 0.25 * k * side)
                    ctx.move_to(0, 0)
                    ctx.curve_to(L * 0.3, -wd, L * 0.7, -wd, L, 0)
                    ctx.curve_to(L * 0.7, wd, L * 0.3, wd, 0, 0)
                    ctx.restore()
                    ctx.set_source_rgba(*rgb(col), a)
                    ctx.fill()
            y = y2


# --- the backgrounds ----------------------------------------------------------------

def gamescreen1():
    """Jade silk with cloud scrolls in the corners."""
    rng = np.random.default_rng(101)
    s, ctx = surface(W, H)
    paint_array(ctx, silk(rng, "#0d3a30", "#1c5e4b"))
    # Light through the leaves from the upper right.
    ctx.set_source(radial(760, -40, 20, 700, [(0, (0.75, 0.95, 0.7, 0.22)), (1, (0, 0, 0, 0))]))
    ctx.paint()
    bamboo_grove(ctx, rng, 770, 830, "#0a2a22", 0.55)
    bamboo_grove(ctx, rng, -30, 40, "#0a2a22", 0.35)
    board_glow(ctx, "#4fa88a", 0.22)
    for x, y, sc in ((40, 560, 1.6), (650, 60, 1.4), (700, 560, 1.2), (120, 40, 1.0)):
        cloud_scroll(ctx, x, y, sc, GOLD, 0.16)
    left_column_shade(ctx)
    vignette(ctx, 0.55)
    return s


def gamescreen2():
    """Indigo night with wave scales rising from the bottom and a moon."""
    rng = np.random.default_rng(202)
    s, ctx = surface(W, H)
    paint_array(ctx, silk(rng, "#0b1433", "#1d2e63", scale=3))
    ctx.set_source(radial(700, 70, 0, 260, [(0, (0.85, 0.9, 1.0, 0.35)), (1, (0.6, 0.7, 1.0, 0.0))]))
    ctx.paint()
    ctx.arc(700, 70, 34, 0, 2 * math.pi)
    ctx.set_source(radial(690, 60, 0, 36, [(0, "#fffbea"), (1, "#d8dcef")]))
    ctx.fill()
    seigaiha(ctx, "#8fb0ff", 0.10, r=24, y0=380, y1=640)
    # A few stars.
    for _ in range(70):
        x, y = rng.uniform(0, W), rng.uniform(0, 300)
        a = rng.uniform(0.15, 0.6)
        ctx.arc(x, y, rng.uniform(0.5, 1.3), 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, a)
        ctx.fill()
    board_glow(ctx, "#5a78c8", 0.16)
    left_column_shade(ctx)
    vignette(ctx, 0.5)
    return s


def gamescreen3():
    """Warm red lacquer with wood grain and a gold fret border."""
    rng = np.random.default_rng(303)
    s, ctx = surface(W, H)
    n = fractal_noise(W, H, rng, octaves=5, base=3)
    yy = np.arange(H, dtype=np.float32)[:, None]
    grain = 0.5 + 0.5 * np.sin(yy * 0.07 + n * 11.0)
    t = (n * 0.6 + grain * 0.25)[..., None]
    a, b = hexarr("#3a0d0a"), hexarr("#64191a")
    paint_array(ctx, a + (b - a) * t)
    board_glow(ctx, "#c86a3a", 0.18)
    lattice_border(ctx, 8, GOLD, 0.28)
    left_column_shade(ctx)
    vignette(ctx, 0.5)
    return s


def gamescreen4():
    """Misty blue-violet mountains at dusk, kept soft behind the board."""
    rng = np.random.default_rng(404)
    s, ctx = surface(W, H)
    mountains(ctx, rng,
              [(300, 90, 0.55, "#5b5f8e"), (380, 80, 0.55, "#454a78"),
               (460, 70, 0.5, "#323863"), (540, 50, 0.5, "#242a4e")],
              [(0, "#2b2f5a"), (0.45, "#7b6f9e"), (0.7, "#c79aa6"), (1, "#2a2f55")],
              sun=(600, 250, 30, "#ffd9b0"), mist_col="#e8d8f0")
    # Soften the middle so tiles read.
    ctx.rectangle(0, 0, W, H)
    ctx.set_source_rgba(0.08, 0.08, 0.18, 0.25)
    ctx.fill()
    board_glow(ctx, "#000000", 0.0)
    left_column_shade(ctx)
    vignette(ctx, 0.55)
    return s


def titlescreen():
    rng = np.random.default_rng(505)
    s, ctx = surface(W, H)
    mountains(ctx, rng,
              [(330, 120, 0.55, "#6a5a8a"), (410, 90, 0.55, "#4d4374"),
               (480, 80, 0.5, "#35305c"), (560, 60, 0.5, "#201d40")],
              [(0, "#1a1840"), (0.35, "#5a4a86"), (0.6, "#e59a8a"), (0.75, "#f7c68f"), (1, "#1a1838")],
              sun=(400, 330, 46, "#ffe2a8"), mist_col="#ffe8e0")
    pagoda(ctx, 655, 468, 1.5, "#1a1735")
    pagoda(ctx, 118, 520, 1.0, "#141230")
    blossom_branch(ctx, rng, -10, 8, 1, 1.0)
    blossom_branch(ctx, rng, W + 10, 585, -1, 0.9)
    # Falling petals.
    for _ in range(40):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(rng.uniform(0, 6.28))
        ctx.scale(rng.uniform(2.5, 4.5), rng.uniform(1.5, 2.5))
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_source_rgba(1, 0.75, 0.85, rng.uniform(0.4, 0.85))
        ctx.fill()
    # Darken behind the menu column in the centre so buttons sit calmly.
    ctx.set_source(radial(400, 360, 40, 260, [(0, (0, 0, 0.05, 0.30)), (1, (0, 0, 0, 0))]))
    ctx.paint()
    vignette(ctx, 0.5)
    return s


def optionsscreen():
    """Deep jade with a gold fret frame: options, help and high scores."""
    rng = np.random.default_rng(606)
    s, ctx = surface(W, H)
    paint_array(ctx, silk(rng, "#0b3029", "#1b5646", scale=3))
    ctx.set_source(radial(400, 250, 50, 520, [(0, (0.5, 0.8, 0.65, 0.18)), (1, (0, 0, 0, 0))]))
    ctx.paint()
    seigaiha(ctx, GOLD, 0.06, r=30, y0=440, y1=640)
    lattice_border(ctx, 10, GOLD, 0.35)
    vignette(ctx, 0.45)
    return s


def playscreen():
    """Board selection: teal-blue silk, a light fret frame, clouds at the top."""
    rng = np.random.default_rng(707)
    s, ctx = surface(W, H)
    paint_array(ctx, silk(rng, "#0c2a3a", "#1c4f63", scale=3))
    ctx.set_source(radial(400, 300, 60, 520, [(0, (0.5, 0.75, 0.85, 0.16)), (1, (0, 0, 0, 0))]))
    ctx.paint()
    for x, y, sc in ((60, 520, 1.3), (690, 510, 1.3), (40, 90, 1.0), (700, 80, 1.0)):
        cloud_scroll(ctx, x, y, sc, GOLD, 0.14)
    lattice_border(ctx, 10, GOLD, 0.3)
    vignette(ctx, 0.45)
    return s


def splashbg():
    rng = np.random.default_rng(808)
    s, ctx = surface(W, H)
    paint_array(ctx, silk(rng, "#05100e", "#122a25", scale=3))
    seigaiha(ctx, GOLD, 0.05, r=30, y0=-20, y1=H + 20, fade_top=False)
    ctx.set_source(radial(400, 300, 40, 520, [(0, (0, 0, 0, 0)), (1, (0, 0, 0, 0.85))]))
    ctx.paint()
    return s


ALL = {
    "gamescreen1": gamescreen1,
    "gamescreen2": gamescreen2,
    "gamescreen3": gamescreen3,
    "gamescreen4": gamescreen4,
    "titlescreen": titlescreen,
    "optionsscreen": optionsscreen,
    "playscreen": playscreen,
}
