#!/usr/bin/env python3
"""Paints the title picture: an old chart of an imagined world with the name
lettered over it in gold, framed, with a pale ribbon along the bottom where the
title screen writes its two lines of text in black.

    tools/assets/make-title.py [OUTPUT-FOLDER [PREVIEW.png]]

writes OUTPUT-FOLDER/title.bmp and OUTPUT-FOLDER/notice.txt (default
resources/title) and the PNG preview (default docs/title.png). Everything is computed here from fixed seeds with the
standard library only; the lettering takes its outlines from DejaVu Serif Bold
Condensed (fonts-dejavu-core). The picture is 600 x 400 with a 256-colour palette.
"""

import math
import struct
import sys
import zlib
from pathlib import Path

W, H = 600, 400
# The title screen writes this under the version line, in black on the ribbon.
NOTICE = "A game of territories and armies, made for the Linux desktop."
FONT = Path("/usr/share/fonts/truetype/dejavu/DejaVuSerifCondensed-Bold.ttf")


# ---------------------------------------------------------------- helpers

def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def smooth(e0, e1, x):
    t = clamp((x - e0) / (e1 - e0))
    return t * t * (3 - 2 * t)


def mixc(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t)


def hash01(ix, iy, seed):
    n = (ix * 374761393 + iy * 668265263 + seed * 982451653) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    n ^= n >> 16
    return n / 4294967296.0


class Rng:
    """A small xorshift generator, so that the picture never depends on the
    library's random module."""

    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF or 1

    def next(self):
        s = self.s
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        self.s = s
        return s / 4294967296.0


def fbm(octaves, base, seed, gain=0.5):
    """Fractal value noise over the whole picture, about 0..1."""
    out = [0.0] * (W * H)
    amp, total, cell = 1.0, 0.0, base
    for o in range(octaves):
        nx, ny = int(W / cell) + 2, int(H / cell) + 2
        lat = [[hash01(i, j, seed * 31 + o) for i in range(nx + 1)] for j in range(ny + 1)]
        xi, xw = [], []
        for x in range(W):
            f = x / cell
            i = int(f)
            t = f - i
            xi.append(i)
            xw.append(t * t * (3 - 2 * t))
        for y in range(H):
            f = y / cell
            j = int(f)
            t = f - j
            ty = t * t * (3 - 2 * t)
            r0, r1 = lat[j], lat[j + 1]
            row = y * W
            for x in range(W):
                i = xi[x]
                tx = xw[x]
                a = r0[i] + (r0[i + 1] - r0[i]) * tx
                b = r1[i] + (r1[i + 1] - r1[i]) * tx
                out[row + x] += amp * (a + (b - a) * ty)
        total += amp
        amp *= gain
        cell /= 2.0
    return [v / total for v in out]


# ---------------------------------------------------------------- lettering

class Font:
    """Just enough of a TrueType reader for simple glyph outlines."""

    def __init__(self, path):
        d = path.read_bytes()
        self.d = d
        n = struct.unpack_from(">H", d, 4)[0]
        self.t = {}
        for k in range(n):
            tag, _, off, ln = struct.unpack_from(">4sIII", d, 12 + 16 * k)
            self.t[tag.decode("latin-1")] = off
        head = self.t["head"]
        self.upem = struct.unpack_from(">H", d, head + 18)[0]
        self.longloca = struct.unpack_from(">h", d, head + 50)[0] == 1
        self.nmetrics = struct.unpack_from(">H", d, self.t["hhea"] + 34)[0]
        self.cmap = self._cmap()

    def _cmap(self):
        d, base = self.d, self.t["cmap"]
        n = struct.unpack_from(">H", d, base + 2)[0]
        for k in range(n):
            pid, eid, off = struct.unpack_from(">HHI", d, base + 4 + 8 * k)
            sub = base + off
            if (pid, eid) in ((3, 1), (0, 3)) and struct.unpack_from(">H", d, sub)[0] == 4:
                seg = struct.unpack_from(">H", d, sub + 6)[0] // 2
                ends = struct.unpack_from(">%dH" % seg, d, sub + 14)
                starts = struct.unpack_from(">%dH" % seg, d, sub + 16 + 2 * seg)
                deltas = struct.unpack_from(">%dh" % seg, d, sub + 16 + 4 * seg)
                roff_at = sub + 16 + 6 * seg
                roffs = struct.unpack_from(">%dH" % seg, d, roff_at)
                m = {}
                for s in range(seg):
                    for c in range(starts[s], min(ends[s], 0x2FF) + 1):
                        if roffs[s] == 0:
                            g = (c + deltas[s]) & 0xFFFF
                        else:
                            at = roff_at + 2 * s + roffs[s] + 2 * (c - starts[s])
                            g = struct.unpack_from(">H", d, at)[0]
                            if g:
                                g = (g + deltas[s]) & 0xFFFF
                        m[c] = g
                return m
        raise SystemExit("no usable character map in " + str(FONT))

    def advance(self, g):
        k = min(g, self.nmetrics - 1)
        return struct.unpack_from(">H", self.d, self.t["hmtx"] + 4 * k)[0]

    def outline(self, ch):
        """Contours of one character as lists of (x, y) in font units, y up,
        with the quadratic curves flattened."""
        d = self.d
        g = self.cmap[ord(ch)]
        loca = self.t["loca"]
        if self.longloca:
            a, b = struct.unpack_from(">II", d, loca + 4 * g)
        else:
            a, b = (2 * v for v in struct.unpack_from(">HH", d, loca + 2 * g))
        if a == b:
            return [], self.advance(g)
        p = self.t["glyf"] + a
        nc = struct.unpack_from(">h", d, p)[0]
        if nc < 0:
            raise SystemExit("composite glyph for %r is not supported" % ch)
        ends = struct.unpack_from(">%dH" % nc, d, p + 10)
        npts = ends[-1] + 1
        q = p + 10 + 2 * nc
        q += 2 + struct.unpack_from(">H", d, q)[0]
        flags = []
        while len(flags) < npts:
            f = d[q]
            q += 1
            flags.append(f)
            if f & 8:
                r = d[q]
                q += 1
                flags.extend([f] * r)
        coords = []
        for short, same in ((2, 16), (4, 32)):
            v, vals = 0, []
            for f in flags:
                if f & short:
                    dv = d[q]
                    q += 1
                    v += dv if f & same else -dv
                elif not f & same:
                    v += struct.unpack_from(">h", d, q)[0]
                    q += 2
                vals.append(v)
            coords.append(vals)
        contours, start = [], 0
        for e in ends:
            pts = [(coords[0][i], coords[1][i], flags[i] & 1) for i in range(start, e + 1)]
            start = e + 1
            contours.append(self._flatten(pts))
        return contours, self.advance(g)

    @staticmethod
    def _flatten(pts):
        n = len(pts)
        # start on an on-curve point (or an implied one)
        k0 = next((i for i in range(n) if pts[i][2]), None)
        if k0 is None:
            a, b = pts[0], pts[1]
            first = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
            seq = pts[1:] + pts[:1]
        else:
            first = pts[k0][:2]
            seq = pts[k0 + 1:] + pts[:k0]
        out = [first]
        cur = first
        ctrl = None
        for x, y, on in seq + [(first[0], first[1], 1)]:
            if on:
                if ctrl is None:
                    out.append((x, y))
                else:
                    for s in range(1, 9):
                        t = s / 8
                        u = 1 - t
                        out.append((u * u * cur[0] + 2 * u * t * ctrl[0] + t * t * x,
                                    u * u * cur[1] + 2 * u * t * ctrl[1] + t * t * y))
                    ctrl = None
                cur = (x, y)
            else:
                if ctrl is not None:
                    mx, my = (ctrl[0] + x) / 2, (ctrl[1] + y) / 2
                    for s in range(1, 9):
                        t = s / 8
                        u = 1 - t
                        out.append((u * u * cur[0] + 2 * u * t * ctrl[0] + t * t * mx,
                                    u * u * cur[1] + 2 * u * t * ctrl[1] + t * t * my))
                    cur = (mx, my)
                ctrl = (x, y)
        return out


def coverage(polys, sub=5):
    """Anti-aliased coverage (0..1) of polygons under the nonzero rule, as a
    dict {row: list of W floats} for the rows they touch."""
    edges = []
    ymin, ymax = H, 0
    for poly in polys:
        for i in range(len(poly)):
            x0, y0 = poly[i]
            x1, y1 = poly[(i + 1) % len(poly)]
            if y0 == y1:
                continue
            w = 1
            if y0 > y1:
                x0, y0, x1, y1, w = x1, y1, x0, y0, -1
            edges.append((y0, y1, x0, (x1 - x0) / (y1 - y0), w))
            ymin = min(ymin, y0)
            ymax = max(ymax, y1)
    rows = {}
    for y in range(max(0, int(ymin)), min(H, int(ymax) + 1)):
        acc = None
        for s in range(sub):
            sy = y + (s + 0.5) / sub
            xs = [(e[2] + (sy - e[0]) * e[3], e[4]) for e in edges if e[0] <= sy < e[1]]
            if not xs:
                continue
            xs.sort()
            if acc is None:
                acc = [0.0] * (W + 1)
            wind = 0
            for k in range(len(xs) - 1):
                wind += xs[k][1]
                if wind == 0:
                    continue
                a = clamp(xs[k][0], 0, W)
                b = clamp(xs[k + 1][0], 0, W)
                if b <= a:
                    continue
                ia, ib = int(a), int(b)
                if ia == ib:
                    acc[ia] += (b - a) / sub
                else:
                    acc[ia] += (ia + 1 - a) / sub
                    for i in range(ia + 1, ib):
                        acc[i] += 1.0 / sub
                    acc[ib] += (b - ib) / sub
        if acc is not None:
            rows[y] = [min(1.0, v) for v in acc[:W]]
    return rows


def text_polys(font, text, px_height, x, baseline, tracking=0.0, kern=None):
    """Outlines of a line of text, scaled so that capitals are px_height tall.
    Returns the polygons and the advance width."""
    cap = 1493.0  # DejaVu capital height in font units
    sc = px_height / cap
    polys, pen = [], x
    for i, ch in enumerate(text):
        cs, adv = font.outline(ch)
        for c in cs:
            polys.append([(pen + px * sc, baseline - py * sc) for px, py in c])
        pen += adv * sc + tracking
        if kern and i + 1 < len(text):
            pen += kern.get(text[i:i + 2], 0.0) * px_height
    return polys, pen - tracking - x


def text_width(font, text, px_height, tracking=0.0, kern=None):
    return text_polys(font, text, px_height, 0, 0, tracking, kern)[1]


# ---------------------------------------------------------------- canvas

class Canvas:
    def __init__(self):
        self.r = [0.0] * (W * H)
        self.g = [0.0] * (W * H)
        self.b = [0.0] * (W * H)

    def put(self, i, c, a=1.0):
        if a <= 0:
            return
        if a >= 1:
            self.r[i], self.g[i], self.b[i] = c
            return
        self.r[i] += (c[0] - self.r[i]) * a
        self.g[i] += (c[1] - self.g[i]) * a
        self.b[i] += (c[2] - self.b[i]) * a

    def fill(self, rows, colour, alpha=1.0):
        """Paint a coverage mask in one colour, or in colour(x, y) if callable."""
        for y, row in rows.items():
            base = y * W
            for x, a in enumerate(row):
                if a > 0:
                    c = colour(x, y) if callable(colour) else colour
                    self.put(base + x, c, a * alpha)


def grow(rows, radius):
    """Grey dilation of a mask by a disc, for outlines and shadows."""
    offs = [(dx, dy) for dy in range(-radius, radius + 1) for dx in range(-radius, radius + 1)
            if dx * dx + dy * dy <= radius * radius + radius]
    out = {}
    for y, row in rows.items():
        for dx, dy in offs:
            yy = y + dy
            if not 0 <= yy < H:
                continue
            o = out.setdefault(yy, [0.0] * W)
            for x in range(max(0, -dx), min(W, W - dx)):
                v = row[x]
                if v > o[x + dx]:
                    o[x + dx] = v
    return out


def blur(rows, radius):
    """Box blur (twice) of a mask, returned over the rows it reaches."""
    if not rows:
        return {}
    y0, y1 = max(0, min(rows) - 2 * radius), min(H - 1, max(rows) + 2 * radius)
    grid = [rows.get(y, [0.0] * W)[:] for y in range(y0, y1 + 1)]
    n = 2 * radius + 1
    for _ in range(2):
        for row in grid:
            s, out = 0.0, [0.0] * W
            for x in range(-radius, W + radius):
                if x + radius < W:
                    s += row[x + radius]
                if 0 <= x - radius - 1 < W:
                    s -= row[x - radius - 1]
                if 0 <= x < W:
                    out[x] = s / n
            row[:] = out
        cols = len(grid)
        for x in range(W):
            s, col = 0.0, [0.0] * cols
            for y in range(-radius, cols + radius):
                if y + radius < cols:
                    s += grid[y + radius][x]
                if 0 <= y - radius - 1 < cols:
                    s -= grid[y - radius - 1][x]
                if 0 <= y < cols:
                    col[y] = s / n
            for y in range(cols):
                grid[y][x] = col[y]
    return {y0 + k: grid[k] for k in range(len(grid))}


def shift(rows, dx, dy):
    out = {}
    for y, row in rows.items():
        if 0 <= y + dy < H:
            o = [0.0] * W
            for x in range(max(0, -dx), min(W, W - dx)):
                o[x + dx] = row[x]
            out[y + dy] = o
    return out


# ---------------------------------------------------------------- the world

LEVEL = 0.5
# Land shapes: centre, radii and weight of each mass; noise breaks them up.
MASSES = [
    (128, 225, 125, 112, 1.00),
    (322, 232, 72, 96, 0.90),
    (492, 205, 112, 118, 1.00),
    (58, 44, 64, 40, 0.55),
    (300, 24, 50, 26, 0.35),
    (556, 40, 56, 40, 0.50),
    (418, 356, 70, 40, 0.60),
]
PLAYER_COLOURS = [(196, 40, 32), (38, 74, 176), (226, 178, 30), (42, 134, 60),
                  (128, 52, 150), (222, 110, 30)]


def paint_world(cv):
    shape = fbm(6, 150, 7, 0.52)
    detail = fbm(3, 24, 11, 0.5)
    paper = fbm(4, 90, 23, 0.55)
    grain = fbm(2, 6, 29, 0.5)
    warp_x = fbm(3, 70, 13, 0.5)
    warp_y = fbm(3, 70, 17, 0.5)
    h = [0.0] * (W * H)
    for y in range(H):
        for x in range(W):
            i = y * W + x
            # warp the masses so that no coast keeps an oval outline
            qx = x + 90 * (warp_x[i] - 0.5)
            qy = y + 90 * (warp_y[i] - 0.5)
            bias = 0.0
            for cx, cy, rx, ry, s in MASSES:
                d = ((qx - cx) / rx) ** 2 + ((qy - cy) / ry) ** 2
                bias = max(bias, s * (1 - d))
            h[i] = 0.62 * shape[i] + 0.07 * detail[i] + 0.34 * max(-0.6, bias) + 0.085
    # slope and a pixel distance from the coast, good within a few pixels
    grad = [0.0] * (W * H)
    shade = [0.0] * (W * H)
    for y in range(H):
        for x in range(W):
            i = y * W + x
            xl, xr = (x - 1 if x else x), (x + 1 if x < W - 1 else x)
            yu, yd = (y - 1 if y else y), (y + 1 if y < H - 1 else y)
            gx = (h[y * W + xr] - h[y * W + xl]) / (xr - xl)
            gy = (h[yd * W + x] - h[yu * W + x]) / (yd - yu)
            grad[i] = max(0.0015, math.hypot(gx, gy))
            shade[i] = clamp(0.5 - 55 * (gx * 0.7 + gy * 0.7))
    hmax = max(h)

    parch = (236, 222, 184)
    stain = (209, 184, 138)
    deep = (104, 146, 160)
    shallow = (168, 198, 188)
    ink = (66, 46, 32)
    lands = [(0.0, (190, 192, 128)), (0.18, (160, 172, 104)), (0.42, (178, 160, 104)),
             (0.66, (150, 124, 94)), (0.95, (196, 184, 160))]

    def land_colour(e):
        for k in range(len(lands) - 1):
            a, b = lands[k], lands[k + 1]
            if e <= b[0]:
                return mixc(a[1], b[1], smooth(a[0], b[0], e))
        return lands[-1][1]

    for y in range(H):
        for x in range(W):
            i = y * W + x
            p = paper[i]
            base = mixc(parch, stain, smooth(0.45, 0.8, p))
            base = mixc(base, (parch[0] + 8, parch[1] + 6, parch[2] + 4), 0.5 * grain[i])
            d = (h[i] - LEVEL) / grad[i]  # pixels from the coast, land positive
            if d < 0:
                depth = smooth(0.0, 0.2, LEVEL - h[i])
                c = mixc(shallow, deep, depth)
                c = mixc(c, base, 0.28)
                # engraved ripples that follow the shore
                for k, dist in enumerate((3.5, 7.5, 12.5, 18.5)):
                    a = clamp(1 - abs(-d - dist) / 0.75) * (0.42 - 0.08 * k)
                    if a > 0:
                        c = mixc(c, (70, 104, 120), a)
                c = mixc(c, (196, 214, 196), 0.5 * clamp(1 + d / 2.5))
            else:
                e = (h[i] - LEVEL) / (hmax - LEVEL)
                c = land_colour(e)
                s = shade[i]
                f = 0.78 + 0.42 * s
                c = (c[0] * f, c[1] * f, c[2] * f)
                c = mixc(c, base, 0.18)
            # the coast line itself
            a = clamp(1.1 - abs(d) / 0.8)
            if a > 0:
                c = mixc(c, ink, a * 0.9)
            # burnt, darker paper toward the edges
            edge = min(x, y, W - 1 - x, H - 1 - y)
            v = 1 - smooth(0, 46, edge)
            c = mixc(c, (120, 84, 50), 0.55 * v * v)
            cv.r[i], cv.g[i], cv.b[i] = c
    return h, grad


def paint_borders(cv, h, grad):
    """Territory borders: a Voronoi cut of the land with wobbling edges."""
    cell = 62
    nx, ny = W // cell + 2, H // cell + 2
    rng = Rng(4711)
    seeds = {}
    for j in range(ny):
        for i in range(nx):
            seeds[(i, j)] = ((i + 0.15 + 0.7 * rng.next()) * cell - cell / 2,
                             (j + 0.15 + 0.7 * rng.next()) * cell - cell / 2)
    wx = fbm(3, 40, 41, 0.5)
    wy = fbm(3, 40, 43, 0.5)
    for y in range(H):
        for x in range(W):
            i = y * W + x
            d = (h[i] - LEVEL) / grad[i]
            if d < 1.2:
                continue
            px = x + 14 * (wx[i] - 0.5)
            py = y + 14 * (wy[i] - 0.5)
            ci, cj = int((px + cell / 2) // cell), int((py + cell / 2) // cell)
            best = []
            for jj in range(cj - 1, cj + 2):
                for ii in range(ci - 1, ci + 2):
                    s = seeds.get((ii, jj))
                    if s:
                        best.append(((px - s[0]) ** 2 + (py - s[1]) ** 2, s))
            best.sort()
            (d1, s1), (d2, s2) = best[0], best[1]
            gap = (d2 - d1) / (2 * math.hypot(s1[0] - s2[0], s1[1] - s2[1]))
            a = clamp(1 - abs(gap) / 0.9) * clamp((d - 1.2) / 2)
            if a > 0:
                # a dashed line: gaps where the stroke would cross a noise band
                dash = 0.55 + 0.45 * math.sin((x + y * 0.6) * 0.9 + 3 * wx[i])
                cv.put(i, (132, 40, 30), 0.7 * a * clamp(dash * 1.6))
    return seeds


def castle(x, y, s):
    """A small keep with battlements, as polygons, standing on (x, y)."""
    w, t = 7 * s, 9 * s
    body = [(x - w / 2, y), (x - w / 2, y - t), (x - w / 2 + s * 1.6, y - t),
            (x - w / 2 + s * 1.6, y - t + 1.6 * s), (x - s * 0.8, y - t + 1.6 * s),
            (x - s * 0.8, y - t), (x + s * 0.8, y - t), (x + s * 0.8, y - t + 1.6 * s),
            (x + w / 2 - s * 1.6, y - t + 1.6 * s), (x + w / 2 - s * 1.6, y - t),
            (x + w / 2, y - t), (x + w / 2, y)]
    door = [(x - s * 1.0, y), (x - s * 1.0, y - 3 * s), (x, y - 3.8 * s),
            (x + s * 1.0, y - 3 * s), (x + s * 1.0, y)]
    pole = [(x - 0.35 * s, y - t), (x + 0.35 * s, y - t), (x + 0.35 * s, y - t - 7 * s),
            (x - 0.35 * s, y - t - 7 * s)]
    flag = [(x + 0.35 * s, y - t - 7 * s), (x + 5.5 * s, y - t - 5.6 * s),
            (x + 0.35 * s, y - t - 4.2 * s)]
    return body, door, pole, flag


def paint_castles(cv, h, grad, seeds):
    placed = []
    k = 0
    for key in sorted(seeds):
        sx, sy = seeds[key]
        x, y = int(sx), int(sy)
        if not (24 <= x < W - 24 and 30 <= y < 318):
            continue
        i = y * W + x
        if (h[i] - LEVEL) / grad[i] < 9:
            continue
        if 150 < x < 450 and y < 150:
            continue  # keep the lettering clear
        if any(abs(x - px) < 40 and abs(y - py) < 30 for px, py in placed):
            continue
        placed.append((x, y))
        body, door, pole, flag = castle(x, y, 1.15)
        shadow = coverage([[(px + 1.5, py + 1.2) for px, py in body]])
        cv.fill(shadow, (60, 44, 30), 0.45)
        cv.fill(coverage([body]), (74, 52, 36))
        inner = [(px * 0.7 + x * 0.3, py * 0.78 + (y - 1) * 0.22) for px, py in body]
        cv.fill(coverage([inner]), (214, 196, 160))
        cv.fill(coverage([door]), (74, 52, 36))
        cv.fill(coverage([pole]), (60, 40, 28))
        col = PLAYER_COLOURS[k % len(PLAYER_COLOURS)]
        cv.fill(coverage([flag]), col)
        k += 1


def star(cx, cy, r_out, r_in, n, rot):
    pts = []
    for k in range(2 * n):
        r = r_out if k % 2 == 0 else r_in
        a = rot + k * math.pi / n
        pts.append((cx + r * math.sin(a), cy - r * math.cos(a)))
    return pts


def ring(cx, cy, r0, r1, n=96):
    outer = [(cx + r1 * math.cos(2 * math.pi * k / n), cy + r1 * math.sin(2 * math.pi * k / n)) for k in range(n)]
    inner = [(cx + r0 * math.cos(-2 * math.pi * k / n), cy + r0 * math.sin(-2 * math.pi * k / n)) for k in range(n)]
    return [outer, inner]


def open_sea(h, xa, xb, ya, yb):
    """The point of a region farthest from any land, and its clearance."""
    best = (-1, 0, 0)
    for y in range(ya, yb + 1, 6):
        for x in range(xa, xb + 1, 6):
            clear = 0
            for r in range(2, 60, 2):
                hit = False
                for k in range(24):
                    a = 2 * math.pi * k / 24
                    px, py = int(x + r * math.cos(a)), int(y + r * math.sin(a))
                    if not (0 <= px < W and 0 <= py < H) or h[py * W + px] >= LEVEL:
                        hit = True
                        break
                if hit:
                    break
                clear = r
            if clear > best[0]:
                best = (clear, x, y)
    return best[1], best[2], best[0]


def paint_compass(cv, font, cx, cy, r):
    ink, light, gold = (70, 48, 32), (244, 234, 206), (206, 160, 70)
    cv.fill(blur(coverage(ring(cx, cy, 0, r * 1.02)), 3), (250, 242, 220), 0.35)
    cv.fill(coverage(ring(cx, cy, r * 0.86, r * 0.9)), ink)
    cv.fill(coverage(ring(cx, cy, r * 0.95, r * 1.0)), ink)
    for k in range(32):
        a = 2 * math.pi * k / 32
        l0 = r * (0.8 if k % 4 == 0 else 0.835)
        p = [(cx + l0 * math.sin(a - 0.01), cy - l0 * math.cos(a - 0.01)),
             (cx + r * 0.86 * math.sin(a - 0.012), cy - r * 0.86 * math.cos(a - 0.012)),
             (cx + r * 0.86 * math.sin(a + 0.012), cy - r * 0.86 * math.cos(a + 0.012)),
             (cx + l0 * math.sin(a + 0.01), cy - l0 * math.cos(a + 0.01))]
        cv.fill(coverage([p]), ink)
    # eight points, each with a light and a shaded half
    for n, ro, ri, rot, dark in ((4, 0.66, 0.0, math.pi / 4, (150, 110, 60)),
                                 (4, 0.92, 0.0, 0.0, ink)):
        for k in range(n):
            a = rot + k * 2 * math.pi / n
            tip = (cx + r * ro * math.sin(a), cy - r * ro * math.cos(a))
            wing = r * 0.13
            left = (cx + wing * math.sin(a - math.pi / 2), cy - wing * math.cos(a - math.pi / 2))
            right = (cx + wing * math.sin(a + math.pi / 2), cy - wing * math.cos(a + math.pi / 2))
            cv.fill(coverage([[tip, left, (cx, cy)]]), light)
            cv.fill(coverage([[tip, (cx, cy), right]]), dark)
            edge = [tip, left, (cx, cy), right]
            rows = coverage([edge])
            inner = coverage([[((px - cx) * 0.86 + cx, (py - cy) * 0.86 + cy) for px, py in edge]])
            for y, row in rows.items():
                irow = inner.get(y, [0.0] * W)
                for x in range(W):
                    a2 = row[x] - irow[x]
                    if a2 > 0:
                        cv.put(y * W + x, ink, 0.8 * a2)
    cv.fill(coverage(ring(cx, cy, 0, r * 0.07)), gold)
    polys, wdt = text_polys(font, "N", r * 0.3, 0, 0)
    polys, _ = text_polys(font, "N", r * 0.3, cx - wdt / 2, cy - r * 1.06)
    cv.fill(coverage(polys), ink)


def paint_ship(cv, x, y, s, pennant):
    """A small square-rigged ship under sail, its waterline at y."""
    ink, sail = (66, 46, 32), (246, 238, 214)
    hull = [(x - 9 * s, y - 3.2 * s), (x + 9.5 * s, y - 3.6 * s), (x + 6 * s, y), (x - 6.5 * s, y)]
    mast = [(x - 0.45 * s, y - 3 * s), (x + 0.45 * s, y - 3 * s), (x + 0.45 * s, y - 18 * s),
            (x - 0.45 * s, y - 18 * s)]
    sails = [[(x - 5.5 * s, y - 16 * s), (x + 5.5 * s, y - 16 * s), (x + 6.2 * s, y - 10.5 * s),
              (x - 4.8 * s, y - 10.5 * s)],
             [(x - 7 * s, y - 9.8 * s), (x + 7 * s, y - 9.8 * s), (x + 7.8 * s, y - 4.4 * s),
              (x - 6.2 * s, y - 4.4 * s)]]
    flag = [(x + 0.4 * s, y - 18 * s), (x + 5 * s, y - 17 * s), (x + 0.4 * s, y - 16 * s)]
    for k in range(3):
        wake = [(x - 10 * s - 7 * k * s, y + 0.6 * s + k * 0.8 * s), (x - 4 * s - 7 * k * s, y + 0.3 * s + k * 0.8 * s),
                (x - 4 * s - 7 * k * s, y + 1.2 * s + k * 0.8 * s), (x - 10 * s - 7 * k * s, y + 1.3 * s + k * 0.8 * s)]
        cv.fill(coverage([wake]), (236, 240, 226), 0.6 - 0.18 * k)
    cv.fill(coverage([hull]), ink)
    cv.fill(coverage([mast]), ink)
    for sl in sails:
        cv.fill(grow(coverage([sl]), 1), ink)
        cv.fill(coverage([sl]), sail)
    cv.fill(coverage([flag]), pennant)


def paint_frame(cv):
    for y in range(H):
        for x in range(W):
            e = min(x, y, W - 1 - x, H - 1 - y)
            i = y * W + x
            if e < 7:
                t = 0.6 + 0.4 * math.sin((e + 0.5) / 7 * math.pi)
                cv.put(i, (int(86 * t), int(56 * t), int(32 * t)))
                if e == 3:
                    cv.put(i, (214, 172, 84))
            elif e == 7:
                cv.put(i, (40, 26, 16))
            elif e < 14:
                cv.put(i, (60, 40, 24), 0.3 * (14 - e) / 7)
    for cx, cy in ((3.5, 3.5), (W - 3.5, 3.5), (3.5, H - 3.5), (W - 3.5, H - 3.5)):
        d = [(cx, cy - 6), (cx + 6, cy), (cx, cy + 6), (cx - 6, cy)]
        cv.fill(coverage([d]), (226, 186, 96))
        d = [(cx, cy - 3), (cx + 3, cy), (cx, cy + 3), (cx - 3, cy)]
        cv.fill(coverage([d]), (90, 58, 30))


def paint_ribbon(cv):
    """A pale banner along the bottom for the two lines of text."""
    top, bot, x0, x1 = 330, 388, 62, W - 62
    sag = 3.0
    n = 48

    def edge(yb, rev=False):
        pts = [(x0 + (x1 - x0) * k / n, yb + sag * math.sin(math.pi * k / n)) for k in range(n + 1)]
        return pts[::-1] if rev else pts

    body = edge(top) + edge(bot, True)
    drop = 8
    tails, folds = [], []
    for side in (-1, 1):
        xa = x0 if side < 0 else x1
        xt = xa + side * 40
        tails.append([(xa - side * 14, top + drop), (xt, top + drop), (xt - side * 11, (top + bot) / 2 + drop),
                      (xt, bot + drop), (xa - side * 14, bot + drop)])
        folds.append([(xa, bot), (xa - side * 14, bot + drop), (xa, bot + drop)])
    cv.fill(blur(shift(coverage([body] + tails), 3, 4), 3), (40, 26, 14), 0.5)
    ink = (88, 58, 34)
    for t in tails:
        cv.fill(grow(coverage([t]), 1), ink)
        cv.fill(coverage([t]), lambda x, y: mixc((226, 208, 166), (190, 164, 118), clamp((y - top - drop) / (bot - top))))
    for f in folds:
        cv.fill(grow(coverage([f]), 1), ink)
        cv.fill(coverage([f]), (140, 108, 70))
    cv.fill(grow(coverage([body]), 1), ink)
    cv.fill(coverage([body]), lambda x, y: mixc((252, 247, 230), (238, 227, 196), clamp((y - top) / (bot - top))))
    # a thin gold rule just inside the edge
    for yb in (top + 4, bot - 4):
        line = [(px, py - 0.6) for px, py in edge(yb)[2:-2]] + [(px, py + 0.6) for px, py in edge(yb, True)[2:-2]]
        cv.fill(coverage([line]), (196, 160, 92), 0.85)


def paint_title(cv, font, text="ORVANTIS"):
    kern = {"RV": -0.05, "VA": -0.11, "AN": -0.02, "NT": -0.02, "TI": -0.01}
    # as tall as fits in 520 pixels
    cap = 64 * 520 / text_width(font, text, 64, 64 * 0.08, kern)
    width = text_width(font, text, cap, cap * 0.08, kern)
    x = (W - width) / 2
    base = 122
    polys, _ = text_polys(font, text, cap, x, base, cap * 0.08, kern)
    mask = coverage(polys, sub=6)
    # shadow, dark outline, then the gold face with a bevel
    cv.fill(blur(shift(grow(mask, 3), 4, 5), 4), (20, 12, 6), 0.7)
    cv.fill(blur(grow(mask, 4), 2), (28, 16, 8), 0.35)
    cv.fill(grow(mask, 3), (52, 28, 12))
    cv.fill(grow(mask, 1), (150, 96, 34))
    soft = blur(mask, 2)
    top = base - cap

    def gold(px, py):
        t = (py - top) / cap
        if t < 0.45:
            c = mixc((255, 246, 196), (240, 196, 86), smooth(0.0, 0.45, t))
        elif t < 0.55:
            c = mixc((240, 196, 86), (170, 106, 32), smooth(0.45, 0.55, t))
        else:
            c = mixc((170, 106, 32), (236, 182, 80), smooth(0.55, 1.0, t))
        up = soft.get(py - 1, None)
        dn = soft.get(py + 1, None)
        if up and dn and 1 <= px < W - 1:
            g = (up[px - 1] - dn[px + 1])
            if g > 0:
                c = mixc(c, (255, 252, 232), clamp(g * 1.2))
            else:
                c = mixc(c, (110, 64, 20), clamp(-g * 1.0))
        return c

    cv.fill(mask, gold)
    # a thin rule with a lozenge under the name
    y = base + 20
    for xa, xb in ((x + 40, W / 2 - 14), (W / 2 + 14, x + width - 40)):
        line = [(xa, y - 0.8), (xb, y - 0.8), (xb, y + 0.8), (xa, y + 0.8)]
        m = coverage([line])
        cv.fill(grow(m, 1), (52, 28, 12), 0.8)
        cv.fill(m, (236, 190, 90))
    loz = [(W / 2, y - 6), (W / 2 + 9, y), (W / 2, y + 6), (W / 2 - 9, y)]
    m = coverage([loz])
    cv.fill(grow(m, 2), (52, 28, 12))
    cv.fill(m, (236, 190, 90))


# ---------------------------------------------------------------- 256 colours

def quantise(cv):
    """Median cut to 256 colours, then error diffusion. Returns the palette
    (r, g, b) sorted by brightness and the index of every pixel."""
    pix = [(int(clamp(cv.r[i], 0, 255) + 0.5), int(clamp(cv.g[i], 0, 255) + 0.5),
            int(clamp(cv.b[i], 0, 255) + 0.5)) for i in range(W * H)]
    hist = {}
    for p in pix:
        key = (p[0] >> 2, p[1] >> 2, p[2] >> 2)
        e = hist.get(key)
        if e:
            e[0] += 1
            e[1] += p[0]
            e[2] += p[1]
            e[3] += p[2]
        else:
            hist[key] = [1, p[0], p[1], p[2]]
    boxes = [sorted(hist.items())]

    def spread(box):
        best = (0, 0)
        for ch in range(3):
            vals = [k[ch] for k, _ in box]
            best = max(best, (max(vals) - min(vals), ch))
        count = sum(v[0] for _, v in box)
        return best[0] * math.sqrt(count), best[1]

    while len(boxes) < 256:
        scored = [(spread(b), k) for k, b in enumerate(boxes) if len(b) > 1]
        if not scored:
            break
        (score, ch), k = max(scored, key=lambda s: (s[0][0], -s[1]))
        if score == 0:
            break
        box = sorted(boxes.pop(k), key=lambda kv: (kv[0][ch], kv[0]))
        half, run, cut = sum(v[0] for _, v in box) / 2, 0, 1
        for n, (_, v) in enumerate(box):
            run += v[0]
            if run >= half:
                cut = max(1, min(len(box) - 1, n + 1))
                break
        boxes.append(box[:cut])
        boxes.append(box[cut:])
    pal = []
    for box in boxes:
        n = sum(v[0] for _, v in box)
        pal.append(tuple(int(sum(v[c] for _, v in box) / n + 0.5) for c in (1, 2, 3)))
    pal = sorted(set(pal), key=lambda c: (c[0] * 299 + c[1] * 587 + c[2] * 114, c))
    while len(pal) < 256:
        pal.append((0, 0, 0))

    cache = {}

    def nearest(r, g, b):
        key = (int(r) >> 1, int(g) >> 1, int(b) >> 1)
        k = cache.get(key)
        if k is None:
            best = None
            for j, c in enumerate(pal):
                d = 3 * (c[0] - r) ** 2 + 4 * (c[1] - g) ** 2 + 2 * (c[2] - b) ** 2
                if best is None or d < best:
                    best, k = d, j
            cache[key] = k
        return k

    idx = bytearray(W * H)
    err = [[0.0] * (W + 2) for _ in range(6)]  # two rows of r, g, b errors
    strength = 0.8
    for y in range(H):
        cur, nxt = err[(y % 2) * 3:(y % 2) * 3 + 3], err[((y + 1) % 2) * 3:((y + 1) % 2) * 3 + 3]
        for row in nxt:
            for x in range(W + 2):
                row[x] = 0.0
        for x in range(W):
            i = y * W + x
            want = [clamp(pix[i][c] + cur[c][x + 1] * strength, 0, 255) for c in range(3)]
            k = nearest(*want)
            idx[i] = k
            got = pal[k]
            for c in range(3):
                e = want[c] - got[c]
                cur[c][x + 2] += e * 7 / 16
                nxt[c][x] += e * 3 / 16
                nxt[c][x + 1] += e * 5 / 16
                nxt[c][x + 2] += e * 1 / 16
    return pal, idx


def write_bmp(path, pal, idx):
    """An uncompressed 8-bit palette BMP, bottom-up, rows of 600 bytes."""
    off = 14 + 40 + 4 * 256
    size = off + W * H
    head = struct.pack("<2sIHHI", b"BM", size, 0, 0, off)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 8, 0, W * H, 2835, 2835, 256, 256)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in pal)
    rows = b"".join(bytes(idx[y * W:(y + 1) * W]) for y in range(H - 1, -1, -1))
    path.write_bytes(head + info + table + rows)


def write_png(path, pal, idx):
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))

    raw = b"".join(b"\0" + bytes(idx[y * W:(y + 1) * W]) for y in range(H))
    png = (b"\x89PNG\r\n\x1a\n"
           + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 3, 0, 0, 0))
           + chunk(b"PLTE", b"".join(bytes(c) for c in pal))
           + chunk(b"IDAT", zlib.compress(raw, 9))
           + chunk(b"IEND", b""))
    path.write_bytes(png)


def main():
    top = Path(__file__).resolve().parent.parent.parent
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else top / "resources" / "title"
    preview = Path(sys.argv[2]) if len(sys.argv) > 2 else top / "docs" / "title.png"
    out.mkdir(parents=True, exist_ok=True)
    preview.parent.mkdir(parents=True, exist_ok=True)
    font = Font(FONT)
    cv = Canvas()
    h, grad = paint_world(cv)
    seeds = paint_borders(cv, h, grad)
    paint_castles(cv, h, grad, seeds)
    cx, cy, clear = open_sea(h, 380, 450, 215, 280)
    paint_compass(cv, font, cx, cy, max(26, min(40, clear - 6)))
    for k, (xa, xb, ya, yb) in enumerate(((170, 250, 235, 310), (190, 250, 168, 190),
                                          (470, 580, 290, 318))):
        sx, sy, clear = open_sea(h, xa, xb, ya, yb)
        if clear >= 16 and math.hypot(sx - cx, sy - cy) > 70:
            paint_ship(cv, sx, sy + 7, 1.3, PLAYER_COLOURS[k])
    paint_title(cv, font)
    paint_ribbon(cv)
    paint_frame(cv)
    pal, idx = quantise(cv)
    write_bmp(out / "title.bmp", pal, idx)
    write_png(preview, pal, idx)
    (out / "notice.txt").write_bytes(NOTICE.encode("ascii") + b"\n")


if __name__ == "__main__":
    main()
