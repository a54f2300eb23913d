"""Reads emoji art from the pinned iconify package and rasterizes it with rsvg-convert."""
import io
import json
import os
import subprocess

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
PACKAGE = os.path.join(HERE, "..", "node_modules", "@iconify-json", "fluent-emoji-flat", "icons.json")

_collection = None


def collection():
    global _collection
    if _collection is None:
        with open(PACKAGE, encoding="utf-8") as f:
            _collection = json.load(f)
    return _collection


def svg_text(name):
    data = collection()
    icons = data["icons"]
    if name not in icons:
        alias = data.get("aliases", {}).get(name)
        if alias is None:
            raise KeyError(f"emoji '{name}' is not in fluent-emoji-flat")
        name = alias["parent"]
    icon = icons[name]
    left = icon.get("left", data.get("left", 0))
    top = icon.get("top", data.get("top", 0))
    width = icon.get("width", data.get("width", 16))
    height = icon.get("height", data.get("height", 16))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{left} {top} {width} {height}" '
            f'width="{width}" height="{height}">{icon["body"]}</svg>')


def rasterize(name, size):
    """The emoji drawn at size x size pixels, as an RGBA image."""
    res = subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size)],
                         input=svg_text(name).encode("utf-8"), capture_output=True, check=True)
    return Image.open(io.BytesIO(res.stdout)).convert("RGBA")
