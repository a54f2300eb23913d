"""Backgrounds of the fight: 2 skies (environments), 3 arenas and 6 backdrops
(environment groups), side views in the same cartoon style as the interface.

Layout, at 100 pixels per world unit:
- env_<k>: a full portrait sky, 750 x 1334, drawn behind everything.
- arena_<k>: 1600 x 570 strip; the fighting surface runs from x 50 to 1550 (world x -7.5 to
  7.5) and its top (where creatures stand, world y 0) is at y 220.
- envgroup_<k>: 2000 x 720 strip with a transparent sky; its bottom edge sits on the arena's
  ground line and its centre on world x 0.
"""
import math
import random

from svg import INK, STROKE, Svg, polygon

SCENES = {}


def scene(name, **notes):
    def register(fn):
        SCENES[name] = (fn, notes)
        return fn
    return register


def _cloud(s, x, y, k, fill="#ffffff", edge="#b9dcf5"):
    blobs = [(0, 0, 46), (-50, 14, 34), (52, 12, 38), (-20, -26, 34), (26, -22, 30)]
    for dx, dy, r in blobs:
        s.add(f'<circle cx="{x + dx * k}" cy="{y + dy * k}" r="{r * k + 4}" fill="{edge}"/>')
    for dx, dy, r in blobs:
        s.add(f'<circle cx="{x + dx * k}" cy="{y + dy * k}" r="{r * k}" fill="{fill}"/>')
    s.add(f'<rect x="{x - 80 * k}" y="{y + 14 * k}" width="{170 * k}" height="{34 * k}" '
          f'rx="{17 * k}" fill="{fill}"/>')


def _smooth_path(pts):
    """Catmull-Rom through the points, as cubic Bezier segments."""
    d = f"M{pts[0][0]:.1f},{pts[0][1]:.1f}"
    for i in range(len(pts) - 1):
        p0 = pts[max(0, i - 1)]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[min(len(pts) - 1, i + 2)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{c1[0]:.1f},{c1[1]:.1f} {c2[0]:.1f},{c2[1]:.1f} {p2[0]:.1f},{p2[1]:.1f}"
    return d


def _hills(s, width, base, height, colour, seed, bumps=5, edge=None):
    """Rolling hills: a smooth ridge of random rounded bumps, filled down to below `base`."""
    rng = random.Random(seed)
    count = bumps * 2
    pts = []
    for i in range(count + 1):
        x = width * i / count + (rng.uniform(-0.15, 0.15) * width / count if 0 < i < count else 0)
        top = i % 2 == 0
        y = base - height * (rng.uniform(0.75, 1.0) if top else rng.uniform(0.35, 0.55))
        pts.append((x, y))
    pts = [(-40, pts[0][1])] + pts + [(width + 40, pts[-1][1])]
    d = _smooth_path(pts) + f" L{width + 40},{base + 400} L-40,{base + 400} Z"
    stroke = f' stroke="{edge}" stroke-width="5"' if edge else ""
    s.add(f'<path d="{d}" fill="{colour}"{stroke} stroke-linejoin="round"/>')


# --- skies -----------------------------------------------------------------------------------

@scene("env_0", title="day sky")
def env_day():
    s = Svg(750, 1334)
    sky = s.gradient([(0, "#5fc2ff"), (0.55, "#a9e2ff"), (1, "#e6f7ff")])
    s.add(f'<rect width="750" height="1334" fill="{sky}"/>')
    glow = s.radial([(0, "#fff7c2", 0.9), (1, "#fff7c2", 0)])
    s.add(f'<circle cx="600" cy="210" r="210" fill="{glow}"/>')
    for k in range(12):
        a = math.radians(k * 30)
        p = [(600 + 100 * math.cos(a - 0.09), 210 + 100 * math.sin(a - 0.09)),
             (600 + 150 * math.cos(a), 210 + 150 * math.sin(a)),
             (600 + 100 * math.cos(a + 0.09), 210 + 100 * math.sin(a + 0.09))]
        s.add(f'<polygon points="{polygon(p)}" fill="#ffe066" fill-opacity="0.8"/>')
    s.add(f'<circle cx="600" cy="210" r="84" fill="#ffe066" stroke="#ffb000" stroke-width="{STROKE}"/>')
    s.add('<circle cx="600" cy="210" r="62" fill="#fff3a0"/>')
    for x, y, k in ((160, 170, 1.0), (420, 360, 0.7), (120, 560, 0.8), (590, 640, 1.1),
                    (330, 830, 0.6)):
        _cloud(s, x, y, k)
    _hills(s, 750, 1120, 170, "#9fd9c8", 1, bumps=3)
    _hills(s, 750, 1210, 120, "#7cc9a5", 3, bumps=2)
    s.add('<rect y="1200" width="750" height="134" fill="#7cc9a5"/>')
    return s


@scene("env_1", title="sunset sky")
def env_sunset():
    s = Svg(750, 1334)
    sky = s.gradient([(0, "#3b2f7a"), (0.4, "#8a4fb0"), (0.7, "#ff7a9c"), (1, "#ffc06b")])
    s.add(f'<rect width="750" height="1334" fill="{sky}"/>')
    rng = random.Random(5)
    for _ in range(40):
        x, y, r = rng.uniform(0, 750), rng.uniform(0, 520), rng.uniform(1.5, 4)
        s.add(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r:.1f}" fill="#fff6d8" '
              f'fill-opacity="{rng.uniform(0.5, 1):.2f}"/>')
    glow = s.radial([(0, "#ffe2a0", 0.9), (1, "#ffe2a0", 0)])
    s.add(f'<circle cx="260" cy="1000" r="330" fill="{glow}"/>')
    s.add(f'<circle cx="260" cy="1000" r="150" fill="#ffd26b" stroke="#ff9b3d" stroke-width="{STROKE}"/>')
    s.add('<circle cx="260" cy="1000" r="118" fill="#ffe7a0"/>')
    for x, y, k in ((560, 300, 0.9), (150, 470, 0.7), (520, 760, 0.8)):
        _cloud(s, x, y, k, fill="#ffb3c1", edge="#e58aa8")
    _hills(s, 750, 1130, 160, "#6a3f8f", 2, bumps=3)
    _hills(s, 750, 1215, 110, "#4f2f73", 4, bumps=2)
    s.add('<rect y="1205" width="750" height="129" fill="#4f2f73"/>')
    return s


# --- arenas ----------------------------------------------------------------------------------

AW, X0, X1, TOP = 1600, 50, 1550, 220
AH = TOP + 350


def _slab(s, top_fill, face_fill, under):
    """The platform's body: a top band, a front face and a shadow underneath."""
    s.add(f'<ellipse cx="{AW / 2}" cy="{TOP + 310}" rx="700" ry="26" fill="#000000" fill-opacity="0.18"/>')
    s.add(f'<path d="M{X0},{TOP + 40} L{X1},{TOP + 40} L{X1 - 30},{TOP + 270} '
          f'L{X0 + 30},{TOP + 270} Z" fill="{under}" stroke="{INK}" stroke-width="{STROKE}" '
          'stroke-linejoin="round"/>')
    s.add(f'<rect x="{X0}" y="{TOP + 34}" width="{X1 - X0}" height="{230}" fill="{face_fill}" '
          f'stroke="{INK}" stroke-width="{STROKE}"/>')
    s.add(f'<rect x="{X0}" y="{TOP - 6}" width="{X1 - X0}" height="46" rx="14" fill="{top_fill}" '
          f'stroke="{INK}" stroke-width="{STROKE}"/>')


@scene("arena_0", title="wooden ring")
def arena_wood():
    s = Svg(AW, AH)
    for y, colour in ((TOP - 150, "#ffffff"), (TOP - 95, "#e23c3c"), (TOP - 40, "#ffffff")):
        s.add(f'<rect x="{X0 + 20}" y="{y}" width="{X1 - X0 - 40}" height="12" rx="6" '
              f'fill="{colour}" stroke="{INK}" stroke-width="4"/>')
    for x in (X0 + 4, X1 - 44):
        s.add(f'<rect x="{x}" y="{TOP - 190}" width="40" height="200" rx="10" fill="#3d7be0" '
              f'stroke="{INK}" stroke-width="{STROKE}"/>')
        s.add(f'<rect x="{x - 6}" y="{TOP - 204}" width="52" height="26" rx="10" fill="#ffcc2e" '
              f'stroke="{INK}" stroke-width="{STROKE}"/>')
    _slab(s, "#e9b872", "#c98a4b", "#8a5a2b")
    for x in range(X0 + 100, X1, 100):
        s.add(f'<line x1="{x}" y1="{TOP + 40}" x2="{x}" y2="{TOP + 194}" stroke="#8a5a2b" stroke-width="5"/>')
    for x in range(X0 + 60, X1, 140):
        s.add(f'<line x1="{x}" y1="{TOP + 6}" x2="{x + 40}" y2="{TOP + 6}" stroke="#c98a4b" '
              'stroke-width="4" stroke-linecap="round"/>')
    s.add(f'<rect x="{X0 + 10}" y="{TOP + 70}" width="{X1 - X0 - 20}" height="60" rx="12" '
          f'fill="#e23c3c" stroke="{INK}" stroke-width="4"/>')
    for x in range(X0 + 80, X1 - 40, 180):
        s.add(f'<circle cx="{x}" cy="{TOP + 100}" r="14" fill="#ffcc2e" stroke="{INK}" stroke-width="3"/>')
    return s


@scene("arena_1", title="stone platform")
def arena_stone():
    s = Svg(AW, AH)
    _slab(s, "#c9c4d8", "#9e98b3", "#6f6888")
    for row in range(3):
        y = TOP + 40 + row * 62
        off = 0 if row % 2 == 0 else 60
        s.add(f'<line x1="{X0}" y1="{y}" x2="{X1}" y2="{y}" stroke="#6f6888" stroke-width="4"/>')
        for x in range(X0 + off + 120, X1, 120):
            s.add(f'<line x1="{x}" y1="{y}" x2="{x}" y2="{y + 62}" stroke="#6f6888" stroke-width="4"/>')
    for x in range(X0 + 90, X1, 150):
        s.add(f'<line x1="{x}" y1="{TOP - 6}" x2="{x - 20}" y2="{TOP + 40}" stroke="#a9a3bd" stroke-width="4"/>')
    rng = random.Random(9)
    for x in range(X0 + 30, X1 - 30, 90):
        h = rng.uniform(14, 44)
        s.add(f'<path d="M{x},{TOP + 30} q14,{h} 28,0 Z" fill="#6fcf6a" stroke="{INK}" stroke-width="3"/>')
    return s


@scene("arena_2", title="floating grass island")
def arena_grass():
    s = Svg(AW, AH)
    s.add(f'<ellipse cx="{AW / 2}" cy="{TOP + 330}" rx="520" ry="18" fill="#000000" fill-opacity="0.15"/>')
    body = [(X0, TOP + 20), (X1, TOP + 20), (X1 - 60, TOP + 130), (X1 - 260, TOP + 230),
            (AW / 2 + 120, TOP + 310), (AW / 2 - 120, TOP + 310), (X0 + 260, TOP + 230),
            (X0 + 60, TOP + 130)]
    dirt = s.gradient([(0, "#b9804a"), (1, "#7a4a25")])
    s.add(f'<polygon points="{polygon(body)}" fill="{dirt}" stroke="{INK}" stroke-width="{STROKE}" '
          'stroke-linejoin="round"/>')
    rng = random.Random(4)
    for _ in range(16):
        x = rng.uniform(X0 + 200, X1 - 200)
        y = rng.uniform(TOP + 70, TOP + 190)
        r = rng.uniform(10, 24)
        s.add(f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{r:.0f}" ry="{r * 0.7:.0f}" fill="#9e98b3" '
              f'stroke="{INK}" stroke-width="3"/>')
    grass = s.gradient([(0, "#8ff07a"), (1, "#3fbf4f")])
    s.add(f'<rect x="{X0}" y="{TOP - 6}" width="{X1 - X0}" height="40" rx="16" fill="{grass}" '
          f'stroke="{INK}" stroke-width="{STROKE}"/>')
    scallops = "".join(f" a22,22 0 0 0 44,0" for _ in range(int((X1 - X0 - 20) / 44)))
    s.add(f'<path d="M{X0 + 10},{TOP + 30}{scallops}" fill="#3fbf4f" stroke="{INK}" '
          f'stroke-width="4"/>')
    for x in range(X0 + 40, X1 - 20, 70):
        s.add(f'<path d="M{x},{TOP - 4} l6,-16 l6,16" fill="#8ff07a" stroke="{INK}" stroke-width="3" '
              'stroke-linejoin="round"/>')
    return s


# --- backdrops (environment groups) ------------------------------------------------------------

GW, GH = 2000, 720


def _tree(s, x, base, h, leaf="#4fc35a", dark="#2f9a45"):
    s.add(f'<rect x="{x - 12}" y="{base - h * 0.45}" width="24" height="{h * 0.45}" rx="8" '
          f'fill="#a0602d" stroke="{INK}" stroke-width="5"/>')
    for dx, dy, r in ((0, -0.62, 0.3), (-0.2, -0.5, 0.22), (0.2, -0.5, 0.22), (0, -0.82, 0.22)):
        s.add(f'<circle cx="{x + dx * h}" cy="{base + dy * h}" r="{r * h}" fill="{leaf}" '
              f'stroke="{INK}" stroke-width="5"/>')
    s.add(f'<circle cx="{x - 0.08 * h}" cy="{base - 0.7 * h}" r="{0.08 * h}" fill="#ffffff" fill-opacity="0.35"/>')
    del dark


def _pine(s, x, base, h, leaf="#2fa86a", snow=False):
    s.add(f'<rect x="{x - 9}" y="{base - h * 0.2}" width="18" height="{h * 0.2}" fill="#8a5a2b" '
          f'stroke="{INK}" stroke-width="4"/>')
    for k in range(3):
        w = h * (0.42 - k * 0.1)
        top = base - h * (0.45 + k * 0.22)
        bottom = base - h * (0.15 + k * 0.22)
        tri = [(x, top - h * 0.12), (x + w, bottom), (x - w, bottom)]
        s.add(f'<polygon points="{polygon(tri)}" fill="{leaf}" stroke="{INK}" stroke-width="4" '
              'stroke-linejoin="round"/>')
        if snow:
            cap = [(x, top - h * 0.12), (x + w * 0.45, top + (bottom - top) * 0.35),
                   (x, top + (bottom - top) * 0.25), (x - w * 0.45, top + (bottom - top) * 0.35)]
            s.add(f'<polygon points="{polygon(cap)}" fill="#ffffff" stroke="{INK}" '
                  'stroke-width="3" stroke-linejoin="round"/>')


def _ground(s, colour, height=60):
    s.add(f'<rect x="-10" y="{GH - height}" width="{GW + 20}" height="{height + 10}" fill="{colour}" '
          f'stroke="{INK}" stroke-width="5"/>')


@scene("envgroup_0", title="forest")
def group_forest():
    s = Svg(GW, GH)
    _hills(s, GW, GH - 60, 220, "#9ee28a", 7, bumps=6, edge=INK)
    rng = random.Random(1)
    for x in range(40, GW, 150):
        _tree(s, x + rng.uniform(-30, 30), GH - 90, rng.uniform(200, 300), "#6fd36a")
    for x in range(100, GW, 210):
        _tree(s, x + rng.uniform(-40, 40), GH - 40, rng.uniform(260, 360))
    _ground(s, "#58c25a")
    return s


@scene("envgroup_1", title="mountains")
def group_mountains():
    s = Svg(GW, GH)
    for k, (x, h, w, c) in enumerate(((250, 560, 420, "#8e8fd6"), (780, 640, 480, "#7b7cc8"),
                                      (1300, 520, 420, "#8e8fd6"), (1760, 600, 460, "#7b7cc8"),
                                      (520, 380, 360, "#a6a8e6"), (1500, 400, 380, "#a6a8e6"))):
        base = GH - 40
        peak = (x, base - h)
        s.add(f'<polygon points="{polygon([(x - w, base), peak, (x + w, base)])}" fill="{c}" '
              f'stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')
        cap = [peak, (x + w * 0.28, base - h * 0.72), (x + w * 0.1, base - h * 0.76),
               (x, base - h * 0.68), (x - w * 0.12, base - h * 0.75), (x - w * 0.28, base - h * 0.72)]
        s.add(f'<polygon points="{polygon(cap)}" fill="#ffffff" stroke="{INK}" stroke-width="4" '
              'stroke-linejoin="round"/>')
        del k
    _hills(s, GW, GH - 30, 90, "#7cc9a5", 11, bumps=8, edge=INK)
    return s


@scene("envgroup_2", title="city")
def group_city():
    s = Svg(GW, GH)
    rng = random.Random(2)
    colours = ["#ff9fb2", "#8fd3ff", "#ffd36b", "#b59bff", "#8ee6b8"]
    for row, (base, hmin, hmax, shade) in enumerate(((GH - 60, 250, 520, 0.75), (GH - 40, 150, 360, 1.0))):
        x = -40 + row * 50
        while x < GW:
            w = rng.uniform(110, 190)
            h = rng.uniform(hmin, hmax)
            c = rng.choice(colours)
            s.add(f'<rect x="{x:.0f}" y="{base - h:.0f}" width="{w:.0f}" height="{h + 20:.0f}" '
                  f'rx="10" fill="{c}" fill-opacity="{shade}" stroke="{INK}" stroke-width="5"/>')
            for wy in range(int(base - h + 24), int(base - 30), 46):
                for wx in range(int(x + 18), int(x + w - 30), 40):
                    lit = "#fff6c2" if rng.random() < 0.6 else "#5a4a7a"
                    s.add(f'<rect x="{wx}" y="{wy}" width="22" height="26" rx="4" fill="{lit}"/>')
            x += w + rng.uniform(6, 30)
    _ground(s, "#9e98b3", 40)
    return s


@scene("envgroup_3", title="desert")
def group_desert():
    s = Svg(GW, GH)
    for x, w, h in ((300, 260, 300), (1500, 320, 360)):
        mesa = [(x - w, GH - 60), (x - w * 0.7, GH - 60 - h), (x + w * 0.7, GH - 60 - h), (x + w, GH - 60)]
        s.add(f'<polygon points="{polygon(mesa)}" fill="#e8926a" stroke="{INK}" stroke-width="5" '
              'stroke-linejoin="round"/>')
        s.add(f'<rect x="{x - w * 0.7}" y="{GH - 60 - h * 0.6}" width="{w * 1.4}" height="16" fill="#d07a55"/>')
    _hills(s, GW, GH - 40, 120, "#ffd98a", 6, bumps=5, edge=INK)
    for x, h in ((180, 200), (820, 260), (1150, 180), (1850, 240)):
        base = GH - 40
        s.add(f'<rect x="{x - 22}" y="{base - h}" width="44" height="{h}" rx="22" fill="#4fc35a" '
              f'stroke="{INK}" stroke-width="5"/>')
        for side in (-1, 1):
            ax = x + side * 22
            s.add(f'<path d="M{ax},{base - h * 0.45} h{side * 34} v-{h * 0.3}" fill="none" '
                  f'stroke="{INK}" stroke-width="34" stroke-linecap="round" stroke-linejoin="round"/>')
            s.add(f'<path d="M{ax},{base - h * 0.45} h{side * 34} v-{h * 0.3}" fill="none" '
                  f'stroke="#4fc35a" stroke-width="24" stroke-linecap="round" stroke-linejoin="round"/>')
    _ground(s, "#f5c36b", 44)
    return s


@scene("envgroup_4", title="snowy woods")
def group_snow():
    s = Svg(GW, GH)
    _hills(s, GW, GH - 50, 200, "#eaf4ff", 8, bumps=6, edge=INK)
    rng = random.Random(3)
    for x in range(30, GW, 130):
        _pine(s, x + rng.uniform(-25, 25), GH - 70, rng.uniform(220, 340), "#3f9f8a", snow=True)
    for _ in range(70):
        s.add(f'<circle cx="{rng.uniform(0, GW):.0f}" cy="{rng.uniform(0, GH - 200):.0f}" '
              f'r="{rng.uniform(3, 7):.1f}" fill="#ffffff" stroke="#b9dcf5" stroke-width="2"/>')
    _ground(s, "#ffffff")
    return s


@scene("envgroup_5", title="beach")
def group_beach():
    s = Svg(GW, GH)
    sea = s.gradient([(0, "#4fd0e8"), (1, "#2f8ff0")])
    s.add(f'<rect x="-10" y="{GH - 250}" width="{GW + 20}" height="260" fill="{sea}" stroke="{INK}" stroke-width="5"/>')
    for x in range(0, GW, 160):
        s.add(f'<path d="M{x},{GH - 200} q20,-14 40,0 q20,14 40,0" fill="none" stroke="#ffffff" '
              'stroke-width="5" stroke-linecap="round"/>')
    for x, lean in ((260, 1), (1000, -1), (1720, 1)):
        base = GH - 60
        trunk = f"M{x},{base} q{lean * 40},-180 {lean * 120},-340"
        s.add(f'<path d="{trunk}" fill="none" stroke="{INK}" stroke-width="40" stroke-linecap="round"/>')
        s.add(f'<path d="{trunk}" fill="none" stroke="#c98a4b" stroke-width="30" stroke-linecap="round"/>')
        tx, ty = x + lean * 120, base - 340
        for a in (-160, -120, -60, -20, 20, 200):
            r = math.radians(a)
            ex, ey = tx + 150 * math.cos(r), ty + 80 * math.sin(r) + 40
            s.add(f'<path d="M{tx},{ty} Q{(tx + ex) / 2},{ty - 60} {ex:.0f},{ey:.0f} '
                  f'Q{(tx + ex) / 2},{ty - 10} {tx},{ty} Z" fill="#4fc35a" stroke="{INK}" '
                  'stroke-width="5" stroke-linejoin="round"/>')
        for dx in (-14, 14):
            s.add(f'<circle cx="{tx + dx}" cy="{ty + 18}" r="16" fill="#8a5a2b" stroke="{INK}" stroke-width="4"/>')
    _ground(s, "#ffe3a0", 70)
    return s
