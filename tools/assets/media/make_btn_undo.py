#!/usr/bin/python3
"""Draws assets/UI/btn_undo.png, the draw screen's undo button, in the style of btn_redraw:
the same round button with one arrow turning back (anticlockwise) instead of the two
refresh arrows. Run it after make_ui.py, which clears assets/UI before it draws."""
import math
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import make_ui  # noqa: E402
from svg import INK, STROKE, polygon  # noqa: E402
from ui_widgets import _round  # noqa: E402

NAME = "btn_undo"


def btn_undo():
    def icon(s, cx, cy, z):
        r = z * 0.21
        w = z * 0.075
        # From the lower right over the top to the left, where the head points back down.
        a0, a1 = math.radians(50), math.radians(-195)
        x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
        x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
        d = f"M{x0:.1f},{y0:.1f} A{r},{r} 0 1 0 {x1:.1f},{y1:.1f}"
        for width, colour in ((w + STROKE * 2, INK), (w, "#ffffff")):
            s.add(f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" '
                  f'stroke-linecap="round"/>')
        tang = a1 - math.pi / 2
        tip = (x1 + math.cos(tang) * z * 0.12, y1 + math.sin(tang) * z * 0.12)
        side = (math.cos(a1) * z * 0.1, math.sin(a1) * z * 0.1)
        head = [(x1 + side[0], y1 + side[1]), tip, (x1 - side[0], y1 - side[1])]
        s.add(f'<polygon points="{polygon(head)}" fill="#ffffff" stroke="{INK}" '
              f'stroke-width="{STROKE}" stroke-linejoin="round"/>')
    return _round("blue", icon)


def main():
    make_ui.SVG_DIR.mkdir(parents=True, exist_ok=True)
    make_ui.OUT.mkdir(parents=True, exist_ok=True)
    w, h = make_ui.rasterize(NAME, btn_undo())
    print(f"ui: {NAME} {w} x {h}")


if __name__ == "__main__":
    main()
