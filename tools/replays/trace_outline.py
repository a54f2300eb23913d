#!/usr/bin/env python3
"""Writes a replay that traces a creature's outline on the draw screen, then taps fight.

Inputs come from the game itself, so the replay follows exactly what the game uses:
  inkbrawl --dump-outlines outlines.json
  inkbrawl --headless --seconds 3 --dump-state state.json      (gives drawFrame)
Usage:
  trace_outline.py outlines.json state.json KEY out.replay [--scribble] [--noise PX] [--start S]

One move a frame: the game hands an event out at the first frame whose time has reached it,
so each event is written half a frame before its frame. Written to four decimals, a time on
the frame itself would round past it now and then, and two moves would share a frame (the
canvas reads the pointer once a frame, so the first of them would be lost).
"""
import argparse
import json
import math
import random

FRAME = 1.0 / 60.0


def frame_time(frame):
    """The time at which an event comes due in this frame (counted from 1 at 1/60 s)."""
    return (frame - 0.5) * FRAME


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
    ap.add_argument("--start", type=float, default=2.5,
                    help="game seconds of the first touch (taken at the frame that reaches it)")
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
    first = math.ceil(args.start / FRAME - 1e-6)
    lines = [f"# traces {args.key}" + (" (scribble)" if args.scribble else "")]
    for i, (x, y) in enumerate(points):
        cx, cy = canvas_point(frame, x, y)
        cx += rng.uniform(-args.noise, args.noise)
        cy += rng.uniform(-args.noise, args.noise)
        lines.append(f"{frame_time(first + i):.4f} {'down' if i == 0 else 'move'} {cx:.1f} {cy:.1f}")
    last = first + len(points)
    lines.append(f"{frame_time(last):.4f} up {cx:.1f} {cy:.1f}")
    lines.append(f"{frame_time(last + 30):.4f} tap BtnAttack")
    with open(args.out, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
