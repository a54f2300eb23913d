"""Buttons, panels, bars, badges, icons and effect pictures of the interface."""
import math

from svg import (INK, PALETTE, STROKE, Svg, arrow_path, check, coin, gear_path, icon_shape,
                 polygon, round_button, rounded_button, skull, star_points, sword, video)

# name -> (function, nine-slice borders or None, extra notes for slices.json)
PICTURES = {}


def picture(name, slices=None, **notes):
    def register(fn):
        PICTURES[name] = (fn, slices, notes)
        return fn
    return register


# --- plain bases --------------------------------------------------------------------------

def _base(color):
    def draw():
        s = Svg(160, 110)
        rounded_button(s, 5, 5, 150, 100, color, radius=34)
        return s
    return draw


for _color in ("green", "blue", "orange", "red", "yellow", "purple", "gray"):
    picture(f"btn_base_{_color}", slices=[48, 40, 48, 52])(_base(_color))


# --- icon buttons ---------------------------------------------------------------------------

def _round(color, icon, size=160):
    s = Svg(size, size + 10)
    c = size / 2
    round_button(s, c, c, c - 6, color)
    icon(s, c, c, size)
    return s


@picture("btn_settings")
def btn_settings():
    return _round("purple", lambda s, cx, cy, z: icon_shape(
        s, gear_path(cx, cy, z * 0.3, z * 0.22, z * 0.09, teeth=8)))


@picture("btn_redraw")
def btn_redraw():
    def icon(s, cx, cy, z):
        r = z * 0.22
        w = z * 0.075
        for rot in (0, 180):
            # one half circle of the refresh arrows, with its head
            a0, a1 = math.radians(200 + rot), math.radians(340 + rot)
            x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
            x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
            d = f"M{x0:.1f},{y0:.1f} A{r},{r} 0 0 1 {x1:.1f},{y1:.1f}"
            for width, colour in ((w + STROKE * 2, INK), (w, "#ffffff")):
                s.add(f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" '
                      f'stroke-linecap="round"/>')
            tang = a1 + math.pi / 2
            tip = (x1 + math.cos(tang) * z * 0.11, y1 + math.sin(tang) * z * 0.11)
            side = (math.cos(a1) * z * 0.09, math.sin(a1) * z * 0.09)
            head = [(x1 + side[0], y1 + side[1]), tip, (x1 - side[0], y1 - side[1])]
            s.add(f'<polygon points="{polygon(head)}" fill="#ffffff" stroke="{INK}" '
                  f'stroke-width="{STROKE}" stroke-linejoin="round"/>')
    return _round("blue", icon)


@picture("btn_left")
def btn_left():
    return _round("blue", lambda s, cx, cy, z: icon_shape(s, arrow_path(cx - z * 0.02, cy, z * 0.5, -1)))


@picture("btn_right")
def btn_right():
    return _round("blue", lambda s, cx, cy, z: icon_shape(s, arrow_path(cx + z * 0.02, cy, z * 0.5, 1)))


@picture("btn_attack")
def btn_attack():
    def icon(s, cx, cy, z):
        for element, fill in sword(cx, cy, z * 0.62, 35):
            icon_shape(s, element, fill=fill, stroke=5)
    return _round("red", icon, size=200)


@picture("btn_close")
def btn_close():
    def icon(s, cx, cy, z):
        for angle in (45, -45):
            icon_shape(s, f'<rect x="{cx - z * 0.28}" y="{cy - z * 0.07}" width="{z * 0.56}" '
                          f'height="{z * 0.14}" rx="{z * 0.07}" '
                          f'transform="rotate({angle} {cx} {cy})"/>')
    return _round("red", icon, size=100)


@picture("btn_remove_ads")
def btn_remove_ads():
    def icon(s, cx, cy, z):
        r = z * 0.31
        w = z * 0.055
        d = r * 0.707
        for width, colour in ((w + 2 * 4, INK), (w, "#ff4a4a")):
            s.add(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{colour}" '
                  f'stroke-width="{width}"/>')
        s.add(f'<text x="{cx}" y="{cy + z * 0.12}" font-family="Noto Sans CJK SC" font-weight="bold" '
              f'font-size="{z * 0.34}" text-anchor="middle" fill="#ffffff" stroke="{INK}" '
              f'stroke-width="6" paint-order="stroke" stroke-linejoin="round">AD</text>')
        for width, colour in ((w + 2 * 4, INK), (w, "#ff4a4a")):
            s.add(f'<line x1="{cx - d}" y1="{cy - d}" x2="{cx + d}" y2="{cy + d}" '
                  f'stroke="{colour}" stroke-width="{width}" stroke-linecap="round"/>')
    return _round("yellow", icon)


def _wide(color, icon, label_note):
    s = Svg(360, 140)
    rounded_button(s, 5, 5, 350, 130, color, radius=44, lip=12)
    icon(s)
    return s


@picture("btn_fight", label_rect=[130, 14, 216, 100],
         note="label drawn in label_rect, right of the crossed swords")
def btn_fight():
    def icon(s):
        for angle in (-40, 40):
            for element, fill in sword(72, 62, 96, angle):
                icon_shape(s, element, fill=fill, stroke=5)
    return _wide("orange", icon, True)


@picture("btn_get", label_rect=[130, 14, 216, 100],
         note="label drawn in label_rect, right of the video icon")
def btn_get():
    return _wide("green", lambda s: video(s, 74, 62, 84), True)


@picture("toggle_on")
def toggle_on():
    s = Svg(150, 84)
    fill = s.gradient([(0, "#5ad15a"), (1, "#2fa84f")])
    s.add(f'<rect x="4" y="4" width="142" height="76" rx="38" fill="{fill}" stroke="{INK}" '
          f'stroke-width="{STROKE}"/>')
    check(s, 46, 42, 38, color="#ffffff")
    round_button(s, 106, 40, 28, "cream", lip=4)
    return s


@picture("toggle_off")
def toggle_off():
    s = Svg(150, 84)
    s.add(f'<rect x="4" y="4" width="142" height="76" rx="38" fill="#b9b2cc" stroke="{INK}" '
          f'stroke-width="{STROKE}"/>')
    round_button(s, 44, 40, 28, "cream", lip=4)
    return s


@picture("checkbox")
def checkbox():
    s = Svg(84, 84)
    s.add(f'<rect x="5" y="5" width="74" height="74" rx="18" fill="#fffaf0" stroke="{INK}" '
          f'stroke-width="{STROKE}"/>')
    s.add('<rect x="14" y="14" width="56" height="14" rx="7" fill="#e8dcc0"/>')
    return s


@picture("check")
def check_mark():
    s = Svg(96, 96)
    check(s, 48, 50, 80)
    return s


# --- panels and bars ------------------------------------------------------------------------

@picture("panel", slices=[56, 56, 56, 56])
def panel():
    s = Svg(200, 200)
    s.add(f'<rect x="5" y="13" width="190" height="182" rx="44" fill="#d9b983" stroke="{INK}" '
          f'stroke-width="{STROKE}"/>')
    fill = s.gradient([(0, "#fffdf6"), (1, "#fdebc8")])
    s.add(f'<rect x="5" y="5" width="190" height="182" rx="44" fill="{fill}" stroke="{INK}" '
          f'stroke-width="{STROKE}"/>')
    s.add('<rect x="22" y="22" width="156" height="148" rx="30" fill="none" stroke="#f1d9a8" '
          'stroke-width="4"/>')
    return s


@picture("panel_title", slices=[70, 30, 70, 40], note="title ribbon over a panel's top edge")
def panel_title():
    s = Svg(300, 110)
    for side in (-1, 1):
        x = 150 + side * 130
        tail = [(x, 30), (x + side * 14, 30), (x + side * 2, 60), (x + side * 14, 92), (x, 92)]
        s.add(f'<polygon points="{polygon(tail)}" fill="#b0302f" stroke="{INK}" '
              f'stroke-width="{STROKE}" stroke-linejoin="round"/>')
    rounded_button(s, 22, 8, 256, 92, "red", radius=28, lip=8)
    return s


@picture("panel_toast", slices=[36, 36, 36, 36], note="toast background, semi-transparent")
def panel_toast():
    s = Svg(100, 100)
    s.add(f'<rect x="4" y="4" width="92" height="92" rx="32" fill="#2a1f3a" fill-opacity="0.82" '
          f'stroke="#ffffff" stroke-opacity="0.5" stroke-width="3"/>')
    return s


@picture("dim", slices=[0, 0, 0, 0], note="stretched under every dialog")
def dim():
    s = Svg(8, 8)
    s.add('<rect width="8" height="8" fill="#140c22" fill-opacity="0.62"/>')
    return s


@picture("loading_frame", slices=[34, 30, 34, 30])
def loading_frame():
    s = Svg(120, 70)
    s.add(f'<rect x="5" y="5" width="110" height="60" rx="30" fill="#3b2d55" stroke="{INK}" '
          f'stroke-width="{STROKE}"/>')
    s.add('<rect x="14" y="14" width="92" height="42" rx="21" fill="#21182f"/>')
    return s


@picture("loading_fill", slices=[22, 18, 22, 18], note="inset 9 px into loading_frame")
def loading_fill():
    s = Svg(64, 42)
    fill = s.gradient([(0, "#fff27a"), (0.5, "#ffc21a"), (1, "#ff8f1f")])
    s.add(f'<rect x="1" y="1" width="62" height="40" rx="20" fill="{fill}"/>')
    s.add('<rect x="10" y="5" width="44" height="11" rx="5.5" fill="#ffffff" fill-opacity="0.6"/>')
    return s


# --- icons, badges, hints -------------------------------------------------------------------

@picture("icon_coin")
def icon_coin():
    s = Svg(96, 100)
    coin(s, 48, 46, 40)
    return s


@picture("icon_video")
def icon_video():
    s = Svg(100, 80)
    video(s, 50, 40, 88)
    return s


def _badge(color, radius, size):
    s = Svg(size, size + 8)
    c = size / 2
    round_button(s, c, c, radius, color, lip=8)
    return s, c


@picture("level_normal", note="level number drawn centred")
def level_normal():
    s, c = _badge("gray", 42, 96)
    s.add(f'<circle cx="{c}" cy="{c}" r="30" fill="none" stroke="#ffffff" stroke-opacity="0.6" '
          'stroke-width="4"/>')
    return s


@picture("level_current", note="level number drawn centred")
def level_current():
    s = Svg(132, 140)
    c = 66
    glow = s.radial([(0.55, "#fff27a", 0.9), (1, "#fff27a", 0.0)])
    s.add(f'<circle cx="{c}" cy="{c}" r="64" fill="{glow}"/>')
    round_button(s, c, c, 50, "orange", lip=8)
    s.add(f'<circle cx="{c}" cy="{c}" r="38" fill="none" stroke="#ffffff" stroke-opacity="0.7" '
          'stroke-width="5"/>')
    return s


@picture("level_boss")
def level_boss():
    s = Svg(132, 140)
    c = 70
    for side in (-1, 1):
        horn = [(c + side * 22, 36), (c + side * 58, 4), (c + side * 44, 46)]
        s.add(f'<polygon points="{polygon(horn)}" fill="#fff4d6" stroke="{INK}" '
              f'stroke-width="{STROKE}" stroke-linejoin="round"/>')
    round_button(s, c - 4, c, 50, "red", lip=8)
    skull(s, c - 4, c + 2, 62)
    return s


HAND_ROTATION = -18
HAND_PIVOT = (85, 100)


def _hand_tip():
    """Top centre of the index finger (47, 14 before the rotation), in picture pixels."""
    a = math.radians(HAND_ROTATION)
    x, y = 57 - HAND_PIVOT[0], 14 - HAND_PIVOT[1]
    return [round(HAND_PIVOT[0] + x * math.cos(a) - y * math.sin(a)),
            round(HAND_PIVOT[1] + x * math.sin(a) + y * math.cos(a))]


@picture("hand", hotspot=_hand_tip(), note="fingertip at hotspot, pointing up")
def hand():
    s = Svg(180, 210)
    px, py = HAND_PIVOT
    t = f'transform="rotate({HAND_ROTATION} {px} {py})"'
    glove = "#ffffff"
    parts = [
        f'<rect x="40" y="14" width="34" height="100" rx="17" {t}/>',                 # index
        f'<rect x="72" y="60" width="30" height="64" rx="15" {t}/>',                  # middle
        f'<rect x="98" y="70" width="28" height="58" rx="14" {t}/>',                  # ring
        f'<rect x="122" y="82" width="24" height="48" rx="12" {t}/>',                 # little
        f'<rect x="40" y="88" width="106" height="84" rx="36" {t}/>',                 # palm
        '<ellipse cx="40" cy="128" rx="16" ry="30" transform="rotate(-50 40 128)"/>',  # thumb
    ]
    s.add('<g transform="translate(5 7)" fill="#000000" fill-opacity="0.2">' + "".join(parts) + "</g>")
    for p in parts:
        s.add(p.replace("/>", f' fill="{glove}" stroke="{INK}" stroke-width="{STROKE}"/>'))
    # repaint the palm's inside so the finger joins do not show
    s.add(f'<rect x="46" y="96" width="94" height="70" rx="30" fill="{glove}" {t}/>')
    s.add(f'<rect x="44" y="160" width="102" height="20" rx="10" fill="#ff8f1f" stroke="{INK}" '
          f'stroke-width="{STROKE}" {t}/>')
    return s


@picture("boss_warning", slices=[120, 40, 120, 40], label_rect=[140, 26, 460, 108],
         note="warning text drawn in label_rect")
def boss_warning():
    s = Svg(740, 160)
    s.add(f'<rect x="6" y="16" width="728" height="132" rx="30" fill="#7d1420" stroke="{INK}" '
          f'stroke-width="{STROKE}"/>')
    fill = s.gradient([(0, "#ff6b5b"), (1, "#d42a35")])
    s.add(f'<rect x="6" y="6" width="728" height="132" rx="30" fill="{fill}" stroke="{INK}" '
          f'stroke-width="{STROKE}"/>')
    for x0 in (22, 618):
        clip = s.uid("c")
        s.defs.append(f'<clipPath id="{clip}"><rect x="{x0}" y="22" width="100" height="100" '
                      'rx="16"/></clipPath>')
        s.add(f'<rect x="{x0}" y="22" width="100" height="100" rx="16" fill="#ffd23a"/>')
        stripes = "".join(
            f'<polygon points="{polygon([(x0 + k * 34, 22), (x0 + k * 34 + 16, 22), (x0 + k * 34 + 116, 122), (x0 + k * 34 + 100, 122)])}"/>'
            for k in range(-4, 4))
        s.add(f'<g clip-path="url(#{clip})" fill="{INK}" fill-opacity="0.85">{stripes}</g>')
        s.add(f'<rect x="{x0}" y="22" width="100" height="100" rx="16" fill="none" '
              f'stroke="{INK}" stroke-width="4"/>')
        skull(s, x0 + 50, 70, 74)
    return s


# --- effect pictures ------------------------------------------------------------------------

@picture("fx_summon_smoke")
def fx_summon_smoke():
    s = Svg(256, 256)
    soft = s.blur(2.5)
    puffs = [(128, 150, 62), (78, 160, 44), (178, 160, 44), (100, 112, 46), (158, 110, 48),
             (128, 84, 40), (60, 190, 30), (196, 190, 30), (128, 196, 42)]
    for x, y, r in puffs:
        s.add(f'<circle cx="{x}" cy="{y}" r="{r + 5}" fill="{INK}" fill-opacity="0.5" '
              f'filter="{soft}"/>')
    for x, y, r in puffs:
        fill = s.radial([(0, "#ffffff"), (0.7, "#efe6ff"), (1, "#c9b6f2")], cx=0.4, cy=0.35)
        s.add(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{fill}"/>')
    for x, y, r in ((50, 70, 10), (206, 66, 12), (214, 128, 7), (40, 128, 7)):
        s.add(f'<polygon points="{polygon(star_points(x, y, r, r * 0.4, 4, -90))}" '
              f'fill="#fff27a" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>')
    return s


@picture("fx_hit_flash")
def fx_hit_flash():
    s = Svg(256, 256)
    outer = star_points(128, 128, 122, 56, 9, -90)
    inner = star_points(128, 128, 82, 38, 9, -70)
    s.add(f'<polygon points="{polygon(outer)}" fill="#ff8f1f" stroke="{INK}" stroke-width="{STROKE}" '
          'stroke-linejoin="round"/>')
    s.add(f'<polygon points="{polygon(inner)}" fill="#fff27a" stroke="#ffffff" stroke-width="3" '
          'stroke-linejoin="round"/>')
    s.add('<circle cx="128" cy="128" r="26" fill="#ffffff"/>')
    return s


@picture("fx_coin", note="one piece of the coin fly-in")
def fx_coin():
    s = Svg(72, 72)
    coin(s, 34, 34, 26)
    s.add(f'<polygon points="{polygon(star_points(58, 14, 11, 3.5, 4, -90))}" fill="#ffffff" '
          f'stroke="#ffcc2e" stroke-width="1.5"/>')
    return s


# --- the win dialog's dial and needle -------------------------------------------------------

# Sector bounds of the needle's angle (degrees, 0 straight up, positive turning left) and
# each sector's multiplier, matching the win dialog's tables.
ANGLES = [-90, -64, -22, 22, 64, 90]
MULTS = [2, 3, 5, 3, 2]
DIAL_W, DIAL_H = 600, 340
DIAL_CX, DIAL_CY, DIAL_R = 300, 310, 280
SECTOR_COLOURS = {2: ("#6cc8ff", "#2f8ff0"), 3: ("#7be36f", "#34b24a"), 5: ("#fff27a", "#ff8f1f")}


def _dial_point(angle, r):
    a = math.radians(angle)
    return DIAL_CX - r * math.sin(a), DIAL_CY - r * math.cos(a)


@picture("dial", pivot=[DIAL_CX, DIAL_CY], sectors=[
    {"from": ANGLES[i], "to": ANGLES[i + 1], "mult": MULTS[i]} for i in range(5)],
    note="needle pivot at 'pivot' (pixels from top left); angle 0 points up, positive turns left")
def dial():
    s = Svg(DIAL_W, DIAL_H)
    r = DIAL_R
    rim = [_dial_point(a, r + 14) for a in range(-90, 91, 2)]
    s.add(f'<path d="M{DIAL_CX + r + 14},{DIAL_CY + 16} L{polygon(rim).replace(" ", " L")} '
          f'L{DIAL_CX - r - 14},{DIAL_CY + 16} Z" fill="#5a34aa" stroke="{INK}" '
          f'stroke-width="{STROKE}" stroke-linejoin="round"/>')
    for i, mult in enumerate(MULTS):
        a0, a1 = ANGLES[i], ANGLES[i + 1]
        x0, y0 = _dial_point(a0, r)
        x1, y1 = _dial_point(a1, r)
        light, dark = SECTOR_COLOURS[mult]
        fill = s.radial([(0.3, light), (1, dark)], cx=0.5, cy=1.0, r=1.0)
        # angles grow counter-clockwise on screen, so the arc from a0 to a1 sweeps CCW (flag 0)
        s.add(f'<path d="M{DIAL_CX},{DIAL_CY} L{x0:.1f},{y0:.1f} A{r},{r} 0 0 0 {x1:.1f},{y1:.1f} '
              f'Z" fill="{light}" stroke="{INK}" stroke-width="{STROKE}" stroke-linejoin="round"/>')
        mid = (a0 + a1) / 2
        tx, ty = _dial_point(mid, r * 0.72)
        size = 58 if mult == 5 else 46
        s.add(f'<text x="{tx:.1f}" y="{ty:.1f}" transform="rotate({-mid} {tx:.1f} {ty:.1f})" '
              f'font-family="Noto Sans CJK SC" font-weight="bold" font-size="{size}" '
              f'text-anchor="middle" dominant-baseline="central" fill="#ffffff" stroke="{INK}" '
              f'stroke-width="7" paint-order="stroke" stroke-linejoin="round">x{mult}</text>')
        del fill, dark
    s.add(f'<path d="M{DIAL_CX - 70},{DIAL_CY} A70,70 0 0 1 {DIAL_CX + 70},{DIAL_CY} Z" '
          f'fill="#fffaf0" stroke="{INK}" stroke-width="{STROKE}"/>')
    return s


@picture("needle", pivot=[30, 236], note="rotate about pivot; the tip points up at angle 0")
def needle():
    s = Svg(60, 268)
    pts = [(30, 6), (44, 40), (38, 232), (22, 232), (16, 40)]
    s.add(f'<polygon points="{polygon(pts)}" fill="#e23c3c" stroke="{INK}" stroke-width="{STROKE}" '
          'stroke-linejoin="round"/>')
    s.add('<polygon points="30,20 37,42 32,200 28,200 23,42" fill="#ff9b8f"/>')
    round_button(s, 30, 236, 22, "yellow", lip=4)
    return s


@picture("marker_player", pivot=[48, 92], note="tip of the arrow at the pivot")
def marker_player():
    # Floats over the player's own creature in a fight: a bold arrow pointing down at it.
    s = Svg(96, 96)
    top, mid, tip = 6, 46, 90
    body = [(30, top), (66, top), (66, mid), (86, mid), (48, tip), (10, mid), (30, mid)]
    lip = [(x, y + 6) for x, y in body]
    s.add(f'<polygon points="{polygon(lip)}" fill="{PALETTE["green"][2]}" stroke="{INK}" '
          f'stroke-width="{STROKE}" stroke-linejoin="round"/>')
    fill = s.gradient([(0, PALETTE["green"][0]), (1, PALETTE["green"][1])])
    s.add(f'<polygon points="{polygon(body)}" fill="{fill}" stroke="{INK}" '
          f'stroke-width="{STROKE}" stroke-linejoin="round"/>')
    s.add(f'<rect x="36" y="{top + 6}" width="10" height="26" rx="5" fill="#ffffff" '
          'fill-opacity="0.55"/>')
    return s
