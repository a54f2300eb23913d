"""Traces every icon picture into the outline table (tools/assets/out/outlines.json)."""
import json
import multiprocessing
import os
import sys

from PIL import Image

import render
import silhouette as sil


def tidy(v):
    r = round(float(v), 1)
    return 0.0 if r == 0 else r


def _picture(key, entry, icon_dir):
    """The saved picture, or for a 'band' tint the saved form of the untinted picture: a tint
    leaves the shape alone, so the outline stays the one the untinted picture gives."""
    if "band" in entry:
        plain = {k: v for k, v in entry.items() if k not in ("band", "hue", "saturation", "lift")}
        return render.palettized(render.picture(plain, 0)).convert("RGBA")
    return Image.open(os.path.join(icon_dir, key + ".png")).convert("RGBA")


def _one(job):
    key, count, entry, icon_dir = job
    img = _picture(key, entry, icon_dir)
    pts = sil.trace(img, count, entry.get("start"), entry.get("close", sil.CLOSE_RADIUS))
    return key, [[tidy(x), tidy(y)] for x, y in pts]


def main(icon_dir, out_file):
    entries = render.load_map()
    table = render.table()
    jobs = [(key, count, entries[key], icon_dir) for key, count in table
            if "shares" not in entries[key]]
    with multiprocessing.Pool() as pool:
        traced = dict(pool.map(_one, jobs))
    outlines = {}
    for key, _ in table:
        # A key with the same silhouette as another, in other colours, takes the very same list.
        outlines[key] = traced[entries[key].get("shares", key)]
    os.makedirs(os.path.dirname(out_file), exist_ok=True)
    with open(out_file, "w", encoding="utf-8") as f:
        json.dump(outlines, f, separators=(",", ":"))
    print(f"traced {len(outlines)} outlines, {sum(len(v) for v in outlines.values())} points",
          file=sys.stderr)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
