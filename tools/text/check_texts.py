#!/usr/bin/python3
"""Checks that every line of data/text/gametext.txt fits where the game draws it.

The widths are measured with the game's own font (art/pak/calibri.ttf) at the
size each text is drawn in. Run it after editing the texts:
    tools/text/check_texts.py
Needs Debian's python3-pil. Exits 1 when a line is too wide.
"""
import os
import sys

from PIL import ImageFont

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# key -> (font size, widest line in pixels). Dialog captions use the 20-pixel
# font inside the "input" panel (at least 400 pixels wide, 20-pixel margins);
# screen texts have the room between their x and the right edge.
DIALOG = (20, 360)
LONG_DIALOG = (20, 480)
# The help texts start at x 285 on the dark panel, which ends at x 760.
HELP = (25, 465)
LIMITS = {
    "Choose Board": (20, 360), "Choose Savegame": (20, 360), "Delete File": DIALOG,
    "Clear Highscore": DIALOG, "Editor Error Equal": DIALOG, "Editor Error No More": DIALOG,
    "Editor Error Only One": DIALOG, "Enter Boardname": DIALOG, "Enter Save Name": DIALOG,
    "Highscore Place": (20, 440), "Exit Editing": DIALOG, "Exit Playing": DIALOG,
    "Reset Show Solution": DIALOG, "Reshuffle Puzzle": DIALOG, "Restart Puzzle": DIALOG,
    "Not Solvable": DIALOG,
    "Editor Message": (25, 780), "Tiles Placed": (25, 150), "Finished Puzzle Message": (25, 640),
    "Game Message": (25, 520), "No Matches Left": (25, 540), "Score Field": (34, 100),
    "Time Field": (34, 100), "Help Message 1": HELP, "Help Message 2": HELP,
    "Name": (34, 200), "Score": (34, 200), "No Boards": (25, 780), "Tiles Field": (25, 300),
    "Version": (18, 300),
}
# Help pages: lines are 25 pixels apart and must stay between the header and
# the OK button.
MAX_LINES = {"Help Message 1": 5, "Help Message 2": 7, "Editor Message": 2, "No Boards": 2}


def read_table(path):
    data = open(path, "rb").read()
    if data.startswith(b"\xef\xbb\xbf"):
        text = data[3:].decode("utf-8")
    else:
        text = data.decode("latin-1")
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    lines = [l[:-1] if l.endswith("\r") else l for l in lines]
    table, i = {}, 0
    while i < len(lines):
        if lines[i].upper() != "[TEXT]":
            raise SystemExit(f"line {i + 1}: expected [TEXT], found {lines[i]!r}")
        key = lines[i + 1].upper()
        i += 2
        value = []
        while i < len(lines) and not lines[i].startswith("["):
            value.append(lines[i])
            i += 1
        table[key] = value
    return table


def main():
    table = read_table(os.path.join(ROOT, "data", "text", "gametext.txt"))
    font_path = os.path.join(ROOT, "art", "pak", "calibri.ttf")
    fonts = {}
    bad = 0
    for key, (size, limit) in LIMITS.items():
        lines = table.get(key.upper())
        if lines is None:
            print(f"missing key: {key}")
            bad += 1
            continue
        font = fonts.setdefault(size, ImageFont.truetype(font_path, size))
        for line in lines:
            width = font.getlength(line)
            if width > limit:
                print(f"{key}: {width:.0f} px > {limit} px: {line!r}")
                bad += 1
        if len(lines) > MAX_LINES.get(key, 99):
            print(f"{key}: {len(lines)} lines > {MAX_LINES[key]}")
            bad += 1
    print("texts fit" if not bad else f"{bad} problem(s)")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
