#!/usr/bin/python3
"""Writes the UI art as SVG sources (tools/assets/media/ui), rasterizes them with
rsvg-convert into assets/UI, shrinks each PNG to a palette where that costs nothing
visible, and writes assets/UI/slices.json (sizes, nine-slice borders, pivots)."""
import io
import json
import pathlib
import subprocess
import sys

import numpy as np
from PIL import Image

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import ui_scenes  # noqa: E402
import ui_widgets  # noqa: E402

ROOT = HERE.parents[2]
SVG_DIR = HERE / "ui"
OUT = ROOT / "assets" / "UI"
MAX_MEAN_ERROR = 0.6   # mean absolute error (0..255, premultiplied by alpha) of a palette image
MAX_P999_ERROR = 12    # and 99.9 % of its pixels within this on every channel


def premultiplied(rgba):
    a = rgba[..., 3:4] / 255.0
    return np.concatenate([rgba[..., :3] * a, rgba[..., 3:4]], axis=-1)


def optimise(png_bytes):
    """The smaller of the full-colour PNG and a 256-colour palette PNG that stays close."""
    img = Image.open(io.BytesIO(png_bytes)).convert("RGBA")
    best = io.BytesIO()
    img.save(best, "PNG", optimize=True)
    best_bytes = best.getvalue()
    ref = premultiplied(np.asarray(img).astype(float))
    pal = img.quantize(colors=256, method=Image.Quantize.LIBIMAGEQUANT)
    err = np.abs(premultiplied(np.asarray(pal.convert("RGBA")).astype(float)) - ref)
    if err.mean() <= MAX_MEAN_ERROR and np.percentile(err.max(axis=2), 99.9) <= MAX_P999_ERROR:
        buf = io.BytesIO()
        pal.save(buf, "PNG", optimize=True)
        if len(buf.getvalue()) < len(best_bytes):
            best_bytes = buf.getvalue()
    return best_bytes, img.size


def rasterize(name, svg):
    src = SVG_DIR / f"{name}.svg"
    src.write_text(svg.text(), encoding="utf-8")
    res = subprocess.run(["rsvg-convert", "-w", str(svg.width), "-h", str(svg.height), str(src)],
                         capture_output=True)
    if res.returncode != 0:
        raise RuntimeError(f"rsvg-convert failed on {src}: {res.stderr.decode()}")
    png = res.stdout
    data, size = optimise(png)
    (OUT / f"{name}.png").write_bytes(data)
    return size


def main():
    SVG_DIR.mkdir(parents=True, exist_ok=True)
    OUT.mkdir(parents=True, exist_ok=True)
    for old in list(SVG_DIR.glob("*.svg")) + list(OUT.glob("*.png")):
        old.unlink()
    manifest = {
        "about": "UI pictures in assets/UI. border = nine-slice insets in pixels "
                 "[left, top, right, bottom]; pivot, hotspot and label_rect "
                 "([x, y, width, height]) are in pixels from the top left.",
        "pictures": {},
        "backgrounds": {"about": ui_scenes.__doc__.strip()},
    }
    for name, (fn, slices, notes) in ui_widgets.PICTURES.items():
        w, h = rasterize(name, fn())
        entry = {"file": f"{name}.png", "size": [w, h]}
        if slices is not None:
            entry["border"] = slices
        entry.update(notes)
        manifest["pictures"][name] = entry
    for name, (fn, notes) in ui_scenes.SCENES.items():
        w, h = rasterize(name, fn())
        manifest["backgrounds"][name] = {"file": f"{name}.png", "size": [w, h], **notes}
    (OUT / "slices.json").write_text(json.dumps(manifest, ensure_ascii=False, indent=1) + "\n",
                                     encoding="utf-8")
    total = sum(p.stat().st_size for p in OUT.glob("*.png"))
    print(f"ui: {len(manifest['pictures'])} pictures, {len(ui_scenes.SCENES)} backgrounds, "
          f"{total} bytes")


if __name__ == "__main__":
    main()
