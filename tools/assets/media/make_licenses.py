#!/usr/bin/python3
"""Writes the notices of the third-party inputs of the media outputs into assets/LICENSES,
taken from the Debian packages' copyright files."""
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parents[3]
OUT = ROOT / "assets" / "LICENSES"


def section(path, first, last):
    lines = pathlib.Path(path).read_text(encoding="utf-8").splitlines()
    start = next(i for i, line in enumerate(lines) if re.match(first, line.strip()))
    end = next(i for i in range(start, len(lines)) if re.match(last, lines[i].strip()))
    body = [line[1:] if line.startswith(" ") else line for line in lines[start:end + 1]]
    return "\n".join("" if line == "." else line for line in body) + "\n"


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    noto = section("/usr/share/doc/fonts-noto-cjk/copyright",
                   r"^-+$", r"^OTHER DEALINGS IN THE FONT SOFTWARE\.$")
    (OUT / "NotoSansCJK-OFL.txt").write_text(
        "Fonts: assets/Fonts/InkbrawlSC-Bold.otf, assets/Fonts/InkbrawlTC-Bold.otf\n"
        "Subsets of Noto Sans CJK SC Bold and Noto Sans CJK TC Bold (Debian package "
        "fonts-noto-cjk),\nrenamed \"Inkbrawl SC\" and \"Inkbrawl TC\" as modified versions.\n\n"
        "Copyright © 2014-2021 Adobe (http://www.adobe.com/).\n"
        "Copyright 2010-2012 Google Corporation.\n\n"
        "This Font Software is licensed under the SIL Open Font License, Version 1.1.\n"
        "This license is copied below, and is also available with a FAQ at:\n"
        "https://openfontlicense.org\n\n" + noto, encoding="utf-8")
    fluid = section("/usr/share/doc/fluid-soundfont-gm/copyright",
                    r"^Upstream Author:", r"^OTHER DEALINGS IN THE SOFTWARE\.$")
    (OUT / "FluidR3_GM-MIT.txt").write_text(
        "Audio: assets/Audio/绘画背景bgm.ogg, 擂台对战背景bgm.ogg, 胜利.ogg, 失败.ogg\n"
        "These clips were rendered with fluidsynth from our own MIDI scores "
        "(tools/assets/media/music.py)\nusing the Fluid (R3) General MIDI SoundFont, Debian "
        "package fluid-soundfont-gm, file FluidR3_GM.sf2.\nThe other clips under assets/Audio "
        "are synthesized by our own scripts and use no third-party samples.\n\n" + fluid,
        encoding="utf-8")
    print("licenses: NotoSansCJK-OFL.txt, FluidR3_GM-MIT.txt")


if __name__ == "__main__":
    main()
