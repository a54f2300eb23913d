#!/usr/bin/python3
"""Draws assets/UI/app_icon.png, the desktop window's icon: the first level's creature, the
Pig (assets/Creature/Icon/Pig.png), on a round orange plate in the style of the UI buttons.
128 px, drawn at four times the size and scaled down for smooth edges. Run it after
make_ui.py, which clears assets/UI before it draws."""
import pathlib
import sys

from PIL import Image, ImageDraw

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent.parent
sys.path.insert(0, str(HERE))

from svg import INK, PALETTE  # noqa: E402

SIZE = 128
SCALE = 4
CREATURE = ROOT / "assets" / "Creature" / "Icon" / "Pig.png"
OUT = ROOT / "assets" / "UI" / "app_icon.png"


def colour(hex_text):
    return tuple(int(hex_text[i:i + 2], 16) for i in (1, 3, 5)) + (255,)


def plate(size):
    light, mid, dark = (colour(c) for c in PALETTE["orange"])
    im = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    edge = size // 32
    outline = size // 24
    d.ellipse([edge, edge, size - edge, size - edge], fill=colour(INK))
    inner = edge + outline
    d.ellipse([inner, inner + size // 40, size - inner, size - inner], fill=dark)
    d.ellipse([inner, inner, size - inner, size - inner - size // 20], fill=mid)
    # A soft highlight on the upper half, blended over the plate.
    shine = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    glow = inner + size // 10
    ImageDraw.Draw(shine).ellipse([glow, glow, size - glow, size // 2], fill=light[:3] + (110,))
    im.alpha_composite(shine)
    return im


def main():
    big = SIZE * SCALE
    icon = plate(big)
    creature = Image.open(CREATURE).convert("RGBA")
    fit = int(big * 0.68)
    creature = creature.resize((fit, fit), Image.LANCZOS)
    at = (big - fit) // 2
    icon.alpha_composite(creature, (at, at))
    icon = icon.resize((SIZE, SIZE), Image.LANCZOS)
    OUT.parent.mkdir(parents=True, exist_ok=True)
    icon.save(OUT, optimize=True)
    print(f"ui: app_icon {SIZE} x {SIZE}")


if __name__ == "__main__":
    main()
