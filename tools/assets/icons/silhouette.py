"""Silhouette geometry shared by the tracer, the letter drawer and the checker (numpy only)."""
import numpy as np

SIZE = 512
CLOSE_RADIUS = 24
DILATE_RADIUS = 6
BLUR_SIGMA = 3.0
PAD = CLOSE_RADIUS + DILATE_RADIUS + 12


def _row_max(a, half):
    """Running maximum over [x - half, x + half] along rows (doubling windows)."""
    if half <= 0:
        return a.copy()
    w = a.shape[1]
    width = 2 * half + 1
    pad = np.pad(a, ((0, 0), (half, half + width)), mode="constant", constant_values=a.min())
    m, span = pad, 1
    while span * 2 <= width:
        m = np.maximum(m[:, :-span], m[:, span:])
        span *= 2
    # Two windows of length `span` cover the whole window of length `width`.
    return np.maximum(m[:, :w], m[:, width - span:width - span + w])


def dilate(field, radius):
    """Grey dilation by a disk: the largest value within `radius` (binary masks work too)."""
    f = field.astype(np.float64)
    out = np.full_like(f, f.min())
    h = f.shape[0]
    for dy in range(-radius, radius + 1):
        half = int(np.floor(np.sqrt(radius * radius - dy * dy)))
        rows = _row_max(f, half)
        if dy >= 0:
            out[dy:] = np.maximum(out[dy:], rows[:h - dy])
        else:
            out[:h + dy] = np.maximum(out[:h + dy], rows[-dy:])
    return out


def erode(field, radius):
    return -dilate(-field.astype(np.float64), radius)


def gaussian_blur(field, sigma):
    r = int(np.ceil(3 * sigma))
    x = np.arange(-r, r + 1)
    k = np.exp(-x * x / (2 * sigma * sigma))
    k /= k.sum()
    padded = np.pad(field, r, mode="edge")
    tmp = sum(k[i] * padded[:, i:i + field.shape[1]] for i in range(2 * r + 1))
    return sum(k[i] * tmp[i:i + field.shape[0], :] for i in range(2 * r + 1))


def alpha(rgba):
    return np.asarray(rgba)[:, :, 3].astype(np.float64) / 255.0


def traceable_field(rgba, close_radius=CLOSE_RADIUS):
    """Closes small gaps and thin parts, grows the body a little and softens it.

    Works on the soft alpha, not a thresholded mask, so that edges keep their sub-pixel place."""
    m = np.pad(alpha(rgba), PAD)
    m = erode(dilate(m, close_radius), close_radius)
    m = dilate(m, DILATE_RADIUS)
    return gaussian_blur(m, BLUR_SIGMA), PAD


def contour_loops(field, level=0.5):
    """Marching squares: closed loops in (x, y) pixel coordinates, x right, y down, at pixel centres."""
    f = np.pad(field, 1, constant_values=0.0)
    h, w = f.shape
    a = f[:-1, :-1]; b = f[:-1, 1:]; c = f[1:, 1:]; d = f[1:, :-1]
    idx = ((a > level) * 1 + (b > level) * 2 + (c > level) * 4 + (d > level) * 8)
    ys, xs = np.nonzero((idx > 0) & (idx < 15))

    def interp(p, q):
        return (level - p) / (q - p)

    # Edge points keyed by grid edge, so segments chain exactly.
    segs = {}
    # edges of a cell (y, x): top (a-b), right (b-c), bottom (d-c), left (a-d)
    table = {1: [(3, 0)], 2: [(0, 1)], 3: [(3, 1)], 4: [(1, 2)], 5: [(3, 0), (1, 2)],
             6: [(0, 2)], 7: [(3, 2)], 8: [(2, 3)], 9: [(2, 0)], 10: [(0, 1), (2, 3)],
             11: [(2, 1)], 12: [(1, 3)], 13: [(1, 0)], 14: [(0, 3)]}
    for y, x in zip(ys.tolist(), xs.tolist()):
        code = int(idx[y, x])
        keys = ((("h", y, x)), (("v", y, x + 1)), (("h", y + 1, x)), (("v", y, x)))
        for e0, e1 in table[code]:
            segs[keys[e0]] = keys[e1]
    pts = {}

    def point(key):
        if key not in pts:
            kind, y, x = key
            if kind == "h":
                t = interp(f[y, x], f[y, x + 1])
                pts[key] = (x + t - 1.0, y - 1.0)
            else:
                t = interp(f[y, x], f[y + 1, x])
                pts[key] = (x - 1.0, y + t - 1.0)
        return pts[key]

    loops = []
    seen = set()
    for start in segs:
        if start in seen:
            continue
        loop = []
        key = start
        while key not in seen and key in segs:
            seen.add(key)
            loop.append(point(key))
            key = segs[key]
        if len(loop) >= 3:
            loops.append(np.array(loop))
    return loops


def signed_area(p):
    x, y = p[:, 0], p[:, 1]
    return 0.5 * float(np.sum(x * np.roll(y, -1) - np.roll(x, -1) * y))


def to_line_frame(loop_px, offset=0):
    """Pixel centres (x right, y down) -> line frame (origin at the picture centre, y up)."""
    x = loop_px[:, 0] - offset + 0.5 - SIZE / 2
    y = SIZE / 2 - (loop_px[:, 1] - offset + 0.5)
    return np.stack([x, y], axis=1)


def outer_contour(field, offset=0):
    """Largest loop of the field at one half, counter-clockwise in the line frame."""
    loops = contour_loops(field)
    best = max(loops, key=lambda l: abs(signed_area(l)))
    pts = to_line_frame(best, offset)
    if signed_area(pts) < 0:
        pts = pts[::-1]
    return pts


def resample(loop, count, start):
    """`count` points spaced evenly by arc length, the first at the loop point nearest `start`."""
    i0 = int(np.argmin(np.sum((loop - np.asarray(start)) ** 2, axis=1)))
    # Project the start onto the two segments around the nearest vertex for a sub-vertex start.
    loop = np.roll(loop, -i0, axis=0)
    closed = np.vstack([loop, loop[:1]])
    seg = np.sqrt(np.sum(np.diff(closed, axis=0) ** 2, axis=1))
    s = np.concatenate([[0.0], np.cumsum(seg)])
    total = s[-1]
    shift = _start_shift(closed, s, np.asarray(start, dtype=float))
    targets = (shift + np.arange(count) * total / count) % total
    xs = np.interp(targets, s, closed[:, 0])
    ys = np.interp(targets, s, closed[:, 1])
    return np.stack([xs, ys], axis=1)


def _start_shift(closed, s, start):
    """Arc position of the point nearest `start` on the first or last segment."""
    best, best_d = 0.0, float(np.sum((closed[0] - start) ** 2))
    for a, b, s0 in ((closed[0], closed[1], s[0]), (closed[-2], closed[-1], s[-2])):
        u = b - a
        uu = float(u @ u)
        if uu <= 0:
            continue
        t = min(1.0, max(0.0, float((start - a) @ u) / uu))
        d = float(np.sum((a + t * u - start) ** 2))
        if d < best_d:
            best, best_d = s0 + t * np.sqrt(uu), d
    return best % s[-1]


TOP_BAND = 20


def top_centre(loop):
    """The loop point nearest the top centre among those within TOP_BAND of the top.

    Nearest in the plain sense would fall deep in a notch for a figure such as a bat."""
    cx = (loop[:, 0].min() + loop[:, 0].max()) / 2
    top = loop[:, 1].max()
    band = loop[loop[:, 1] >= top - TOP_BAND]
    return tuple(band[int(np.argmin(np.abs(band[:, 0] - cx) + (top - band[:, 1]) * 0.25))])


def trace(rgba, count, start=None, close_radius=CLOSE_RADIUS):
    """The outline of a picture: `count` points in the line frame, not yet rounded."""
    field, off = traceable_field(rgba, close_radius)
    loop = outer_contour(field, off)
    return resample(loop, count, top_centre(loop) if start is None else start)
