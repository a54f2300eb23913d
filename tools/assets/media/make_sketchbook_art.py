#!/usr/bin/python3
"""Draws the sketchbook's pictures in the style of the other UI art:
  assets/UI/btn_sketchbook.png  the draw screen's round button (an open book with a scribble)
  assets/UI/star_full.png       a star earned (gold, outlined, glossy)
  assets/UI/star_empty.png      a star not earned (a pale hollow of the same shape)
Run it after make_ui.py, which clears assets/UI before it draws."""
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import make_ui  # noqa: E402
from svg import INK, STROKE, Svg, polygon, star_points  # noqa: E402
from ui_widgets import _round  # noqa: E402


def btn_sketchbook():
    def icon(s, cx, cy, z):
        w, h = z * 0.24, z * 0.34  # one page
        top = cy - h / 2
        for side in (-1, 1):
            # A page leaning out from the spine, its outer edge a little higher.
            outer = cx + side * w
            page = [(cx, top + z * 0.03), (outer, top), (outer, top + h), (cx, top + h + z * 0.03)]
            s.add(f'<g transform="translate(0 5)" fill="#000000" fill-opacity="0.18">'
                  f'<polygon points="{polygon(page)}"/></g>')
            s.add(f'<polygon points="{polygon(page)}" fill="#ffffff" stroke="{INK}" '
                  f'stroke-width="{STROKE}" stroke-linejoin="round"/>')
        # A drawn loop on the right page, as a finger would trace it.
        x0, y0 = cx + w * 0.2, cy + h * 0.12
        d = (f"M{x0:.1f},{y0:.1f} C{cx + w * 0.25:.1f},{cy - h * 0.35:.1f} "
             f"{cx + w * 0.95:.1f},{cy - h * 0.35:.1f} {cx + w * 0.8:.1f},{cy + h * 0.05:.1f} "
             f"S{cx + w * 0.35:.1f},{cy + h * 0.3:.1f} {x0:.1f},{y0:.1f}")
        s.add(f'<path d="{d}" fill="none" stroke="#2f8ff0" stroke-width="{z * 0.035:.1f}" '
              f'stroke-linecap="round"/>')
        # Lines of ink on the left page.
        for k in range(3):
            y = cy - h * 0.2 + k * h * 0.2
            s.add(f'<line x1="{cx - w * 0.75:.1f}" y1="{y:.1f}" x2="{cx - w * 0.25:.1f}" '
                  f'y2="{y:.1f}" stroke="{INK}" stroke-width="{z * 0.025:.1f}" '
                  f'stroke-linecap="round"/>')
    return _round("orange", icon)


def _star(fill_top, fill_bottom, outline, gloss, size=96):
    s = Svg(size, size)
    c = size / 2
    pts = polygon(star_points(c, c + 2, c - 5, (c - 5) * 0.46))
    fill = s.gradient([(0, fill_top), (1, fill_bottom)])
    s.add(f'<polygon points="{pts}" fill="{fill}" stroke="{outline}" stroke-width="{STROKE}" '
          f'stroke-linejoin="round"/>')
    if gloss:
        shine = s.gradient([(0, "#ffffff", 0.7), (1, "#ffffff", 0.0)])
        s.add(f'<ellipse cx="{c - 4}" cy="{c - 10}" rx="{c * 0.32}" ry="{c * 0.2}" '
              f'fill="{shine}"/>')
    return s


def star_full():
    return _star("#fff27a", "#ffb31f", INK, True)


def star_empty():
    return _star("#ebe6f2", "#d7d0e2", "#a79fbb", False)


PICTURES = {"btn_sketchbook": btn_sketchbook, "star_full": star_full, "star_empty": star_empty}


def main():
    make_ui.SVG_DIR.mkdir(parents=True, exist_ok=True)
    make_ui.OUT.mkdir(parents=True, exist_ok=True)
    for name, draw in PICTURES.items():
        w, h = make_ui.rasterize(name, draw())
        print(f"ui: {name} {w} x {h}")


if __name__ == "__main__":
    main()
