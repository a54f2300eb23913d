#!/usr/bin/env python3
"""Writes a replay that traces a creature's outline on the draw screen, then taps fight.

Inputs come from the game itself, so the replay follows exactly what the game uses:
  inkbrawl --dump-outlines outlines.json
  inkbrawl --headless --seconds 3 --dump-state state.json      (gives drawFrame)
Usage:
  trace_outline.py outlines.json state.json KEY out.replay [--scribble] [--noise PX] [--start S]
"""
import argparse
import json
import random


def canvas_point(frame, x, y):
    return (frame["originX"] + x * frame["scale"], frame["originY"] - y * frame["scale"])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("outlines")
    ap.add_argument("state")
    ap.add_argument("key")
    ap.add_argument("out")
    ap.add_argument("--scribble", action="store_true", help="scribble in one corner instead")
    ap.add_argument("--noise", type=float, default=2.0, help="hand shake in canvas pixels")
    ap.add_argument("--start", type=float, default=2.5, help="game seconds of the first touch")
    ap.add_argument("--seed", type=int, default=7)
    args = ap.parse_args()

    with open(args.outlines) as f:
        outline = json.load(f)[args.key]
    with open(args.state) as f:
        frame = json.load(f)["drawFrame"]
    rng = random.Random(args.seed)

    if args.scribble:
        points = [(-230 + 8 * (i % 5), 230 - 6 * (i // 5)) for i in range(25)]
    else:
        points = outline + outline[:1]  # back to the start closes the figure
    step = 1.0 / 60.0
    t = args.start
    lines = [f"# traces {args.key}" + (" (scribble)" if args.scribble else "")]
    for i, (x, y) in enumerate(points):
        cx, cy = canvas_point(frame, x, y)
        cx += rng.uniform(-args.noise, args.noise)
        cy += rng.uniform(-args.noise, args.noise)
        lines.append(f"{t:.4f} {'down' if i == 0 else 'move'} {cx:.1f} {cy:.1f}")
        t += step
    lines.append(f"{t:.4f} up {cx:.1f} {cy:.1f}")
    lines.append(f"{t + 0.5:.4f} tap BtnAttack")
    with open(args.out, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
