#!/usr/bin/python3
"""Writes each policy page once more per Chinese language, with that language's section
first: assets/Pages/<name>.html (English first, the one edited by hand) gives
<name>.zh-Hans.html and <name>.zh-Hant.html. The game opens the one of the player's
language; every copy holds all three languages."""
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parents[3]
PAGES = ROOT / "assets" / "Pages"
LANGUAGES = ("zh-Hans", "zh-Hant")
SECTION = re.compile(r'<section lang="([^"]+)">\n.*?</section>\n', re.S)


def variant(source, first):
    sections = {m.group(1): m.group(0) for m in SECTION.finditer(source)}
    if first not in sections or "en" not in sections:
        raise SystemExit(f"make_pages: no section {first!r} or 'en'")
    start = source.index(sections["en"])
    end = start + sum(len(s) for s in sections.values())
    order = [first] + [lang for lang in sections if lang != first]
    page = source[:start] + "".join(sections[lang] for lang in order) + source[end:]
    title = re.search(rf'<section lang="{first}">\n<h1>(.*?)</h1>', page).group(1)
    page = page.replace('<html lang="en">', f'<html lang="{first}">', 1)
    return re.sub(r"<title>.*?</title>", f"<title>inkbrawl: {title}</title>", page, count=1)


def main():
    for source in sorted(PAGES.glob("*.html")):
        if source.stem.count(".") or source.name.endswith(tuple(f".{l}.html" for l in LANGUAGES)):
            continue
        text = source.read_text(encoding="utf-8")
        for lang in LANGUAGES:
            (PAGES / f"{source.stem}.{lang}.html").write_text(variant(text, lang), encoding="utf-8")
    print("pages: language-first copies written")


if __name__ == "__main__":
    main()
