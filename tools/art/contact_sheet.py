"""Contact sheets and mock screens of the committed pictures, for review.

Reads the files the game ships (art/pak, data/graphics, data/menus) and writes
into OUT (default out/art):

    tiles_1x.png, tiles_2x.png   every tile in its three looks, plus the blanks
    board_N.png                  a stacked sample board on each game background
    screen_*.png                 the menu screens laid out as the game lays them out
    menus.png, graphics.png      every button and loose picture on one sheet
"""

import os
import sys

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tiles  # noqa: E402

ROOT = sys.argv[1] if len(sys.argv) > 1 else "."
OUT = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "out", "art")
PAK = os.path.join(ROOT, "art", "pak")
GFX = os.path.join(ROOT, "data", "graphics")
MENUS = os.path.join(ROOT, "data", "menus")
FONT = "/usr/share/fonts/truetype/crosextra/Carlito-Regular.ttf"
FONT_B = "/usr/share/fonts/truetype/crosextra/Carlito-Bold.ttf"


def font(size, bold=False):
    try:
        return ImageFont.truetype(FONT_B if bold else FONT, size)
    except OSError:
        return ImageFont.load_default()


def load(folder, name):
    return Image.open(os.path.join(folder, name)).convert("RGBA")


def shadow_text(img, xy, text, size, fill=(255, 255, 255), anchor="la", bold=False):
    d = ImageDraw.Draw(img)
    f = font(size, bold)
    d.text((xy[0] + 2, xy[1] + 2), text, font=f, fill=(0, 0, 0, 150), anchor=anchor)
    d.text(xy, text, font=f, fill=fill, anchor=anchor)


def tile_sheet():
    names = tiles.TILE_NAMES
    cols = 14
    cw, ch = tiles.TILE_W + 8, tiles.TILE_H + 10
    rows_per = (len(names) + cols - 1) // cols
    blanks = list(tiles.BLANK_COLOURS) + ["selected", "identical"]
    w = cols * cw + 20
    h = 3 * (rows_per * ch + 26) + ch + 40
    sheet = Image.new("RGBA", (w, h), (52, 74, 70, 255))
    d = ImageDraw.Draw(sheet)
    y = 8
    for v, title in (("t", "normal (t_)"), ("s", "blocked (s_)"), ("h", "highlighted (h_)")):
        d.text((10, y), title, font=font(14, True), fill=(255, 255, 255))
        y += 18
        for i, n in enumerate(names):
            sheet.alpha_composite(load(PAK, f"{v}_{n}.png"), (10 + (i % cols) * cw, y + (i // cols) * ch))
        y += rows_per * ch + 8
    d.text((10, y), "editor blanks, selection and hint markers", font=font(14, True), fill=(255, 255, 255))
    y += 18
    for i, n in enumerate(blanks):
        x = 10 + i * cw
        if n in ("selected", "identical"):
            sheet.alpha_composite(load(PAK, "t_c5.png"), (x, y))
        sheet.alpha_composite(load(PAK, f"{n}.png"), (x, y))
    sheet = sheet.crop((0, 0, w, y + ch + 4))
    sheet.save(os.path.join(OUT, "tiles_1x.png"))
    sheet.resize((sheet.width * 2, sheet.height * 2), Image.NEAREST).save(os.path.join(OUT, "tiles_2x.png"))


def screen_x(x, d):
    return 200 + 16 * x + 6 * d


def screen_y(y, d):
    return 100 + 24 * y - 6 * d


def sample_layout():
    """A small turtle-like stack: anchors (x, y, d)."""
    cells = set()
    for d, (x0, x1, y0, y1) in enumerate(((4, 30, 1, 13), (8, 26, 3, 11), (12, 22, 5, 9), (16, 18, 6, 8))):
        for x in range(x0, x1 + 1, 2):
            for y in range(y0, y1 + 1, 2):
                cells.add((x, y, d))
    cells.add((2, 6, 0))
    cells.add((32, 6, 0))
    cells.add((17, 7, 4))
    return cells


def painter_order():
    for d in range(9):
        starts = [(x, 0) for x in range(35, -1, -1)] + [(0, y) for y in range(1, 16)]
        for sx, sy in starts:
            x, y = sx, sy
            while x <= 35 and y <= 15:
                yield x, y, d
                x += 1
                y += 1


def is_free(c, cells):
    x, y, d = c
    for dx in (-1, 0, 1):
        for dy in (-1, 0, 1):
            if (x + dx, y + dy, d + 1) in cells:
                return False
    left = any((x - 2, y + dy, d) in cells for dy in (-1, 0, 1))
    right = any((x + 2, y + dy, d) in cells for dy in (-1, 0, 1))
    return not (left and right)


def board_screens():
    import random
    cells = sample_layout()
    rnd = random.Random(7)
    faces = {c: rnd.choice(tiles.TILE_NAMES) for c in sorted(cells)}
    free = [c for c in sorted(cells) if is_free(c, cells)]
    hover = free[3]
    selected = free[-2]
    hint = (free[0], free[-1])
    menu = ["pause", "savegame", "shuffleboard", "restartpuzzle", "backtomenu"]
    puzzle = ["undo", "redo", "ingameshowhintOn", "showSolution", "forward", "backward", "resetsolution"]
    for n in range(1, 5):
        img = load(PAK, f"gamescreen{n}.jpg").convert("RGBA")
        logo = load(GFX, "logosmall.png")
        img.alpha_composite(logo, (102 - logo.width // 2, 50 - logo.height // 2))
        y = 100
        for i, b in enumerate(menu):
            im = load(MENUS, f"{b}{'MO' if i == 1 and n == 1 else ''}.png")
            img.alpha_composite(im, (20, y))
            y += im.height + 10
        y = 265
        for b in puzzle:
            im = load(MENUS, f"{b}.png")
            img.alpha_composite(im, (20, y))
            y += im.height + 10
        for x, y, d in painter_order():
            c = (x, y, d)
            if c not in cells:
                continue
            name = faces[c]
            if c == hover:
                t = load(PAK, f"h_{name}.png")
            elif is_free(c, cells):
                t = load(PAK, f"t_{name}.png")
            else:
                t = load(PAK, f"s_{name}.png")
            img.alpha_composite(t, (screen_x(x, d), screen_y(y, d)))
            if c == selected:
                img.alpha_composite(load(PAK, "selected.png"), (screen_x(x, d), screen_y(y, d)))
            if c in hint:
                img.alpha_composite(load(PAK, "identical.png"), (screen_x(x, d), screen_y(y, d)))
        img.alpha_composite(load(PAK, "t_b4.png"), (450, 520))
        img.alpha_composite(load(PAK, "t_b4.png"), (500, 520))
        img.alpha_composite(load(PAK, "scoreplus.png"), (540, 500))
        shadow_text(img, (19, 485), "Score: 1240", 34)
        shadow_text(img, (19, 535), "Time: 04:17", 34)
        img.convert("RGB").save(os.path.join(OUT, f"board_{n}.png"))
    # Editor look: every layer in its colour.
    img = load(PAK, "gamescreen1.jpg").convert("RGBA")
    d = ImageDraw.Draw(img)
    for i in range(19):
        d.line((200 + 32 * i, 100, 200 + 32 * i, 484), fill=(255, 255, 255, 90))
    for i in range(9):
        d.line((200, 100 + 48 * i, 776, 100 + 48 * i), fill=(255, 255, 255, 90))
    files = ["tileBlue", "tileRed", "tileGreen", "tilePurple", "tileCyan", "tileGray", "tileOrange"]
    for x, y, dd in painter_order():
        if (x, y, dd) in cells:
            img.alpha_composite(load(PAK, f"{files[dd]}.png"), (screen_x(x, dd), screen_y(y, dd)))
    img.convert("RGB").save(os.path.join(OUT, "board_editor.png"))


def centred_menu(img, buttons, y0, gap=10, hover_index=-1):
    heights = [load(MENUS, b + ".png").height for b in buttons]
    total = sum(heights) + gap * (len(buttons) - 1)
    y = y0 if y0 is not None else (600 - total) // 2
    for i, b in enumerate(buttons):
        im = load(MENUS, b + ("MO" if i == hover_index else "") + ".png")
        img.alpha_composite(im, ((800 - im.width) // 2, y))
        y += im.height + gap
    return y


def row_menu(img, buttons, y, gap, hover_index=-1):
    ims = [load(MENUS, b + ("MO" if i == hover_index else "") + ".png") for i, b in enumerate(buttons)]
    total = sum(i.width for i in ims) + gap * (len(ims) - 1)
    x = (800 - total) // 2
    for im in ims:
        img.alpha_composite(im, (x, y))
        x += im.width + gap


def centre(img, pic, cx, cy):
    img.alpha_composite(pic, (int(cx - pic.width // 2), int(cy - pic.height // 2)))


def mock_screens():
    # Title.
    img = load(PAK, "titlescreen.jpg").convert("RGBA")
    centre(img, load(GFX, "logo.png"), 400, 100)
    names = ["play", "help", "options", "highscore", "Exit"]
    h = sum(load(MENUS, n + ".png").height for n in names) + 40
    y = (600 - h) // 2 + 50
    for i, n in enumerate(names):
        im = load(MENUS, ("playMO" if i == 0 else n) + ".png")
        img.alpha_composite(im, ((800 - im.width) // 2, y))
        y += im.height + 10
    shadow_text(img, (790, 576), "Version 1.43", 18, anchor="ra")
    img.alpha_composite(load(GFX, "pointer.png"), (430, 250))
    img.convert("RGB").save(os.path.join(OUT, "screen_title.png"))
    # Options.
    img = load(PAK, "optionsscreen.jpg").convert("RGBA")
    centre(img, load(GFX, "optionsheader.png"), 400, 50)
    centre(img, load(GFX, "music.png"), 242, 131)
    centre(img, load(GFX, "sound.png"), 242, 187)
    for y, v in ((118, 70), (174, 40)):
        sl = load(GFX, "slider.png")
        mk = load(GFX, "marker.png")
        img.alpha_composite(sl, (346, y))
        img.alpha_composite(mk, (int(346 + 22 + (sl.width - 44) * v / 100 - mk.width / 2), y))
    tog = ["fullscreen", "showtimerOn", "showgrid", "showhintOn", "darkenlockedtilesOn"]
    y = 220
    for i, t in enumerate(tog):
        im = load(MENUS, t + ("MO" if i == 1 else "") + ".png")
        img.alpha_composite(im, ((800 - im.width) // 2, y))
        y += im.height + 10
    ok = load(MENUS, "oksmall.png")
    img.alpha_composite(ok, ((800 - ok.width) // 2, (600 - ok.height) // 2 + 230))
    img.convert("RGB").save(os.path.join(OUT, "screen_options.png"))
    # Help.
    img = load(PAK, "optionsscreen.jpg").convert("RGBA")
    centre(img, load(GFX, "blackback.png"), 400, 300)
    centre(img, load(GFX, "helpimage.png"), 165, 300)
    lines1 = ["Remove all tiles from the board by", "matching pairs of free tiles.",
              "A tile is free when nothing lies on it", "and its left or right side is open."]
    lines2 = ["Flowers match any flower and seasons", "match any season. Use hints, undo and",
              "the shuffle when you are stuck."]
    for lines, last in ((lines1, 240), (lines2, 410)):
        for i, t in enumerate(lines):
            shadow_text(img, (285, last - 25 * (len(lines) - 1 - i) - 20), t, 22)
    centre(img, load(GFX, "helpheader.png"), 400, 50)
    ok = load(MENUS, "oksmall.png")
    img.alpha_composite(ok, ((800 - ok.width) // 2, (600 - ok.height) // 2 + 260))
    img.convert("RGB").save(os.path.join(OUT, "screen_help.png"))
    # High scores.
    img = load(PAK, "optionsscreen.jpg").convert("RGBA")
    centre(img, load(GFX, "blackback.png"), 400, 284)
    centre(img, load(GFX, "highscoresheader.png"), 400, 50)
    shadow_text(img, (150, 135 - 26), "Name", 34, fill=(255, 255, 0))
    shadow_text(img, (650, 135 - 26), "Score", 34, fill=(255, 255, 0), anchor="ra")
    for k in range(10):
        shadow_text(img, (150, 165 + 25 * k - 26), f"Player {k + 1}", 30)
        shadow_text(img, (650, 165 + 25 * k - 26), str(5000 - 400 * k), 30, anchor="ra")
    ims = [load(MENUS, "oksmall.png"), load(MENUS, "clear.png")]
    x = (800 - (ims[0].width + ims[1].width + 15)) // 2
    for im in ims:
        img.alpha_composite(im, (x, (600 - im.height) // 2 + 260))
        x += im.width + 15
    img.convert("RGB").save(os.path.join(OUT, "screen_highscores.png"))
    # Board selection.
    img = load(PAK, "playscreen.jpg").convert("RGBA")
    centre(img, load(GFX, "playoptionsheader.png"), 400, 40)
    ims = [load(MENUS, "boardtype1On.png"), load(MENUS, "boardtype2MO.png")]
    x = (800 - (ims[0].width + ims[1].width + 50)) // 2
    for im in ims:
        img.alpha_composite(im, (x, 85))
        x += im.width + 50
    thumb = load(PAK, "t_a1.png").resize((10, 14))
    for i in range(8):
        ax, ay = 27 + 200 * (i % 4), 167 if i < 4 else 310
        img.alpha_composite(load(PAK, "boardback.png"), (ax - 21, ay - 14))
        if i == 1:
            img.alpha_composite(load(PAK, "boardhighlight.png"), (ax - 21, ay - 14))
        for tx in range(0, 144, 8):
            for ty in range(6, 96, 12):
                if 20 < tx < 124 and 10 < ty < 90:
                    img.alpha_composite(thumb, (ax + tx, ay + 6 + ty))
        shadow_text(img, (ax + 67, ay - 12), str(i + 1), 16)
        if i in (0, 3, 5):
            img.alpha_composite(load(PAK, "check.png"), (ax - 16, ay - 16))
    ims = [load(MENUS, "arrowLeft.png"), load(MENUS, "arrowRight.png")]
    x = (800 - (ims[0].width + ims[1].width + 190)) // 2
    for im in ims:
        img.alpha_composite(im, (x, 450))
        x += im.width + 190
    shadow_text(img, (400, 455), "Tiles: 144", 25, anchor="ma")
    row_menu(img, ["playsmall", "customsmall", "loadgamesmall", "backsmall"], 520, 15, hover_index=0)
    img.convert("RGB").save(os.path.join(OUT, "screen_boards.png"))
    # Dialogs over the game screen.
    img = Image.open(os.path.join(OUT, "board_1.png")).convert("RGBA")
    veil = Image.new("RGBA", (800, 600), (0, 0, 0, 110))
    img.alpha_composite(veil)
    p = load(GFX, "input.png")
    px, py = (800 - p.width) // 2, 40
    img.alpha_composite(p, (px, py))
    shadow_text(img, (400, py + 20), "Enter a name for your saved game", 20, anchor="ma")
    dr = ImageDraw.Draw(img)
    dr.rectangle((px + 40, py + 50, px + p.width - 40, py + 80), fill=(0, 0, 0, 255))
    shadow_text(img, (px + 50, py + 53), "My game_", 20)
    ims = [load(MENUS, "OK.png"), load(MENUS, "CancelMO.png")]
    x = px + (p.width - (ims[0].width + ims[1].width + 50)) // 2
    for im in ims:
        img.alpha_composite(im, (x, py + p.height - im.height - 20))
        x += im.width + 50
    e = load(GFX, "endlevelback.png")
    centre(img, e, 400, 390)
    y = 390 - 43
    for i, b in enumerate(["nextpuzzle", "restartpuzzle", "backtomenu"]):
        im = load(MENUS, b + ("MO" if i == 0 else "") + ".png")
        img.alpha_composite(im, ((800 - im.width) // 2, y))
        y += im.height + 10
    img.convert("RGB").save(os.path.join(OUT, "screen_dialogs.png"))
    # The saved-file manager, the pause picture and the dealing picture.
    img = load(PAK, "playscreen.jpg").convert("RGBA")
    img.alpha_composite(Image.new("RGBA", (800, 600), (0, 0, 0, 128)))
    m = load(GFX, "manager.png")
    mx, my = (800 - m.width) // 2, (600 - m.height) // 2
    img.alpha_composite(m, (mx, my))
    shadow_text(img, (400, my + 20), "Choose Savegame", 20, anchor="ma")
    bx, by, bw, bh = mx + 20, my + 70, m.width - 40, 8 * 30
    box = Image.new("RGBA", (bw, bh), (100, 100, 100, 128))
    img.alpha_composite(box, (bx, by))
    for i in range(6):
        shadow_text(img, (bx + bw // 2, by + 5 + 30 * i), f"saved game {i + 1}", 20, anchor="ma")
    img.alpha_composite(Image.new("RGBA", (bw, 30), (255, 255, 255, 50)), (bx, by + 60))
    up, down = load(MENUS, "Up.png"), load(MENUS, "Down.png")
    img.alpha_composite(up, (bx + bw - up.width, by - up.height))
    img.alpha_composite(down, (bx + bw - down.width, by + bh))
    ims = [load(MENUS, "Cancel.png"), load(MENUS, "Delete.png"), load(MENUS, "LoadMO.png")]
    x = mx + (m.width - (sum(i.width for i in ims) + 20)) // 2
    for im in ims:
        img.alpha_composite(im, (x, my + m.height - im.height - 20))
        x += im.width + 10
    img.convert("RGB").save(os.path.join(OUT, "screen_manager.png"))
    img = Image.open(os.path.join(OUT, "board_2.png")).convert("RGBA")
    img.alpha_composite(Image.new("RGBA", (800, 600), (0, 0, 0, 128)))
    centre(img, load(GFX, "paused.png"), 400, 160)
    centre(img, load(GFX, "generating.png"), 400, 400)
    img.convert("RGB").save(os.path.join(OUT, "screen_paused_generating.png"))


def montage(folder, out, bg=(60, 60, 70)):
    files = sorted(f for f in os.listdir(folder) if f.endswith((".png", ".jpg")))
    pics = []
    for f in files:
        im = load(folder, f)
        if im.width >= 800:
            im = im.resize((im.width // 4, im.height // 4), Image.LANCZOS)
        pics.append((f, im))
    width = 1280
    x = y = 10
    row_h = 0
    pos = []
    for f, im in pics:
        w = max(im.width, 80)
        if x + w > width - 10:
            x = 10
            y += row_h + 26
            row_h = 0
        pos.append((f, im, x, y))
        x += w + 14
        row_h = max(row_h, im.height)
    sheet = Image.new("RGBA", (width, y + row_h + 36), bg + (255,))
    d = ImageDraw.Draw(sheet)
    for f, im, x, y in pos:
        sheet.alpha_composite(im, (x, y))
        d.text((x, y + im.height + 3), f, font=font(12), fill=(230, 230, 230))
    sheet.convert("RGB").save(out)


def main():
    os.makedirs(OUT, exist_ok=True)
    tile_sheet()
    board_screens()
    mock_screens()
    montage(MENUS, os.path.join(OUT, "menus.png"))
    montage(GFX, os.path.join(OUT, "graphics.png"))
    montage_pak = os.path.join(OUT, "pak_other.png")
    tmp = [f for f in os.listdir(PAK) if f[:2] not in ("t_", "s_", "h_") and f.endswith((".png", ".jpg"))]
    sheet_dir = os.path.join(OUT, "_pak_misc")
    os.makedirs(sheet_dir, exist_ok=True)
    for f in tmp:
        Image.open(os.path.join(PAK, f)).save(os.path.join(sheet_dir, f))
    montage(sheet_dir, montage_pak)
    print("contact sheets and mock screens written to", OUT)


if __name__ == "__main__":
    main()
