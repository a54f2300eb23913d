"""Reads emoji art from the pinned iconify package and rasterizes it with rsvg-convert."""
import json
import os
import subprocess
import tempfile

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
    """Returns the PNG file path of the emoji drawn at size x size pixels (caller deletes it)."""
    with tempfile.TemporaryDirectory() as tmp:
        svg = os.path.join(tmp, "in.svg")
        with open(svg, "w", encoding="utf-8") as f:
            f.write(svg_text(name))
        out = tempfile.NamedTemporaryFile(suffix=".png", delete=False)
        out.close()
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", out.name, svg],
                       check=True)
        return out.name
