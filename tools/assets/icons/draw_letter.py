"""Bold capital letters in the icons' flat style: a coloured glyph inside a darker rounded rim."""
import numpy as np
from PIL import Image, ImageFont, ImageDraw

import silhouette as sil

FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
FONT_INDEX = 2  # simplified Chinese face; the Latin capitals are the same in every face
SUPER = 2       # drawn at twice the size, then reduced, for smooth edges


def _glyph_mask(letter):
    font = ImageFont.truetype(FONT, 1000, index=FONT_INDEX)
    img = Image.new("L", (1400, 1400), 0)
    ImageDraw.Draw(img).text((200, 0), letter, font=font, fill=255)
    return img.crop(img.getbbox())


def _hex(c):
    c = c.lstrip("#")
    return np.array([int(c[i:i + 2], 16) for i in (0, 2, 4)], dtype=np.float64)


def _holes(fill):
    """Pixels of the glyph's counters: background that does not reach the picture's border."""
    outside = Image.fromarray(((fill < 0.5) * 255).astype(np.uint8), "L").copy()
    ImageDraw.floodfill(outside, (0, 0), 128)
    return np.asarray(outside) == 255


def draw(entry, glyph_height, dx, dy, squeeze=1.0):
    """The letter with its glyph `glyph_height` px tall, centred at (256 + dx, 256 + dy) px,
    its width scaled by `squeeze`."""
    glyph = _glyph_mask(entry["letter"])
    n = sil.SIZE * SUPER
    scale = glyph_height * SUPER / glyph.height
    sx = scale * squeeze
    w = glyph.width * sx
    h = glyph.height * scale
    x0 = n / 2 + dx * SUPER - w / 2
    y0 = n / 2 + dy * SUPER - h / 2
    # Maps the whole output square back onto the glyph picture.
    extent = (-x0 / sx, -y0 / scale, (n - x0) / sx, (n - y0) / scale)
    big = glyph.transform((n, n), Image.Transform.EXTENT, extent, Image.Resampling.BICUBIC)
    fill = np.asarray(big.resize((sil.SIZE, sil.SIZE), Image.Resampling.LANCZOS),
                      dtype=np.float64) / 255.0
    fill = fill.clip(0, 1)
    border = int(round(entry["border"]))
    # Inside a counter (the hole of D or R) the rim stays thin, so the hole remains open.
    rim = np.where(_holes(fill), sil.dilate(fill, max(3, border // 4)), sil.dilate(fill, border))
    rgb = _hex(entry["edge"])[None, None, :] * (1 - fill[..., None]) + \
        _hex(entry["fill"])[None, None, :] * fill[..., None]
    alpha = np.maximum(rim, fill)
    out = np.dstack([rgb, alpha[..., None] * 255.0]).clip(0, 255).round().astype(np.uint8)
    return Image.fromarray(out, "RGBA")


def fitted(entry, count, finish):
    """Draws the letter so that its traced outline's top lies at entry['top'], centred across."""
    top = float(entry["top"])
    height, dx, dy, squeeze = 2 * top - 2 * entry["border"] - 12, 0.0, 0.0, 1.0
    rim = entry["border"] + 6
    for _ in range(8):
        img = finish(draw(entry, height, dx, dy, squeeze))
        field, off = sil.traceable_field(img)
        loop = sil.outer_contour(field, off)
        y_top, y_bot = loop[:, 1].max(), loop[:, 1].min()
        x_mid = (loop[:, 0].max() + loop[:, 0].min()) / 2
        # Keep the outline symmetric about the origin and its top on the target.
        span = y_top - y_bot
        height += (2 * top - span)
        dy += -(top - y_top) + (2 * top - span) / 2
        dx -= x_mid
        width_ok = True
        if "width" in entry:
            current = loop[:, 0].max() - loop[:, 0].min()
            squeeze *= (entry["width"] - 2 * rim) / (current - 2 * rim)
            width_ok = abs(current - entry["width"]) < 1
        if abs(y_top - top) < 0.01 and abs(y_bot + top) < 0.5 and abs(x_mid) < 0.5 and width_ok:
            break
    return img
