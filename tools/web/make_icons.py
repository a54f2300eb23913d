#!/usr/bin/python3
"""Draws the page's home-screen icons into web/icons from the desktop window's icon design
(tools/assets/media/make_app_icon.py): the Pig on the round orange plate at 192 and 512 px, and
a maskable 512 px one where the phone cuts its own shape, so the Pig sits on a full square of
the plate's colour inside the middle 80 %. Run it when the window icon's design changes."""
import pathlib
import shutil
import subprocess
import sys

from PIL import Image

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
sys.path.insert(0, str(ROOT / "tools" / "assets" / "media"))

import make_app_icon as app_icon  # noqa: E402

OUT = ROOT / "web" / "icons"
SCALE = 4


def creature(size):
    pig = Image.open(app_icon.CREATURE).convert("RGBA")
    return pig.resize((size, size), Image.LANCZOS)


def round_icon(size):
    big = size * SCALE
    icon = app_icon.plate(big)
    fit = int(big * 0.68)
    icon.alpha_composite(creature(fit), ((big - fit) // 2, (big - fit) // 2))
    return icon.resize((size, size), Image.LANCZOS)


def maskable_icon(size):
    big = size * SCALE
    _, mid, _ = (app_icon.colour(c) for c in app_icon.PALETTE["orange"])
    icon = Image.new("RGBA", (big, big), mid)
    fit = int(big * 0.56)  # well inside the circle a phone may cut
    icon.alpha_composite(creature(fit), ((big - fit) // 2, (big - fit) // 2))
    return icon.resize((size, size), Image.LANCZOS)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for size in (192, 512):
        round_icon(size).save(OUT / f"icon-{size}.png", optimize=True)
    maskable_icon(512).save(OUT / "icon-maskable-512.png", optimize=True)
    # Fewer colours, as the page's other pictures (tools/web/stage_assets.mjs).
    if shutil.which("pngquant"):
        for icon in sorted(OUT.glob("*.png")):
            subprocess.run(["pngquant", "--quality=70-90", "--speed", "1", "--strip",
                            "--skip-if-larger", "--force", "--ext", ".png", str(icon)])
    print(f"web: icons in {OUT.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
