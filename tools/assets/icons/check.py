"""Checks the outline table against its pictures and writes the contact sheets.

For every key: the point count, the table's invariants, how closely the outline hugs the
picture's visible edge, and the two drawing scores that a noisy trace of the picture's edge
earns against the outline. Exits non-zero when anything fails."""
import json
import os
import sys

import numpy as np
from PIL import Image, ImageDraw

import render
import silhouette as sil

EDGE_NEAR = 12.0        # px: an outline point counts as on the edge within this
EDGE_SHARE = 0.95       # share of points that must be on the edge
MAX_INSIDE = 8.0        # px: no point deeper inside the body than this
CHECK_DISTANCE = 40.0   # DrawLineCheckDistance
POINT_DISTANCE = 5.0    # DrawLinePointDistance
NOISE = 3.0             # px of hand shake in the simulated trace
MIN_SCORE = 0.5
SHARED = [["BikaQiu", "Pikaqiu"],
          ["Rainbow_Blue", "Rainbow_Green", "Rainbow_Red", "Rainbow_Yellow"]]


def point_to_line_sqr_dis(s, e, p):
    """The game's measure between point p and the segments s[i]-e[i] (arrays of segments)."""
    beside = (((s[:, 0] <= p[0]) & (p[0] <= e[:, 0])) | ((s[:, 0] >= p[0]) & (p[0] >= e[:, 0])) |
              ((s[:, 1] <= p[1]) & (p[1] <= e[:, 1])) | ((s[:, 1] >= p[1]) & (p[1] >= e[:, 1])))
    d = p - s
    u = e - s
    uu = np.sum(u * u, axis=1)
    k = np.where(uu < np.finfo(np.float32).tiny, 0.0, np.sum(d * u, axis=1) / np.where(uu > 0, uu, 1))
    perp = np.sum((d - u * k[:, None]) ** 2, axis=1)
    ends = np.minimum(np.sum(d * d, axis=1), np.sum((p - e) ** 2, axis=1))
    return np.where(beside, perp, ends)


def get_progress(strokes, outline, t=CHECK_DISTANCE):
    """Coverage: share of outline points near some drawn segment."""
    segs = [(st[k - 1], st[k]) for st in strokes if len(st) >= 2 for k in range(1, len(st))]
    if not segs:
        return 0.0
    s = np.array([a for a, _ in segs]); e = np.array([b for _, b in segs])
    hit = sum(1 for p in outline if np.any(point_to_line_sqr_dis(s, e, p) <= t * t))
    return hit / len(outline)


def get_progress2(strokes, outline, t=CHECK_DISTANCE):
    """Precision: share of drawn points near the closed outline."""
    pts = [p for st in strokes for p in st]
    if not pts:
        return 0.0
    s = np.asarray(outline); e = np.roll(s, -1, axis=0)
    hit = sum(1 for p in pts if np.any(point_to_line_sqr_dis(s, e, np.asarray(p)) <= t * t))
    return hit / len(pts)


def visible_edge(img):
    """Every boundary of the visible silhouette, densely, in the line frame."""
    loops = sil.contour_loops(sil.alpha(img))
    return np.vstack([sil.to_line_frame(l) for l in loops]), loops


def alpha_at(img, pts):
    a = sil.alpha(img)
    cols = np.clip(np.round(pts[:, 0] + sil.SIZE / 2 - 0.5).astype(int), 0, sil.SIZE - 1)
    rows = np.clip(np.round(sil.SIZE / 2 - pts[:, 1] - 0.5).astype(int), 0, sil.SIZE - 1)
    return a[rows, cols]


def edge_distance(pts, edge):
    """Distance in px from each point to the nearest point of the visible edge."""
    return np.sqrt(((pts[:, None, :] - edge[None, :, :]) ** 2).sum(axis=2)).min(axis=1)


def edge_fit(img, pts, edge):
    """The share of points on the edge, and how deep the deepest point lies inside the body."""
    dist = edge_distance(pts, edge)
    inside = alpha_at(img, pts) >= 0.5
    depth = float(dist[inside].max()) if inside.any() else 0.0
    return float(np.mean(dist <= EDGE_NEAR)), depth


def chord_depth(img, pts, edge, steps=12):
    """How deep the straight segments between outline points cut into the body, in px."""
    closed = np.vstack([pts, pts[:1]])
    t = np.linspace(0, 1, steps)[:, None]
    samples = np.concatenate([a + (b - a) * t for a, b in zip(closed[:-1], closed[1:])])
    inside = samples[alpha_at(img, samples) >= 0.5]
    if not len(inside):
        return 0.0
    return float(edge_distance(inside, edge).max())


def noisy_trace(loops, rng):
    """What a careful finger draws: the picture's outer edge, points 5 apart, a little shake,
    lifted twice along the way."""
    edge = sil.to_line_frame(max(loops, key=lambda l: abs(sil.signed_area(l))))
    closed = np.vstack([edge, edge[:1]])
    seg = np.sqrt(np.sum(np.diff(closed, axis=0) ** 2, axis=1))
    s = np.concatenate([[0.0], np.cumsum(seg)])
    at = np.arange(0, s[-1], POINT_DISTANCE)
    pts = np.stack([np.interp(at, s, closed[:, 0]), np.interp(at, s, closed[:, 1])], axis=1)
    pts = pts + rng.normal(0, NOISE, pts.shape)
    cuts = sorted(rng.choice(np.arange(5, len(pts) - 5), 2, replace=False))
    return [pts[:cuts[0]], pts[cuts[0] + 1:cuts[1]], pts[cuts[1] + 1:]]


def invariants(pts, count):
    errs = []
    p = np.asarray(pts)
    if len(p) != count:
        errs.append(f"{len(p)} points, want {count}")
    if np.abs(p).max() > 256:
        errs.append("coordinate outside -256..256")
    m = np.abs(p).max()
    if not 197.5 <= m <= 256:
        errs.append(f"largest coordinate {m}")
    c = (p.min(axis=0) + p.max(axis=0)) / 2
    if np.hypot(*c) > 46:
        errs.append(f"bounding-box centre {c}")
    if np.any(np.abs(p * 10 - np.round(p * 10)) > 1e-6):
        errs.append("more than one decimal")
    if sil.signed_area(p) <= 0:
        errs.append("not counter-clockwise")
    gap = float(np.hypot(*(p[-1] - p[0])))
    if not 2 <= gap <= 342.4 or np.all(p[-1] == p[0]):
        errs.append(f"last point {gap:.1f} from first")
    if p[:, 1].max() - p[0, 1] > 40:
        errs.append("does not start near the top")
    return errs


def contact_sheets(results, icon_dir, out_dir, per_page=49, cell=256):
    cols = 7
    paths = []
    for page in range(0, len(results), per_page):
        chunk = results[page:page + per_page]
        rows = (len(chunk) + cols - 1) // cols
        sheet = Image.new("RGB", (cols * cell, rows * (cell + 16)), "white")
        draw = ImageDraw.Draw(sheet)
        for i, r in enumerate(chunk):
            img = Image.open(os.path.join(icon_dir, r["key"] + ".png")).convert("RGBA")
            tile = Image.new("RGBA", img.size, (235, 238, 242, 255))
            tile.alpha_composite(img)
            d = ImageDraw.Draw(tile)
            xy = [(x + 256, 256 - y) for x, y in r["points"]]
            d.line(xy + [xy[0]], fill=(255, 0, 60, 255), width=3)
            for q in xy:
                d.ellipse([q[0] - 2.5, q[1] - 2.5, q[0] + 2.5, q[1] + 2.5], fill=(20, 20, 20, 255))
            d.ellipse([xy[0][0] - 7, xy[0][1] - 7, xy[0][0] + 7, xy[0][1] + 7], fill=(0, 90, 255, 255))
            x0, y0 = (i % cols) * cell, (i // cols) * (cell + 16)
            sheet.paste(tile.convert("RGB").resize((cell, cell), Image.Resampling.LANCZOS), (x0, y0))
            bad = "" if r["ok"] else " !"
            draw.text((x0 + 3, y0 + cell + 2), f"{r['key']} {r['near'] * 100:.0f}%{bad}", fill="black")
        path = os.path.join(out_dir, f"contact_sheet_{page // per_page + 1}.png")
        sheet.save(path)
        paths.append(path)
    return paths


def score_examples():
    """The scores reproduce the game's own worked examples."""
    errs = []
    s, e = np.array([[0.0, 0.0]]), np.array([[10.0, 0.0]])
    if point_to_line_sqr_dis(s, e, np.array([-100.0, 0.0]))[0] != 0:
        errs.append("measure of (-100, 0) is not 0")
    if point_to_line_sqr_dis(s, e, np.array([20.0, 5.0]))[0] != 125:
        errs.append("measure of (20, 5) is not 125")
    square = np.array([[0.0, 0.0], [100.0, 0.0], [100.0, 100.0], [0.0, 100.0]])
    stroke = [np.array([[0.0, 10.0], [100.0, 10.0]])]
    if (get_progress(stroke, square), get_progress2(stroke, square)) != (0.5, 1.0):
        errs.append("square example does not score 0.5 and 1")
    return errs


def blind_spots(outlines, icon_dir):
    """The check must fail an outline that plainly misses its picture: a copy moved 30 px."""
    key = next(iter(outlines))
    img = Image.open(os.path.join(icon_dir, key + ".png")).convert("RGBA")
    moved = np.asarray(outlines[key]) + [30.0, 0.0]
    edge, _ = visible_edge(img)
    near, depth = edge_fit(img, moved, edge)
    misses = near < EDGE_SHARE or depth > MAX_INSIDE
    return [] if misses else [f"the edge check passes {key} moved by 30 px"]


def main(outlines_file, icon_dir, out_dir):
    with open(outlines_file, encoding="utf-8") as f:
        outlines = json.load(f)
    rng = np.random.default_rng(7)
    results, failures = [], []
    table = render.table()
    if [k for k, _ in table] != list(outlines):
        failures.append("keys or their order differ from the table")
    for key, count in table:
        pts = np.asarray(outlines.get(key, []), dtype=np.float64)
        errs = invariants(pts, count) if len(pts) else ["missing"]
        img = Image.open(os.path.join(icon_dir, key + ".png")).convert("RGBA")
        edge, loops = visible_edge(img)
        near, depth = edge_fit(img, pts, edge)
        if near < EDGE_SHARE:
            errs.append(f"only {near * 100:.1f}% of points within {EDGE_NEAR} px of the edge")
        if depth > MAX_INSIDE:
            errs.append(f"a point {depth:.1f} px inside the body")
        cut = chord_depth(img, pts, edge)
        if cut > MAX_INSIDE:
            errs.append(f"a segment cuts {cut:.1f} px into the body")
        strokes = noisy_trace(loops, rng)
        cov, prec = get_progress(strokes, pts), get_progress2(strokes, pts)
        if cov < MIN_SCORE or prec < MIN_SCORE:
            errs.append(f"trace scores {cov:.2f} / {prec:.2f}")
        results.append({"key": key, "points": pts.tolist(), "near": near, "depth": depth, "cut": cut,
                        "coverage": cov, "precision": prec, "ok": not errs})
        failures += [f"{key}: {e}" for e in errs]
    for group in SHARED:
        if any(outlines[k] != outlines[group[0]] for k in group):
            failures.append(f"{', '.join(group)} do not share one list")
    failures += blind_spots(outlines, icon_dir) + score_examples()
    total = sum(len(v) for v in outlines.values())
    if total != 10956:
        failures.append(f"{total} points in all")
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, "check_report.txt"), "w", encoding="utf-8") as f:
        f.write("key near% point_inside_px segment_cut_px coverage precision\n")
        for r in results:
            f.write(f"{r['key']} {r['near'] * 100:.1f} {r['depth']:.1f} {r['cut']:.1f} "
                    f"{r['coverage']:.3f} {r['precision']:.3f}\n")
    sheets = contact_sheets(results, icon_dir, out_dir)
    worst_near = min(results, key=lambda r: r["near"])
    worst_cov = min(results, key=lambda r: r["coverage"])
    worst_prec = min(results, key=lambda r: r["precision"])
    deepest = max(results, key=lambda r: r["depth"])
    deepest_cut = max(results, key=lambda r: r["cut"])
    print(f"check: {len(results)} outlines, {total} points; "
          f"worst edge share {worst_near['key']} {worst_near['near'] * 100:.1f}%, "
          f"deepest point {deepest['key']} {deepest['depth']:.1f} px, "
          f"deepest segment cut {deepest_cut['key']} {deepest_cut['cut']:.1f} px, "
          f"worst coverage {worst_cov['key']} {worst_cov['coverage']:.3f}, "
          f"worst precision {worst_prec['key']} {worst_prec['precision']:.3f}")
    print("contact sheets: " + " ".join(sheets))
    for line in failures:
        print("FAIL " + line)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3]))
