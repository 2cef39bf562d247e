"""Drawing helpers shared by the art generators.

Everything is vector drawing with cairo plus a little numpy for pixel
effects. Randomness only ever comes from generators seeded by the caller,
so every run writes the same files.
"""

import math
import os

import cairo
import numpy as np
from PIL import Image

# Font families, all from Debian packages (see LICENSES/art-fonts.txt).
FONT_UI = "Lato Black"          # fonts-lato
FONT_UI_BOLD = "Lato"           # fonts-lato (bold weight)
FONT_TITLE = "Linux Libertine O"  # fonts-linuxlibertine
FONT_TITLE_DISPLAY = "Linux Libertine Display O"
FONT_CJK = "Noto Serif CJK SC"  # fonts-noto-cjk
FONT_CJK_SANS = "Noto Sans CJK SC"  # fonts-noto-cjk
FONT_NUM = "DejaVu Serif"       # fonts-dejavu-core

# The house palette: lacquer red, jade, gold and ivory.
GOLD = "#e2b950"
GOLD_LIGHT = "#ffe9a6"
GOLD_DARK = "#8a6414"
JADE = "#1f6b55"
JADE_DARK = "#0f3b30"
LACQUER = "#8e1f1c"
LACQUER_DARK = "#4d0d0c"
IVORY = "#f4ecd4"
INK = "#1b2233"


def rgb(hexcol, alpha=None):
    """'#rrggbb' -> (r, g, b) floats, or (r, g, b, a) when alpha is given."""
    h = hexcol.lstrip("#")
    c = tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))
    return c if alpha is None else c + (alpha,)


def mix(a, b, t):
    """Blend two '#rrggbb' colours; t = 0 gives a, 1 gives b."""
    ca, cb = rgb(a), rgb(b)
    c = [ca[i] + (cb[i] - ca[i]) * t for i in range(3)]
    return "#%02x%02x%02x" % tuple(int(round(max(0, min(1, v)) * 255)) for v in c)


def lighten(col, t):
    return mix(col, "#ffffff", t)


def darken(col, t):
    return mix(col, "#000000", t)


# Pixels per unit of every surface made from here on. The drawing code works
# in the game's own pixels; at 2 the same drawing gives the double-resolution
# pictures ("name@2x.png") shown when the game's area is enlarged.
DENSITY = 1


def with_density(s):
    s.set_device_scale(DENSITY, DENSITY)
    return s


def logical_size(s):
    """Width and height of a surface in the drawing's units."""
    return (int(round(s.get_width() / DENSITY)), int(round(s.get_height() / DENSITY)))


def surface(w, h):
    s = with_density(cairo.ImageSurface(cairo.FORMAT_ARGB32, int(round(w * DENSITY)), int(round(h * DENSITY))))
    ctx = cairo.Context(s)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    return s, ctx


def set_font(ctx, family, size, bold=False, italic=False):
    ctx.select_font_face(
        family,
        cairo.FONT_SLANT_ITALIC if italic else cairo.FONT_SLANT_NORMAL,
        cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    fo = cairo.FontOptions()
    fo.set_antialias(cairo.ANTIALIAS_GRAY)
    fo.set_hint_style(cairo.HINT_STYLE_NONE)
    fo.set_hint_metrics(cairo.HINT_METRICS_OFF)
    ctx.set_font_options(fo)


def rounded_rect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def linear(x0, y0, x1, y1, stops):
    """stops: list of (offset, '#rrggbb' or (r,g,b,a))."""
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for off, col in stops:
        c = rgb(col) + (1.0,) if isinstance(col, str) else col
        g.add_color_stop_rgba(off, *c)
    return g


def radial(cx, cy, r0, r1, stops, fx=None, fy=None):
    g = cairo.RadialGradient(cx if fx is None else fx, cy if fy is None else fy,
                             r0, cx, cy, r1)
    for off, col in stops:
        c = rgb(col) + (1.0,) if isinstance(col, str) else col
        g.add_color_stop_rgba(off, *c)
    return g


def text_path_centered(ctx, text, cx, cy, family, size, bold=False,
                       italic=False, baseline=None):
    """Adds the outline of text centred on (cx, cy) to the path.

    Centring uses the ink extents, so the visible glyphs sit in the middle.
    With baseline given, the text is centred horizontally only.
    """
    set_font(ctx, family, size, bold, italic)
    xb, yb, w, h, xa, ya = ctx.text_extents(text)
    x = cx - w / 2.0 - xb
    y = (cy - h / 2.0 - yb) if baseline is None else baseline
    ctx.move_to(x, y)
    ctx.text_path(text)
    return x, y, w, h


def text_extents(ctx, text, family, size, bold=False, italic=False):
    set_font(ctx, family, size, bold, italic)
    return ctx.text_extents(text)


def fit_font_size(ctx, text, family, size, max_w, bold=False, italic=False):
    """Largest size not above size at which text's ink fits max_w."""
    while size > 6:
        w = text_extents(ctx, text, family, size, bold, italic)[2]
        if w <= max_w:
            break
        size -= 0.5
    return size


def fancy_text(ctx, text, cx, cy, family, size, fill, outline=None,
               outline_w=0.0, shadow=None, shadow_off=(0, 2), shadow_blur=0,
               bold=False, italic=False, glow=None):
    """Text with gradient/colour fill, an outline and a drop shadow."""
    if shadow is not None:
        ctx.save()
        ctx.translate(*shadow_off)
        text_path_centered(ctx, text, cx, cy, family, size, bold, italic)
        ctx.set_source_rgba(*shadow)
        if outline_w:
            ctx.set_line_width(outline_w * 2)
            ctx.set_line_join(cairo.LINE_JOIN_ROUND)
            ctx.stroke_preserve()
        ctx.fill()
        ctx.new_path()
        ctx.restore()
    text_path_centered(ctx, text, cx, cy, family, size, bold, italic)
    if outline is not None and outline_w:
        ctx.set_source_rgba(*(rgb(outline) + (1.0,) if isinstance(outline, str) else outline))
        ctx.set_line_width(outline_w * 2)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke_preserve()
    if isinstance(fill, str):
        ctx.set_source_rgb(*rgb(fill))
    elif isinstance(fill, tuple):
        ctx.set_source_rgba(*fill)
    else:
        ctx.set_source(fill)
    ctx.fill()
    ctx.new_path()


# --- numpy bridges -------------------------------------------------------

def to_array(s):
    """Copy of a cairo ARGB32 surface as float array HxWx4 (premultiplied BGRA)."""
    s.flush()
    w, h = s.get_width(), s.get_height()
    stride = s.get_stride()
    buf = np.frombuffer(s.get_data(), dtype=np.uint8).reshape(h, stride)
    return buf[:, :w * 4].reshape(h, w, 4).astype(np.float32) / 255.0


def from_array(a):
    """Float array HxWx4 (premultiplied BGRA) -> new cairo surface."""
    h, w = a.shape[:2]
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    stride = s.get_stride()
    out = np.zeros((h, stride), dtype=np.uint8)
    out[:, :w * 4] = (np.clip(a, 0, 1) * 255 + 0.5).astype(np.uint8).reshape(h, w * 4)
    s.get_data()[:] = out.tobytes()
    s.mark_dirty()
    return with_density(s)


def to_pil(s):
    """cairo surface -> straight-alpha RGBA PIL image."""
    a = to_array(s)
    alpha = a[..., 3:4]
    rgbv = np.where(alpha > 0, a[..., :3] / np.maximum(alpha, 1e-6), 0)
    out = np.concatenate([rgbv[..., ::-1], alpha], axis=2)
    return Image.fromarray((np.clip(out, 0, 1) * 255 + 0.5).astype(np.uint8), "RGBA")


def density_path(path):
    """The file a picture of the current density is written to."""
    if DENSITY == 1:
        return path
    base, ext = os.path.splitext(path)
    return f"{base}@{DENSITY}x{ext}"


def save_png(s, path):
    path = density_path(path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img = s if isinstance(s, Image.Image) else to_pil(s)
    img.save(path, "PNG", optimize=True)


def save_jpg(s, path, quality=90):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img = s if isinstance(s, Image.Image) else to_pil(s)
    img.convert("RGB").save(path, "JPEG", quality=quality, optimize=True,
                            subsampling=0)


def blur_array(a, radius):
    """Cheap separable box blur (three passes approximate a Gaussian)."""
    if radius <= 0:
        return a
    r = int(radius)
    out = a.copy()
    for _ in range(3):
        for axis in (0, 1):
            pad = [(0, 0)] * out.ndim
            pad[axis] = (r + 1, r)
            p = np.pad(out, pad, mode="edge")
            c = np.cumsum(p, axis=axis)
            n = out.shape[axis]
            hi = np.take(c, np.arange(2 * r + 1, 2 * r + 1 + n), axis=axis)
            lo = np.take(c, np.arange(0, n), axis=axis)
            out = (hi - lo) / (2 * r + 1)
    return out


def shadow_of(s, blur, alpha, color=(0, 0, 0)):
    """A blurred, tinted silhouette of surface s, as a new surface."""
    a = to_array(s)
    m = blur_array(a[..., 3], blur * DENSITY) * alpha
    out = np.zeros_like(a)
    out[..., 0] = m * color[2]
    out[..., 1] = m * color[1]
    out[..., 2] = m * color[0]
    out[..., 3] = m
    return from_array(out)


def fractal_noise(w, h, rng, octaves=5, base=4, persistence=0.5):
    """Smooth value noise in 0..1, size h x w, from a seeded rng."""
    total = np.zeros((h, w), np.float32)
    amp, norm = 1.0, 0.0
    for o in range(octaves):
        n = base * (2 ** o)
        cw, ch = -(-w // n), -(-h // n)
        grid = rng.random((n + 2, n + 2)).astype(np.float32)
        img = Image.fromarray(grid, "F").resize(((n + 2) * cw, (n + 2) * ch), Image.BICUBIC)
        arr = np.asarray(img, np.float32)[ch // 2: ch // 2 + h, cw // 2: cw // 2 + w]
        total += arr * amp
        norm += amp
        amp *= persistence
    total /= norm
    lo, hi = total.min(), total.max()
    return (total - lo) / max(hi - lo, 1e-6)


def fractal_noise_1d(n, rng, octaves=6, base=3, persistence=0.5):
    """Smooth 1-D value noise in -1..1 of length n."""
    x = np.linspace(0, 1, n, dtype=np.float64)
    total = np.zeros(n)
    amp, norm = 1.0, 0.0
    for o in range(octaves):
        k = base * (2 ** o)
        pts = rng.random(k + 2) * 2 - 1
        t = x * k
        i = np.floor(t).astype(int)
        f = t - i
        f = f * f * (3 - 2 * f)
        total += (pts[i] * (1 - f) + pts[i + 1] * f) * amp
        norm += amp
        amp *= persistence
    return total / norm


def paint_array(ctx, arr_rgb, alpha=1.0):
    """Paints an HxWx3 float RGB array (straight) onto ctx at (0, 0)."""
    h, w = arr_rgb.shape[:2]
    a = np.ones((h, w, 4), np.float32)
    a[..., 0] = arr_rgb[..., 2]
    a[..., 1] = arr_rgb[..., 1]
    a[..., 2] = arr_rgb[..., 0]
    s = from_array(a)
    ctx.set_source_surface(s, 0, 0)
    ctx.paint_with_alpha(alpha)
