"""Shared pieces of the UI art: palette, outlines, glossy shapes and icon paths.

Everything is drawn in one style: bright fills with a vertical gradient, a dark
plum outline, a darker lip under buttons and a soft white gloss on top.
"""
import math

INK = "#3a2a4d"          # outline colour of everything
STROKE = 6
PALETTE = {
    "green": ("#7be36f", "#34b24a", "#1f7a35"),
    "blue": ("#6cc8ff", "#2f8ff0", "#1d5db0"),
    "orange": ("#ffc94a", "#ff8f1f", "#c25a0c"),
    "red": ("#ff7a6b", "#e23c3c", "#9e1f2a"),
    "yellow": ("#fff27a", "#ffcc2e", "#c98e08"),
    "purple": ("#c49bff", "#8a5cf0", "#5a34aa"),
    "gray": ("#e4e0ee", "#aaa3c0", "#6f6888"),
    "cream": ("#fffaf0", "#fde9c4", "#d9b983"),
}


class Svg:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self._ids = 0

    def uid(self, prefix):
        self._ids += 1
        return f"{prefix}{self._ids}"

    def gradient(self, stops, vertical=True, x1=0, y1=0, x2=0, y2=1):
        gid = self.uid("g")
        if not vertical:
            x2, y2 = 1, 0
        parts = "".join(f'<stop offset="{o}" stop-color="{c}"'
                        + (f' stop-opacity="{a}"' if a is not None else "") + "/>"
                        for o, c, a in ((s + (None,))[:3] for s in stops))
        self.defs.append(f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">'
                         f"{parts}</linearGradient>")
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        gid = self.uid("r")
        parts = "".join(f'<stop offset="{o}" stop-color="{c}"'
                        + (f' stop-opacity="{a}"' if a is not None else "") + "/>"
                        for o, c, a in ((s + (None,))[:3] for s in stops))
        self.defs.append(f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">{parts}'
                         "</radialGradient>")
        return f"url(#{gid})"

    def blur(self, amount):
        fid = self.uid("f")
        self.defs.append(f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
                         f'<feGaussianBlur stdDeviation="{amount}"/></filter>')
        return f"url(#{fid})"

    def add(self, element):
        self.body.append(element)

    def text(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" '
                f'height="{self.height}" viewBox="0 0 {self.width} {self.height}">'
                f'<defs>{"".join(self.defs)}</defs>{"".join(self.body)}</svg>\n')


def rounded_button(svg, x, y, w, h, color, radius=None, lip=10, stroke=STROKE):
    """A glossy rounded button face with a darker lip under it."""
    top, mid, dark = PALETTE[color]
    r = radius if radius is not None else min(h / 2, 40)
    face_h = h - lip
    svg.add(f'<rect x="{x}" y="{y + lip}" width="{w}" height="{face_h}" rx="{r}" fill="{dark}" '
            f'stroke="{INK}" stroke-width="{stroke}"/>')
    fill = svg.gradient([(0, top), (1, mid)])
    svg.add(f'<rect x="{x}" y="{y}" width="{w}" height="{face_h}" rx="{r}" fill="{fill}" '
            f'stroke="{INK}" stroke-width="{stroke}"/>')
    gloss = svg.gradient([(0, "#ffffff", 0.65), (1, "#ffffff", 0.0)])
    gx = x + max(r * 0.5, 12)
    svg.add(f'<rect x="{gx}" y="{y + stroke}" width="{w - 2 * (gx - x)}" height="{face_h * 0.42}" '
            f'rx="{min(r, face_h * 0.21)}" fill="{gloss}"/>')


def round_button(svg, cx, cy, radius, color, lip=10, stroke=STROKE):
    top, mid, dark = PALETTE[color]
    svg.add(f'<circle cx="{cx}" cy="{cy + lip}" r="{radius}" fill="{dark}" stroke="{INK}" '
            f'stroke-width="{stroke}"/>')
    fill = svg.gradient([(0, top), (1, mid)])
    svg.add(f'<circle cx="{cx}" cy="{cy}" r="{radius}" fill="{fill}" stroke="{INK}" '
            f'stroke-width="{stroke}"/>')
    gloss = svg.gradient([(0, "#ffffff", 0.6), (1, "#ffffff", 0.0)])
    svg.add(f'<ellipse cx="{cx}" cy="{cy - radius * 0.45}" rx="{radius * 0.62}" '
            f'ry="{radius * 0.36}" fill="{gloss}"/>')


def polygon(points):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in points)


def star_points(cx, cy, outer, inner, count=5, rotation=-90):
    pts = []
    for k in range(count * 2):
        r = outer if k % 2 == 0 else inner
        a = math.radians(rotation + k * 180 / count)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def icon_shape(svg, element, fill="#ffffff", stroke=STROKE):
    """Icons on buttons: white with the same outline, and a soft shadow under them."""
    svg.add(f'<g transform="translate(0 5)" fill="#000000" fill-opacity="0.18">{element}</g>')
    svg.add(element.replace("/>", f' fill="{fill}" stroke="{INK}" stroke-width="{stroke}" '
                                  f'stroke-linejoin="round" stroke-linecap="round"/>'))


def gear_path(cx, cy, outer, inner, hole, teeth=8):
    pts = []
    for k in range(teeth):
        base = 2 * math.pi * k / teeth
        half = math.pi / teeth
        for a, r in ((base - half * 0.55, inner), (base - half * 0.35, outer),
                     (base + half * 0.35, outer), (base + half * 0.55, inner)):
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    d = "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in pts) + " Z"
    d += (f" M{cx + hole},{cy} A{hole},{hole} 0 1 0 {cx - hole},{cy} "
          f"A{hole},{hole} 0 1 0 {cx + hole},{cy} Z")
    return f'<path d="{d}" fill-rule="evenodd"/>'


def arrow_path(cx, cy, size, direction):
    """A chunky arrow pointing left (-1) or right (+1)."""
    s = size
    pts = [(-0.5, -0.18), (0.05, -0.18), (0.05, -0.45), (0.55, 0), (0.05, 0.45), (0.05, 0.18),
           (-0.5, 0.18)]
    pts = [(cx + direction * x * s, cy + y * s) for x, y in pts]
    return f'<polygon points="{polygon(pts)}"/>'


def sword(cx, cy, length, angle):
    """A cartoon sword as a list of (element, fill) in drawing order."""
    t = f'transform="rotate({angle} {cx} {cy})"'
    blade_w = length * 0.16
    top = cy - length * 0.5
    guard_y = cy + length * 0.22
    parts = [
        (f'<path d="M{cx},{top} L{cx + blade_w / 2},{top + blade_w * 0.9} '
         f'L{cx + blade_w / 2},{guard_y} L{cx - blade_w / 2},{guard_y} '
         f'L{cx - blade_w / 2},{top + blade_w * 0.9} Z" {t}/>', "#eef4ff"),
        (f'<rect x="{cx - length * 0.2}" y="{guard_y - length * 0.02}" width="{length * 0.4}" '
         f'height="{length * 0.08}" rx="{length * 0.04}" {t}/>', "#ffcc2e"),
        (f'<rect x="{cx - blade_w * 0.35}" y="{guard_y + length * 0.06}" '
         f'width="{blade_w * 0.7}" height="{length * 0.18}" rx="{blade_w * 0.2}" {t}/>', "#a0522d"),
        (f'<circle cx="{cx}" cy="{guard_y + length * 0.27}" r="{blade_w * 0.45}" {t}/>', "#ffcc2e"),
    ]
    return parts


def skull(svg, cx, cy, size, fill="#ffffff"):
    s = size
    svg.add(f'<path d="M{cx - 0.42 * s},{cy + 0.05 * s} C{cx - 0.48 * s},{cy - 0.55 * s} '
            f'{cx + 0.48 * s},{cy - 0.55 * s} {cx + 0.42 * s},{cy + 0.05 * s} '
            f'L{cx + 0.3 * s},{cy + 0.2 * s} L{cx + 0.26 * s},{cy + 0.42 * s} '
            f'L{cx - 0.26 * s},{cy + 0.42 * s} L{cx - 0.3 * s},{cy + 0.2 * s} Z" fill="{fill}" '
            f'stroke="{INK}" stroke-width="{max(3, s * 0.05)}" stroke-linejoin="round"/>')
    for dx in (-0.17, 0.17):
        svg.add(f'<ellipse cx="{cx + dx * s}" cy="{cy - 0.02 * s}" rx="{0.11 * s}" '
                f'ry="{0.13 * s}" fill="{INK}"/>')
    svg.add(f'<polygon points="{polygon([(cx, cy + 0.1 * s), (cx - 0.05 * s, cy + 0.2 * s), (cx + 0.05 * s, cy + 0.2 * s)])}" fill="{INK}"/>')
    for dx in (-0.12, 0, 0.12):
        svg.add(f'<line x1="{cx + dx * s}" y1="{cy + 0.3 * s}" x2="{cx + dx * s}" '
                f'y2="{cy + 0.42 * s}" stroke="{INK}" stroke-width="{max(2, s * 0.03)}"/>')


def coin(svg, cx, cy, r):
    edge = svg.gradient([(0, "#ffe066"), (1, "#e09b00")])
    svg.add(f'<circle cx="{cx}" cy="{cy + r * 0.08}" r="{r}" fill="#b87400" stroke="{INK}" '
            f'stroke-width="{max(3, r * 0.08)}"/>')
    svg.add(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{edge}" stroke="{INK}" '
            f'stroke-width="{max(3, r * 0.08)}"/>')
    face = svg.gradient([(0, "#fff3a0"), (1, "#ffc21a")])
    svg.add(f'<circle cx="{cx}" cy="{cy}" r="{r * 0.72}" fill="{face}" stroke="#d08a00" '
            f'stroke-width="{max(2, r * 0.06)}"/>')
    svg.add(f'<polygon points="{polygon(star_points(cx, cy, r * 0.45, r * 0.2))}" fill="#ffb000" '
            f'stroke="#d08a00" stroke-width="{max(1.5, r * 0.04)}" stroke-linejoin="round"/>')
    svg.add(f'<ellipse cx="{cx - r * 0.35}" cy="{cy - r * 0.4}" rx="{r * 0.22}" ry="{r * 0.12}" '
            f'fill="#ffffff" fill-opacity="0.8" transform="rotate(-35 {cx - r * 0.35} '
            f'{cy - r * 0.4})"/>')


def video(svg, cx, cy, w):
    """A little screen with a play triangle."""
    h = w * 0.72
    fill = svg.gradient([(0, "#c49bff"), (1, "#7a4ce0")])
    sw = max(3, w * 0.06)
    svg.add(f'<rect x="{cx - w / 2}" y="{cy - h / 2}" width="{w}" height="{h}" rx="{w * 0.16}" '
            f'fill="{fill}" stroke="{INK}" stroke-width="{sw}"/>')
    tri = [(cx - w * 0.13, cy - h * 0.24), (cx + w * 0.2, cy), (cx - w * 0.13, cy + h * 0.24)]
    svg.add(f'<polygon points="{polygon(tri)}" fill="#ffffff" stroke="{INK}" '
            f'stroke-width="{sw * 0.7}" stroke-linejoin="round"/>')


def check(svg, cx, cy, size, color="#5ad15a"):
    s = size
    d = (f"M{cx - 0.42 * s},{cy + 0.02 * s} L{cx - 0.12 * s},{cy + 0.32 * s} "
         f"L{cx + 0.45 * s},{cy - 0.3 * s}")
    svg.add(f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{s * 0.3}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')
    svg.add(f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{s * 0.17}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')
