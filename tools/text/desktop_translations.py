#!/usr/bin/python3
"""Writes the translations of the desktop entry and the AppStream file from
the translators' po/*.po files: GenericName, Comment and Keywords per
language in packaging/com.peloringames.orielwyn.desktop, the summary and the
keywords per language in the AppStream file (its template). Their English words are the
text table's "Desktop Generic Name", "Desktop Comment" and "Desktop
Keywords". Run it after changing a translation; the results are committed.
The name, Orielwyn, is the same in every language.
"""
import glob
import json
import os
import re
from xml.sax.saxutils import escape

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
DESKTOP = os.path.join(ROOT, "packaging", "com.peloringames.orielwyn.desktop")
METAINFO = os.path.join(ROOT, "packaging", "com.peloringames.orielwyn.metainfo.xml.in")
STRING = r'"(?:[^"\\]|\\.)*"'


def translations(po_path):
    """Key -> translation of every translated message of a .po file."""
    table = {}
    for block in open(po_path, encoding="utf-8").read().split("\n\n"):
        m = re.search(rf"msgctxt ((?:{STRING}\n?)+)msgid ((?:{STRING}\n?)+)msgstr ((?:{STRING}\n?)+)", block + "\n")
        if not m:
            continue
        joined = [''.join(json.loads(s) for s in re.findall(STRING, g)) for g in m.groups()]
        if joined[2]:
            table[joined[0]] = joined[2]
    return table


def main():
    languages = {}
    for po in sorted(glob.glob(os.path.join(ROOT, "po", "*.po"))):
        languages[os.path.basename(po)[:-3]] = translations(po)

    lines = [l for l in open(DESKTOP, encoding="utf-8").read().splitlines() if not re.match(r"^\w+\[", l)]
    out = []
    for line in lines:
        out.append(line)
        for field, key in (("GenericName", "Desktop Generic Name"), ("Comment", "Desktop Comment"),
                           ("Keywords", "Desktop Keywords")):
            if line.startswith(field + "="):
                out += [f"{field}[{code}]={table[key]}" for code, table in languages.items() if key in table]
    open(DESKTOP, "w", encoding="utf-8").write("\n".join(out) + "\n")

    xml = open(METAINFO, encoding="utf-8").read()
    xml = re.sub(r'\n *<(summary|keyword) xml:lang="[^"]*">[^<]*</\1>', "", xml)
    summaries = "".join(f'\n  <summary xml:lang="{code}">{escape(t["Desktop Comment"])}</summary>'
                        for code, t in languages.items() if "Desktop Comment" in t)
    xml = re.sub(r"(  <summary>[^<]*</summary>)", lambda m: m.group(1) + summaries, xml, count=1)
    keywords = "".join(f'\n    <keyword xml:lang="{code}">{escape(word)}</keyword>'
                       for code, t in languages.items() if "Desktop Keywords" in t
                       for word in t["Desktop Keywords"].split(";") if word)
    xml = re.sub(r"(\n  </keywords>)", lambda m: keywords + m.group(1), xml, count=1)
    open(METAINFO, "w", encoding="utf-8").write(xml)
    print(f"{len(languages)} languages written into the desktop entry and the AppStream file")


if __name__ == "__main__":
    main()
