#!/usr/bin/python3
"""Makes the game's Japanese and Chinese faces: Noto Sans CJK JP and SC
(SIL Open Font License, Debian's fonts-noto-cjk) cut down to the characters
the translations use that the main face (art/pak/calibri.ttf) lacks:

    art/pak/cjk_jp.otf   the characters of po/ja.po, the language's own name,
                         and every kana, so a player can type his name in them
    art/pak/cjk_sc.otf   the characters of po/zh_CN.po and the language's own name

Japanese and Chinese write many of the same characters in different shapes,
so each language gets the face made for it. Run it after changing those
translations (tools/make_data.sh does); the results are committed, with the
licence in LICENSES/NotoSansCJK-OFL.txt. Needs Debian's fonts-noto-cjk and
python3-fonttools.
"""
import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
COLLECTION = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
# Faces of the collection: 0 is Japanese, 2 Simplified Chinese.
FACES = {"jp": (0, "ja", "日本語"), "sc": (2, "zh_CN", "简体中文")}
# Hiragana, katakana and the prolonged-sound mark.
KANA = {chr(c) for c in list(range(0x3041, 0x3097)) + list(range(0x30A1, 0x30FB)) + [0x30FC]}


def translated_characters(po_path):
    """Every character of the file's translations (msgstr lines)."""
    text = open(po_path, encoding="utf-8").read()
    chars = set()
    in_msgstr = False
    for line in text.splitlines():
        if line.startswith("msgstr"):
            in_msgstr = True
        elif not line.startswith('"'):
            in_msgstr = False
        if in_msgstr:
            chars.update(re.sub(r'^msgstr ', "", line))
    return chars


def main():
    if not os.path.exists(COLLECTION):
        sys.exit("make_cjk_fonts: please install fonts-noto-cjk")
    main_face = TTFont(os.path.join(ROOT, "art", "pak", "calibri.ttf"))
    covered = set(main_face.getBestCmap())
    for name, (index, language, own_name) in FACES.items():
        chars = translated_characters(os.path.join(ROOT, "po", language + ".po")) | set(own_name)
        if language == "ja":
            chars |= KANA
        wanted = sorted(c for c in chars if ord(c) > 0x7F and ord(c) not in covered)
        options = subset.Options()
        options.font_number = index
        options.layout_features = []
        options.hinting = False
        options.desubroutinize = True
        options.name_IDs = ["*"]
        options.notdef_outline = True
        font = subset.load_font(COLLECTION, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=[ord(c) for c in wanted])
        subsetter.subset(font)
        out = os.path.join(ROOT, "art", "pak", f"cjk_{name}.otf")
        subset.save_font(font, out, options)
        print(f"art/pak/cjk_{name}.otf: {len(wanted)} characters, {os.path.getsize(out)} bytes")


if __name__ == "__main__":
    main()
