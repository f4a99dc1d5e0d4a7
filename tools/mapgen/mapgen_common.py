"""Shared pieces of the map generators: PNG output, value noise, region
clean-up and area-balanced Lloyd relaxation. Standard library only; every
random choice comes from a seeded random.Random so runs repeat exactly."""

import json
import math
import random
import struct
import zlib

SEA = -1


def write_png_rgb(path, width, height, pixel_rgb):
    """Writes an 8-bit RGB PNG. pixel_rgb(i) gives (r, g, b) of top-down
    pixel i. Fixed compression settings keep the bytes reproducible."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixel_rgb(y * width + x))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def write_json(path, data):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=True)
        f.write("\n")


def hex_colour(rgb):
    return "#%02x%02x%02x" % rgb


class ValueNoise:
    """Smooth lattice noise in -1..1, summed over octaves."""

    def __init__(self, rng, size=64):
        self.size = size
        self.values = [rng.uniform(-1.0, 1.0) for _ in range(size * size)]

    def _at(self, x, y):
        n = self.size
        x0 = math.floor(x)
        y0 = math.floor(y)
        fx = x - x0
        fy = y - y0
        fx = fx * fx * (3 - 2 * fx)
        fy = fy * fy * (3 - 2 * fy)
        v = self.values
        i0 = (y0 % n) * n
        i1 = ((y0 + 1) % n) * n
        a = v[i0 + x0 % n]
        b = v[i0 + (x0 + 1) % n]
        c = v[i1 + x0 % n]
        d = v[i1 + (x0 + 1) % n]
        top = a + (b - a) * fx
        return top + (c + (d - c) * fx - top) * fy

    def fbm(self, x, y, scale, octaves=4):
        total = 0.0
        amp = 1.0
        norm = 0.0
        f = 1.0 / scale
        for o in range(octaves):
            total += amp * self._at(x * f + o * 17.3, y * f + o * 31.7)
            norm += amp
            amp *= 0.5
            f *= 2.0
        return total / norm


def neighbours4(i, width, height):
    x = i % width
    if x > 0:
        yield i - 1
    if x < width - 1:
        yield i + 1
    if i >= width:
        yield i - width
    if i < width * (height - 1):
        yield i + width


def components(grid, width, height, value, pixels):
    """4-connected pieces of the given pixels whose grid value is value."""
    seen = set()
    pieces = []
    for start in pixels:
        if start in seen or grid[start] != value:
            continue
        seen.add(start)
        stack = [start]
        piece = []
        while stack:
            i = stack.pop()
            piece.append(i)
            for j in neighbours4(i, width, height):
                if j not in seen and grid[j] == value:
                    seen.add(j)
                    stack.append(j)
        pieces.append(piece)
    pieces.sort(key=lambda p: (-len(p), min(p)))
    return pieces


def make_contiguous(grid, width, height, ids):
    """Keeps each region's largest piece; a smaller piece that touches other
    regions of ids joins the one it touches most. Pieces that touch none
    (islands) stay where they are."""
    ids = list(ids)
    idset = set(ids)
    for _ in range(20):
        changed = False
        members = {t: [] for t in ids}
        for i, v in enumerate(grid):
            if v in idset:
                members[v].append(i)
        for t in ids:
            for piece in components(grid, width, height, t, members[t])[1:]:
                contact = {}
                for i in piece:
                    for j in neighbours4(i, width, height):
                        v = grid[j]
                        if v != t and v in idset:
                            contact[v] = contact.get(v, 0) + 1
                if contact:
                    best = min(contact, key=lambda v: (-contact[v], v))
                    for i in piece:
                        grid[i] = best
                    changed = True
        if not changed:
            return


def farthest_point_seeds(points, k, rng):
    """k well-spread starting centres: a random first one, then each next
    one the point farthest from those chosen."""
    first = points[rng.randrange(len(points))]
    centres = [first]
    best = [(p[0] - first[0]) ** 2 + (p[1] - first[1]) ** 2 for p in points]
    while len(centres) < k:
        i = max(range(len(points)), key=lambda j: best[j])
        c = points[i]
        centres.append(c)
        for j, p in enumerate(points):
            d = (p[0] - c[0]) ** 2 + (p[1] - c[1]) ** 2
            if d < best[j]:
                best[j] = d
    return [(float(x), float(y)) for x, y in centres]


def nearest_weighted(p, centres, weights):
    best = 0
    best_d = None
    for i, (cx, cy) in enumerate(centres):
        d = (p[0] - cx) ** 2 + (p[1] - cy) ** 2 - weights[i]
        if best_d is None or d < best_d:
            best_d = d
            best = i
    return best


def balanced_lloyd(points, shares, rng, iterations=40, area_per_point=1.0):
    """Centres and additive weights that cut points into len(shares) regions
    of roughly the given area shares (power-diagram Lloyd relaxation).
    points: (x, y) in pixel units, possibly a subsample of the region, each
    standing for area_per_point pixels."""
    k = len(shares)
    total = sum(shares)
    targets = [len(points) * s / total for s in shares]
    centres = farthest_point_seeds(points, k, rng)
    weights = [0.0] * k
    for it in range(iterations):
        sums = [[0.0, 0.0, 0] for _ in range(k)]
        for p in points:
            s = sums[nearest_weighted(p, centres, weights)]
            s[0] += p[0]
            s[1] += p[1]
            s[2] += 1
        for i in range(k):
            n = sums[i][2]
            if n:
                centres[i] = (sums[i][0] / n, sums[i][1] / n)
            # Grow a region that is short of its share, shrink one over it.
            radius2 = targets[i] * area_per_point / math.pi
            weights[i] += 0.6 * radius2 * (targets[i] - n) / targets[i]
    return centres, weights
