#!/usr/bin/python3
"""Subsets Noto Sans CJK Bold into one simplified and one traditional font.

The character list comes from the localization table, so every string the
game can show has its glyphs, and from the policy pages, which use these
fonts too (a browser without Chinese fonts would show boxes). Both fonts carry every term's characters (the
language dialog shows all three language names whatever the current
language is); each takes its glyph forms from its own face.
"""
import json
import os
import pathlib
import re
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[3]
TERMS = ROOT / "assets" / "Localization" / "terms.json"
PAGES = ROOT / "assets" / "Pages"
OUT = ROOT / "assets" / "Fonts"
SOURCE = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
FACES = {"InkbrawlSC-Bold.otf": 2, "InkbrawlTC-Bold.otf": 3}
LATIN = "U+0020-007E,U+00A0-00FF"
# Fixed font timestamps keep rebuilt files byte-identical.
FIXED_EPOCH = "1767225600"


def term_characters():
    table = json.loads(TERMS.read_text(encoding="utf-8"))
    chars = set()
    for term in table["terms"].values():
        for text in term.values():
            chars.update(text)
    for page in sorted(PAGES.glob("*.html")):
        chars.update(re.sub(r"<[^>]*>", "", page.read_text(encoding="utf-8")))
    # Common punctuation used by code-built labels ("+200", "x5", ellipses).
    chars.update("…×·“”‘’—")
    return "".join(sorted(c for c in chars if ord(c) > 0x20))


def rename(path, family):
    """A modified font gets its own name, as the font licence asks."""
    from fontTools.ttLib import TTFont
    font = TTFont(path, recalcTimestamp=False)
    postscript = family.replace(" ", "") + "-Bold"
    names = {1: family, 4: family + " Bold", 6: postscript, 16: family, 17: "Bold",
             3: postscript + ";subset of Noto Sans CJK"}
    table = font["name"]
    for record in list(table.names):
        if record.nameID in names:
            table.setName(names[record.nameID], record.nameID, record.platformID,
                          record.platEncID, record.langID)
    if "CFF " in font:
        cff = font["CFF "].cff
        cff.fontNames = [postscript]
        cff[postscript].FullName = family + " Bold"
        cff[postscript].FamilyName = family
    font.save(path)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    chars = term_characters()
    with tempfile.TemporaryDirectory() as tmp:
        chars_file = pathlib.Path(tmp) / "chars.txt"
        chars_file.write_text(chars, encoding="utf-8")
        for name, face in FACES.items():
            subprocess.run(
                [sys.executable, "-m", "fontTools.subset", SOURCE, f"--font-number={face}",
                 f"--text-file={chars_file}", f"--unicodes={LATIN}", "--layout-features=*",
                 "--name-IDs=*", "--name-legacy", "--no-hinting", "--desubroutinize",
                 f"--output-file={OUT / name}"],
                check=True, env={**os.environ, "SOURCE_DATE_EPOCH": FIXED_EPOCH})
            rename(OUT / name, name.split("-")[0].replace("Inkbrawl", "Inkbrawl "))
    print(f"fonts: {len(chars)} characters from terms and pages")


if __name__ == "__main__":
    main()
