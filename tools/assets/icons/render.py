"""Writes every icon picture listed in emoji_map.json as a 512 x 512 RGBA PNG."""
import json
import multiprocessing
import os
import sys

import numpy as np
from PIL import Image

import draw_letter
import emoji_svg
import silhouette as sil

HERE = os.path.dirname(os.path.abspath(__file__))
ART = 464  # the larger side of every emoji's opaque box, leaving a margin for the outline


def load_map():
    with open(os.path.join(HERE, "emoji_map.json"), encoding="utf-8") as f:
        data = json.load(f)
    return {k: v for k, v in data.items() if not k.startswith("_")}


def table():
    """The outline table's keys in their fixed order, each with its point count."""
    with open(os.path.join(HERE, "outline_table.json"), encoding="utf-8") as f:
        return json.load(f)


def opaque_box(img):
    """(left, top, right, bottom) of the pixels with alpha of at least 128, right and bottom
    exclusive."""
    return Image.fromarray((np.asarray(img)[:, :, 3] >= 128).astype(np.uint8) * 255).getbbox()


def emoji(name):
    box = opaque_box(emoji_svg.rasterize(name, sil.SIZE))
    side = max(box[2] - box[0], box[3] - box[1])
    size = int(round(sil.SIZE * ART / side))
    big = emoji_svg.rasterize(name, size)
    box = opaque_box(big)
    cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
    out = Image.new("RGBA", (sil.SIZE, sil.SIZE), (0, 0, 0, 0))
    out.alpha_composite(big, (int(round(sil.SIZE / 2 - cx)), int(round(sil.SIZE / 2 - cy))))
    return out


def _rgb_to_hsv(rgb):
    mx, mn = rgb.max(axis=1), rgb.min(axis=1)
    delta = mx - mn
    safe = np.where(delta > 0, delta, 1.0)
    r, g, b = rgb[:, 0], rgb[:, 1], rgb[:, 2]
    h = np.where(mx == r, ((g - b) / safe) % 6, np.where(mx == g, (b - r) / safe + 2,
                                                           (r - g) / safe + 4)) / 6.0
    h = np.where(delta > 0, h, 0.0)
    s = np.where(mx > 0, delta / np.where(mx > 0, mx, 1.0), 0.0)
    return h, s, mx


def _hsv_to_rgb(h, s, v):
    i = np.floor(h * 6).astype(int) % 6
    f = h * 6 - np.floor(h * 6)
    p, q, t = v * (1 - s), v * (1 - f * s), v * (1 - (1 - f) * s)
    choices = [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)]
    out = np.zeros((h.size, 3))
    for k, (r, g, b) in enumerate(choices):
        sel = i == k
        out[sel] = np.stack([r[sel], g[sel], b[sel]], axis=1)
    return out


def recolour(img, hue_degrees, lift=1.0):
    """Moves every coloured pixel to one hue; greys, black and white stay."""
    a = np.asarray(img).astype(np.float64) / 255.0
    h, s, v = _rgb_to_hsv(a[:, :, :3].reshape(-1, 3))
    coloured = s > 0.18
    h = np.where(coloured, (hue_degrees / 360.0) % 1.0, h)
    s = np.where(coloured, np.maximum(s, 0.55), s)
    v = np.where(coloured, np.minimum(v * lift, 1.0), v)
    rgb = _hsv_to_rgb(h, s, v).reshape(a.shape[0], a.shape[1], 3)
    return Image.fromarray((np.dstack([rgb, a[:, :, 3:]]) * 255).round().astype(np.uint8), "RGBA")


def recolour_band(img, band, hue_degrees=None, saturation=1.0, lift=1.0):
    """Recolours only the coloured pixels whose hue lies in band (degrees, inclusive): a cape
    or a coat, so two pictures drawn from one emoji tell apart while skin and eyes stay."""
    a = np.asarray(img).astype(np.float64) / 255.0
    h, s, v = _rgb_to_hsv(a[:, :, :3].reshape(-1, 3))
    degrees = h * 360.0
    inside = (s > 0.18) & (degrees >= band[0]) & (degrees <= band[1])
    if hue_degrees is not None:
        h = np.where(inside, (hue_degrees / 360.0) % 1.0, h)
    s = np.where(inside, np.clip(s * saturation, 0.0, 1.0), s)
    v = np.where(inside, np.minimum(v * lift, 1.0), v)
    rgb = _hsv_to_rgb(h, s, v).reshape(a.shape[0], a.shape[1], 3)
    return Image.fromarray((np.dstack([rgb, a[:, :, 3:]]) * 255).round().astype(np.uint8), "RGBA")


def palettized(img):
    """Palette with alpha: a quarter of the size of a full-colour PNG, no visible loss."""
    return img.quantize(colors=256, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE)


def picture(entry, count):
    """The icon exactly as it is saved (palette image)."""
    if "letter" in entry:
        # The letter is fitted on its saved form, whose edge the outline is traced from.
        return draw_letter.fitted(entry, count, lambda im: palettized(im).convert("RGBA"))
    img = emoji(entry["emoji"])
    if "band" in entry:
        img = recolour_band(img, entry["band"], entry.get("hue"), entry.get("saturation", 1.0),
                            entry.get("lift", 1.0))
    elif "hue" in entry:
        img = recolour(img, entry["hue"], entry.get("lift", 1.0))
    return img


def save_small(img, path):
    palettized(img).save(path, optimize=True)


def _one(job):
    key, entry, count, out_dir = job
    save_small(picture(entry, count), os.path.join(out_dir, key + ".png"))
    return key


def main(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    counts = dict(table())
    jobs = [(key, entry, counts[key], out_dir) for key, entry in load_map().items()]
    with multiprocessing.Pool() as pool:
        done = pool.map(_one, jobs)
    print(f"drew {len(done)} icons", file=sys.stderr)


if __name__ == "__main__":
    main(sys.argv[1])
