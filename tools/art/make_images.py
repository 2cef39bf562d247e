"""Writes every picture the game loads.

    art/pak/        pictures packed into data/resources/data.pak
    data/graphics/  loose interface pictures (pointer, panels, splash, ...)
    data/menus/     button pictures and their "MO" hover variants

Each picture is drawn twice from the same drawing code: at the game's own
size ("name.png") and at twice the size ("name@2x.png", shown when the
game's area is enlarged 1.5 times or more). Backgrounds exist once.

Usage: make_images.py REPO_ROOT [pak] [graphics] [menus] [1x] [2x]
"""

import math
import os
import sys

import cairo
import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import artlib  # noqa: E402
import backgrounds  # noqa: E402
import icons  # noqa: E402
import tiles  # noqa: E402
import ui  # noqa: E402
from artlib import (FONT_UI, FONT_TITLE, GOLD, GOLD_LIGHT, JADE, JADE_DARK, LACQUER,  # noqa: E402
                    LACQUER_DARK, rgb, surface, save_png, save_jpg, fancy_text,
                    text_extents, fit_font_size, linear, radial, rounded_rect, to_pil,
                    shadow_of)

# Buttons of the menu folder: file name -> (caption, width, height).
# Sizes follow the layouts the screens use: the game screen stacks twelve
# 22-pixel buttons in its left column, the title screen five big ones.
TITLE_BUTTONS = {
    "play": "Play", "help": "Help", "options": "Options",
    "highscore": "High Scores", "Exit": "Exit",
}
TITLE_HOVER_NAMES = {"play": "playMO", "help": "helpMO", "options": "optionsMO",
                     "highscore": "highscoreMO", "Exit": "exitMO"}

GAME_BUTTONS = {
    "pause": "Pause", "savecustom": "Save Board", "loadcustom": "Load Board",
    "savegame": "Save Game", "shuffleboard": "Shuffle", "restartpuzzle": "Restart",
    "backtomenu": "Back to Menu", "undo": "Undo", "redo": "Redo",
    "showSolution": "Show Solution", "forward": "Step Forward",
    "backward": "Step Back", "resetsolution": "Reset Solution",
    "nextpuzzle": "Next Board",
}

# The puzzle menu stacks seven of these between y 265 and the score at y 485.
PUZZLE_MENU = {"undo", "redo", "showSolution", "forward", "backward", "resetsolution"}

SMALL_BUTTONS = {   # board selection row, OK and Clear
    "playsmall": "Play", "customsmall": "Editor", "loadgamesmall": "Load Game",
    "backsmall": "Back", "oksmall": "OK", "clear": "Clear",
}

DIALOG_BUTTONS = {
    "OK": "OK", "Yes": "Yes", "No": "No", "Cancel": "Cancel",
    "Load": "Load", "Delete": "Delete",
}

TOGGLES = {
    "fullscreen": "Full Screen", "showtimer": "Show Timer", "showgrid": "Show Grid",
    "showhint": "Show Hints", "darkenlockedtiles": "Darken Blocked Tiles",
}

RADIOS = {"boardtype1": "Classic Boards", "boardtype2": "My Boards"}


HINT_CAPTION = "Hints"


def check_captions(root):
    """The manifest lists every button's words, for the texts that name
    buttons; the pictures drawn here must carry the same."""
    listed = {}
    with open(os.path.join(root, "data", "manifest.txt"), encoding="utf-8") as manifest:
        for line in manifest:
            words = line.split("#")[0].split(None, 2)
            if len(words) == 3 and words[0] == "caption":
                listed[words[1]] = words[2].strip()
    drawn = {"ingameshowhint": HINT_CAPTION}
    for table in (TITLE_BUTTONS, GAME_BUTTONS, SMALL_BUTTONS, DIALOG_BUTTONS, TOGGLES, RADIOS):
        drawn.update(table)
    if drawn != listed:
        sys.exit("captions differ from data/manifest.txt: " +
                 ", ".join(sorted(k for k in drawn.keys() | listed.keys() if drawn.get(k) != listed.get(k))))


def write_menus(root, d=None):
    check_captions(root)
    d = d or os.path.join(root, "data", "menus")
    for name, text in TITLE_BUTTONS.items():
        save_png(ui.make_button(240, 46, text, False), f"{d}/{name}.png")
        save_png(ui.make_button(240, 46, text, True), f"{d}/{TITLE_HOVER_NAMES[name]}.png")
    for name, text in GAME_BUTTONS.items():
        h = 21 if name in PUZZLE_MENU else 22
        save_png(ui.make_button(160, h, text, False, margin=1, size=12.5), f"{d}/{name}.png")
        save_png(ui.make_button(160, h, text, True, margin=1, size=12.5), f"{d}/{name}MO.png")
    # The hint switch shows the state of the option: a box, ticked when on.
    for on in (False, True):
        suffix = "On" if on else ""
        for hover in (False, True):
            s, ctx = surface(160, 21)
            ui.button_base(ctx, 1, 1, 158, 19, hover, "jade" if on else "red")
            ui.check_box(ctx, 7, 3.5, 14, on, hover)
            ui.caption(ctx, HINT_CAPTION, 88, 11, 12.5, hover, 120)
            if hover:
                s = ui._glow(s, "#ffd36a", 1, 0.9)
            save_png(s, f"{d}/ingameshowhint{suffix}{'MO' if hover else ''}.png")
    for name, text in SMALL_BUTTONS.items():
        save_png(ui.make_button(150, 42, text, False), f"{d}/{name}.png")
        save_png(ui.make_button(150, 42, text, True), f"{d}/{name}MO.png")
    for name, text in DIALOG_BUTTONS.items():
        save_png(ui.make_button(110, 36, text, False), f"{d}/{name}.png")
        save_png(ui.make_button(110, 36, text, True), f"{d}/{name}MO.png")
    for name, direction in (("Up", "up"), ("Down", "down")):
        save_png(ui.make_arrow_button(44, 24, direction, False), f"{d}/{name}.png")
        save_png(ui.make_arrow_button(44, 24, direction, True), f"{d}/{name}MO.png")
    for name, direction in (("arrowLeft", "left"), ("arrowRight", "right")):
        save_png(ui.make_arrow_button(52, 42, direction, False), f"{d}/{name}.png")
        save_png(ui.make_arrow_button(52, 42, direction, True), f"{d}/{name}MO.png")
    for name, text in TOGGLES.items():
        for on in (False, True):
            for hover in (False, True):
                fn = name + ("On" if on else "") + ("MO" if hover else "")
                save_png(ui.make_toggle(300, 40, text, on, hover), f"{d}/{fn}.png")
    for on in (False, True):
        for hover in (False, True):
            fn = "check" + ("On" if on else "") + ("MO" if hover else "")
            save_png(ui.make_check(30, on, hover), f"{d}/{fn}.png")
    for name, text in RADIOS.items():
        for on in (False, True):
            for hover in (False, True):
                fn = name + ("On" if on else "") + ("MO" if hover else "")
                save_png(ui.make_radio(210, 38, text, on, hover), f"{d}/{fn}.png")


def write_blank_menus(root):
    """The captioned buttons once more without their words, into
    data/menus/blank, and where each caption stood into
    data/menus/blank/captions.txt: the game draws the words of the other
    languages there itself. The English pictures stay as they are."""
    d = os.path.join(root, "data", "menus", "blank")
    captioned = set(TITLE_BUTTONS) | set(GAME_BUTTONS) | set(SMALL_BUTTONS) | set(DIALOG_BUTTONS) | \
        set(TOGGLES) | set(RADIOS) | {"ingameshowhint"}
    hover_base = {v.lower(): k for k, v in TITLE_HOVER_NAMES.items()}
    places = {}
    real_save = globals()["save_png"]

    def save_blank(s, path):
        name = os.path.basename(path)[:-4]
        base = hover_base.get(name.lower(), name)
        for suffix in ("MO", "On"):
            if base.endswith(suffix) and base[:-len(suffix)] not in captioned:
                base = base[:-len(suffix)]
            if base.endswith(suffix) and base[:-len(suffix)] in captioned:
                base = base[:-len(suffix)]
        if base not in captioned:
            return
        real_save(s, path)
        places[name] = ui.LAST_CAPTION
    ui.WORDS = False
    globals()["save_png"] = save_blank
    try:
        write_menus(root, d)
    finally:
        globals()["save_png"] = real_save
        ui.WORDS = True
    if artlib.DENSITY == 1:
        with open(os.path.join(d, "captions.txt"), "w") as f:
            f.write("# Made by tools/art/make_images.py: where each button picture of data/menus\n"
                    "# has its words. picture x y size widest alignment (0 left, 1 centred)\n")
            for name in sorted(places):
                x, y, size, widest, align = places[name]
                f.write(f"{name} {x:g} {y:g} {size:g} {widest:g} {align}\n")


# The screens' headers, with the words the game draws on them elsewhere.
HEADERS = {"playoptionsheader": (480, "Choose a Board"), "optionsheader": (420, "Options"),
           "helpheader": (420, "How to Play"), "highscoresheader": (420, "High Scores")}


def write_blank_graphics(root):
    """The screens' headers and the volume labels once more without their words, into
    data/graphics/blank, with where the words stood in captions.txt there."""
    d = os.path.join(root, "data", "graphics", "blank")
    places = {}
    ui.WORDS = False
    try:
        for name, (w, text) in HEADERS.items():
            save_png(ui.make_header(w, 80, text), f"{d}/{name}.png")
            places[name] = ui.LAST_CAPTION
        for name, text, icon in (("music", "Music", ui.music_icon), ("sound", "Sound", ui.sound_icon)):
            save_png(ui.make_label(150, 34, text, icon), f"{d}/{name}.png")
            places[name] = ui.LAST_CAPTION
    finally:
        ui.WORDS = True
    if artlib.DENSITY == 1:
        with open(os.path.join(d, "captions.txt"), "w") as f:
            f.write("# Made by tools/art/make_images.py: where each picture of data/graphics\n"
                    "# has its words. picture x y size widest alignment (0 left, 1 centred)\n")
            for name in sorted(places):
                x, y, size, widest, align = places[name]
                f.write(f"{name} {x:g} {y:g} {size:g} {widest:g} {align}\n")


def message_panel(w, h, title, subtitle, icon=None):
    s = ui.panel(w, h)
    ctx = cairo.Context(s)
    fancy_text(ctx, title, w / 2, h * 0.40, FONT_TITLE, h * 0.34, ui.gold_fill(h * 0.25, h * 0.55),
               outline=(0.2, 0.06, 0.0, 1.0), outline_w=2.0, shadow=(0, 0, 0, 0.6),
               shadow_off=(2, 3), bold=True)
    size = fit_font_size(ctx, subtitle, FONT_UI, h * 0.13, w - 60)
    fancy_text(ctx, subtitle, w / 2, h * 0.74, FONT_UI, size, "#fff0cc",
               outline=(0.05, 0.02, 0.0, 0.8), outline_w=1.0, shadow=(0, 0, 0, 0.5),
               shadow_off=(1, 1.5))
    return s


def make_generating():
    w, h = 400, 150
    s = ui.panel(w, h)
    ctx = cairo.Context(s)
    fancy_text(ctx, "Dealing the Tiles", w / 2, 48, FONT_TITLE, 38, ui.gold_fill(30, 66),
               outline=(0.2, 0.06, 0.0, 1.0), outline_w=2.0, shadow=(0, 0, 0, 0.6),
               shadow_off=(2, 3), bold=True)
    names = ["a1", "b1", "c1", "d5", "d10", "we"]
    tw = tiles.TILE_W
    x0 = (w - len(names) * (tw + 6) + 6) / 2
    for i, n in enumerate(names):
        t = tiles.make_tile(n)
        ctx.set_source_surface(t, x0 + i * (tw + 6), 80)
        ctx.paint()
    return s


def make_endlevelback():
    w, h = 300, 236
    s = ui.panel(w, h)
    ctx = cairo.Context(s)
    fancy_text(ctx, "Well Done!", w / 2, 36, FONT_TITLE, 34, ui.gold_fill(20, 52),
               outline=(0.2, 0.06, 0.0, 1.0), outline_w=2.0, shadow=(0, 0, 0, 0.6),
               shadow_off=(2, 3), bold=True)
    ui.ornament_line(ctx, 40, w / 2 - 8, 62)
    ui.ornament_line(ctx, w / 2 + 8, w - 40, 62, flip=True)
    for i, x in enumerate((w / 2 - 40, w / 2, w / 2 + 40)):
        ui.star_path(ctx, x, 205 - (4 if i == 1 else 0), 9 if i == 1 else 7, 3.6 if i == 1 else 2.8)
        ctx.set_source(linear(0, 195, 0, 214, [(0, GOLD_LIGHT), (1, "#c8901c")]))
        ctx.fill()
    return s


def make_helpimage():
    """Three worked examples: a matching pair, free and blocked tiles, flowers and seasons."""
    w, h = 220, 356
    s, ctx = surface(w, h)
    # A faint plate only: the help page puts this picture on its dark panel.
    rounded_rect(ctx, 4, 4, w - 8, h - 8, 12)
    ctx.set_source(radial(w / 2, h / 2, 20, h * 0.6, [(0, (0.1, 0.35, 0.28, 0.45)), (1, (0.05, 0.2, 0.16, 0.25))]))
    ctx.fill()

    def label(text, y, col="#fff0cc", size=13.5, x=w / 2):
        fancy_text(ctx, text, x, y, FONT_UI, size, col, outline=(0, 0, 0, 0.8),
                   outline_w=1.0, shadow=(0, 0, 0, 0.5), shadow_off=(1, 1.5))

    def put(surf, x, y):
        ctx.set_source_surface(surf, round(x), round(y))
        ctx.paint()

    def equals(x, y):
        fancy_text(ctx, "=", x, y, FONT_UI, 24, GOLD_LIGHT, outline=(0, 0, 0, 0.8), outline_w=1.5)

    def divider(y):
        ui.ornament_line(ctx, 24, w / 2 - 6, y, GOLD)
        ui.ornament_line(ctx, w / 2 + 6, w - 24, y, GOLD, flip=True)

    # 1. A pair of equal free tiles is taken.
    sc = 1.25
    tw, th = tiles.TILE_W * sc, tiles.TILE_H * sc
    label("Match two free tiles", 16)
    put(tiles.make_tile("d5", "h", scale=sc), 50, 28)
    put(tiles.make_tile("d5", scale=sc), 124, 28)
    put(tiles.make_selected(sc), 124, 28)
    equals(113, 28 + th / 2)
    divider(106)
    # 2. A tile with neighbours on both sides is blocked. Drawn right to left,
    # as the game does, so each tile covers its right neighbour's edge.
    label("A tile is free when its left", 120)
    label("or right side is open", 136)
    y = 148
    fw = tiles.FACE_W * sc
    x0 = (w - 3 * fw) / 2 - tiles.FACE_X * sc
    put(tiles.make_tile("c4", scale=sc), x0 + 2 * fw, y)
    put(tiles.make_tile("a7", "s", scale=sc), x0 + fw, y)
    put(tiles.make_tile("b3", scale=sc), x0, y)
    for i, (t, col) in enumerate((("free", "#8dffb0"), ("blocked", "#ff9a8a"), ("free", "#8dffb0"))):
        fancy_text(ctx, t, x0 + tiles.FACE_X * sc + fw * i + fw / 2, y + th + 10, FONT_UI, 12.5, col,
                   outline=(0, 0, 0, 0.8), outline_w=1.0)
    divider(244)
    # 3. A flower or a season is taken only with its twin, like every face.
    label("Each flower and season", 260)
    label("matches only its twin", 276)
    y = 290
    tw1 = tiles.TILE_W
    xs = [10, 62, 122, 174]
    for x, n in zip(xs, ("d1", "d1", "d6", "d6")):
        put(tiles.make_tile(n), x, y)
    equals(xs[0] + tw1 + 4, y + 24)
    equals(xs[2] + tw1 + 4, y + 24)
    return s


def make_pelorinlogo():
    """Publisher logo for the splash: a pearl in a shell arc and the name."""
    w, h = 420, 220
    s, ctx = surface(w, h)
    cx, cy = w / 2, 78
    # Shell: a fan of ribs.
    for i in range(9):
        a = math.pi + (i + 0.5) * math.pi / 9
        ctx.move_to(cx, cy + 30)
        ctx.line_to(cx + math.cos(a) * 62, cy + 30 + math.sin(a) * 62)
    ctx.set_source_rgba(*rgb(GOLD), 0.9)
    ctx.set_line_width(2.5)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()
    ctx.arc(cx, cy + 30, 64, math.pi, 2 * math.pi)
    ctx.set_line_width(3)
    ctx.stroke()
    # The pearl.
    ctx.arc(cx, cy + 12, 20, 0, 2 * math.pi)
    ctx.set_source(radial(cx - 7, cy + 4, 1, 24, [(0, "#ffffff"), (0.5, "#e9e4f2"), (1, "#9a93b8")]))
    ctx.fill()
    fancy_text(ctx, "PELORIN", cx, 150, FONT_TITLE, 46, ui.gold_fill(132, 168),
               outline=(0.2, 0.06, 0.0, 1.0), outline_w=1.5, bold=True)
    fancy_text(ctx, "G A M E S", cx, 192, FONT_UI, 18, "#e8e2d0")
    return s


def write_icon(root):
    save_png(icons.make_icon(), os.path.join(root, "data", "graphics", "icon.png"))


def write_graphics(root):
    d = os.path.join(root, "data", "graphics")
    save_png(ui.make_pointer(), f"{d}/pointer.png")
    save_png(message_panel(380, 150, "Paused", "Click or press P to continue"), f"{d}/paused.png")
    save_png(make_generating(), f"{d}/generating.png")
    save_png(ui.make_label(150, 34, "Music", ui.music_icon), f"{d}/music.png")
    save_png(ui.make_label(150, 34, "Sound", ui.sound_icon), f"{d}/sound.png")
    save_png(ui.make_blackback(720, 360), f"{d}/blackback.png")
    save_png(ui.panel(460, 160), f"{d}/input.png")
    save_png(ui.panel(600, 160), f"{d}/inputlong.png")
    save_png(ui.panel(460, 440), f"{d}/manager.png")
    save_png(make_helpimage(), f"{d}/helpimage.png")
    save_png(make_endlevelback(), f"{d}/endlevelback.png")
    save_png(ui.make_slider(200, 26), f"{d}/slider.png")
    save_png(ui.make_marker(22, 26), f"{d}/marker.png")
    save_png(ui.make_logo(600, 180), f"{d}/logo.png")
    save_png(ui.make_logo(190, 80, small=True), f"{d}/logosmall.png")
    for name, (w, text) in HEADERS.items():
        save_png(ui.make_header(w, 80, text), f"{d}/{name}.png")
    save_png(make_pelorinlogo(), f"{d}/pelorinlogo.png")
    if artlib.DENSITY == 1:
        # The photo-like backgrounds are soft by nature; enlarged they lose
        # little, so they exist once. The window icon has sizes of its own.
        save_jpg(backgrounds.splashbg(), f"{d}/splashbg.jpg")
        write_icon(root)


def write_pak(root):
    d = os.path.join(root, "art", "pak")
    if artlib.DENSITY == 1:
        for name, fn in backgrounds.ALL.items():
            save_jpg(fn(), f"{d}/{name}.jpg")
    save_png(ui.make_sparkle(32), f"{d}/particle1.png")
    save_png(ui.make_star(40), f"{d}/particle2.png")
    for name in tiles.TILE_NAMES:
        for v in "tsh":
            save_png(tiles.make_tile(name, v), f"{d}/{v}_{name}.png")
    for name, col in tiles.BLANK_COLOURS.items():
        save_png(tiles.make_blank(col), f"{d}/{name}.png")
    save_png(tiles.make_selected(), f"{d}/selected.png")
    save_png(tiles.make_identical(), f"{d}/identical.png")
    save_png(tiles.make_cursor(), f"{d}/cursor.png")
    save_png(ui.make_boardback(186, 136), f"{d}/boardback.png")
    save_png(ui.make_boardhighlight(186, 136), f"{d}/boardhighlight.png")
    save_png(ui.make_check_badge(36), f"{d}/check.png")
    save_png(ui.make_score_sign(True), f"{d}/scoreplus.png")
    save_png(ui.make_score_sign(False), f"{d}/scoreminus.png")


# Each family the pictures use, with the font file fontconfig must pick for
# it. Cairo quietly substitutes a missing font, which would change every
# picture, so a wrong match stops the run instead.
REQUIRED_FONTS = {
    "Lato Black": "Lato-Black.ttf",
    "Linux Libertine O:bold": "LinLibertine_RB.otf",
    "Linux Libertine Display O": "LinLibertine_DR.otf",
    "Noto Serif CJK SC:bold": "NotoSerifCJK-Bold.ttc",
    "Noto Sans CJK SC:bold": "NotoSansCJK-Bold.ttc",
}


def check_fonts():
    import subprocess
    for pattern, expected in REQUIRED_FONTS.items():
        found = subprocess.run(["fc-match", "-f", "%{file}", pattern], capture_output=True,
                               text=True).stdout
        if os.path.basename(found).replace("\\", "") != expected:
            sys.exit(f"font '{pattern}' resolves to '{found}', expected {expected}; "
                     "install fonts-lato fonts-linuxlibertine fonts-noto-cjk")


def main():
    check_fonts()
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    args = sys.argv[2:]
    # "1x" or "2x" draws one density only; both by default.
    densities = [int(a[:-1]) for a in args if a in ("1x", "2x")] or [1, 2]
    parts = [a for a in args if a not in ("1x", "2x")] or ["pak", "graphics", "menus", "blankmenus", "blankgraphics"]
    for density in densities:
        artlib.DENSITY = density
        if "pak" in parts:
            write_pak(root)
        if "graphics" in parts:
            write_graphics(root)
        if "menus" in parts:
            write_menus(root)
        if "blankmenus" in parts:
            write_blank_menus(root)
        if "blankgraphics" in parts:
            write_blank_graphics(root)


if __name__ == "__main__":
    main()
