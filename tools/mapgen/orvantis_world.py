#!/usr/bin/env python3
"""Draws the territory picture and map description of the invented world
"Orvantis": eight noise-shaped landmasses, each cut into territories by a
relaxed, noise-warped Voronoi partition, joined by sea links.

Writes orvantis.png and orvantis.json for orvantis-mapmaker."""

import argparse
import math
import os
import random

import mapgen_common as mc

WIDTH, HEIGHT = 640, 480
SEED = 4808
PIXELS_PER_TERRITORY = 2800
EDGE_MARGIN = 22      # land stays this far from the picture edge
CHANNEL = 0.30        # how far apart (in shape-field units) two landmasses stay

# (bonus, territories, centre, lobes as (dx, dy, weight), name) in map order.
CONTINENTS = [
    (4, 7, (128, 122), [(-30, -10, 1.0), (35, 20, 0.9), (0, 45, 0.6)], "Varn"),
    (4, 7, (338, 92), [(-45, 5, 0.9), (40, -8, 1.0), (5, 25, 0.6)], "Ostmark"),
    (2, 4, (548, 88), [(0, 0, 1.0), (-15, 30, 0.6)], "Kessel Isles"),
    (2, 4, (72, 318), [(0, -20, 1.0), (8, 30, 0.8)], "Thalor"),
    (5, 10, (318, 282), [(-55, -10, 0.9), (40, -25, 1.0), (20, 45, 0.9), (-25, 50, 0.5)], "Great Orva"),
    (2, 4, (178, 424), [(-25, 0, 1.0), (30, 6, 0.8)], "Sorrow Reach"),
    (3, 6, (548, 244), [(0, -30, 1.0), (-5, 35, 0.9)], "Calder"),
    (3, 6, (498, 412), [(-35, 0, 1.0), (35, 8, 0.9)], "Ember Coast"),
]

# The territories' names, continent by continent in map order (as many as
# each continent has territories).
TERRITORY_NAMES = [
    ["Varnholt", "Brisk Moor", "Elderfen", "Greyhollow", "Marrow Gate", "Tillet", "Cold Harrow"],
    ["Ostwald", "Ruen Fields", "Hallin", "Kestrel Down", "Morrow Pike", "Dunhaven", "Sedge Vale"],
    ["Kessel", "Skerrin", "Gull Rock", "Lanthorn"],
    ["Thalor Keep", "Ashmere", "Withy", "Corran"],
    ["Orva Crown", "Midmarch", "Sunder Plain", "Hollowmere", "Bracken", "Iron Ford", "Wendle", "Low Orva",
     "Caskfell", "Amberly"],
    ["Sorrow Point", "Mournmoss", "Reedwater", "Dimmock"],
    ["Calder Heights", "Flint Ridge", "Oxbow", "Tarn Hill", "Carrow", "Smelt"],
    ["Emberport", "Cinder Bay", "Saltmarsh", "Kilnwick", "Glow Strand", "Ashby Sands"],
]

HUES = [(176, 128, 80), (110, 150, 84), (196, 172, 96), (150, 110, 150),
        (200, 150, 90), (120, 150, 150), (190, 110, 90), (160, 160, 100)]
SEA_COLOUR = (38, 86, 142)

DESCRIPTION = ("Orvantis: an invented world of eight lands and 48 territories. "
               "Great Orva at the centre pays the largest bonus; the small "
               "lands pay little but are easy to hold. Sea lanes join the "
               "lands.")


def shape_field(rng, scale):
    """fields[c][i]: how strongly pixel i belongs to continent c (land where
    it is the largest, positive and clear of the runner-up)."""
    warp_x = mc.ValueNoise(rng)
    warp_y = mc.ValueNoise(rng)
    rough_a = mc.ValueNoise(rng)
    rough_b = mc.ValueNoise(rng)
    ragged = mc.ValueNoise(rng)
    params = []
    for bonus, count, (cx, cy), lobes, _ in CONTINENTS:
        radius = scale * math.sqrt(count * PIXELS_PER_TERRITORY / math.pi) / 1.05
        angle = rng.uniform(0, 2 * math.pi)
        jitter = [(cx + dx + rng.uniform(-6, 6), cy + dy + rng.uniform(-6, 6), w) for dx, dy, w in lobes]
        params.append((radius, math.cos(angle), math.sin(angle), jitter))
    # The smooth fields are sampled every second pixel and interpolated; only
    # the fine roughness of the coasts is evaluated at every pixel.
    gw, gh = WIDTH // 2 + 1, HEIGHT // 2 + 1
    node_who = [0] * (gw * gh)
    node_first = [0.0] * (gw * gh)
    node_margin = [0.0] * (gw * gh)
    for gy in range(gh):
        for gx in range(gw):
            x, y = 2 * gx, 2 * gy
            wx = x + 38 * warp_x.fbm(x, y, 80, 3)
            wy = y + 38 * warp_y.fbm(x, y, 80, 3)
            na = rough_a.fbm(x, y, 48, 5)
            nb = rough_b.fbm(x, y, 48, 5)
            edge = max(0.0, min(x, y, WIDTH - 1 - x, HEIGHT - 1 - y) - EDGE_MARGIN)
            edge_drop = 1.6 * max(0.0, (50.0 - edge) / 50.0) ** 2
            first = second = -9.0
            who = 0
            for c, (radius, ca, sa, lobes) in enumerate(params):
                d = min(math.hypot(wx - lx, wy - ly) / w for lx, ly, w in lobes)
                f = 1.0 - d / radius + 0.65 * (ca * na + sa * nb) - edge_drop
                if f > first:
                    second = first
                    first = f
                    who = c
                elif f > second:
                    second = f
            n = gy * gw + gx
            node_who[n] = who
            node_first[n] = first
            node_margin[n] = first - second
    best = [0] * (WIDTH * HEIGHT)
    strength = [0.0] * (WIDTH * HEIGHT)
    margin = [0.0] * (WIDTH * HEIGHT)
    for y in range(HEIGHT):
        gy, fy = divmod(y, 2)
        fy *= 0.5
        for x in range(WIDTH):
            gx, fx = divmod(x, 2)
            fx *= 0.5
            n = gy * gw + gx
            corners = (n, n + 1, n + gw, n + gw + 1)
            wts = ((1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy)
            i = y * WIDTH + x
            best[i] = node_who[corners[max(range(4), key=lambda k: wts[k])]]
            strength[i] = sum(node_first[c] * w for c, w in zip(corners, wts)) + 0.16 * ragged.fbm(x, y, 14, 3)
            margin[i] = sum(node_margin[c] * w for c, w in zip(corners, wts))
    return best, strength, margin


def landmasses(rng, scale):
    best, strength, margin = shape_field(rng, scale)
    grid = [c if strength[i] > 0 and margin[i] > CHANNEL else mc.SEA for i, c in enumerate(best)]
    # One piece per continent: drop stray islets.
    for c in range(len(CONTINENTS)):
        pixels = [i for i, v in enumerate(grid) if v == c]
        for piece in mc.components(grid, WIDTH, HEIGHT, c, pixels)[1:]:
            for i in piece:
                grid[i] = mc.SEA
    # Lakes become land of the continent around them.
    sea = [i for i, v in enumerate(grid) if v == mc.SEA]
    for piece in mc.components(grid, WIDTH, HEIGHT, mc.SEA, sea)[1:]:
        around = {}
        for i in piece:
            for j in mc.neighbours4(i, WIDTH, HEIGHT):
                if grid[j] != mc.SEA:
                    around[grid[j]] = around.get(grid[j], 0) + 1
        if around:
            fill = min(around, key=lambda v: (-around[v], v))
            for i in piece:
                grid[i] = fill
    return grid


def cut_territories(grid, rng):
    warp_x = mc.ValueNoise(rng)
    warp_y = mc.ValueNoise(rng)

    def warped(i):
        x, y = i % WIDTH, i // WIDTH
        return (x + 11 * warp_x.fbm(x, y, 45, 3), y + 11 * warp_y.fbm(x, y, 45, 3))

    territory = [mc.SEA] * len(grid)
    first = 0
    for c, (_, count, _, _, _) in enumerate(CONTINENTS):
        pixels = [i for i, v in enumerate(grid) if v == c]
        shares = [rng.uniform(0.7, 1.35) for _ in range(count)]
        sample = [warped(i) for i in pixels if (i % WIDTH) % 2 == 0 and (i // WIDTH) % 2 == 0]
        centres, weights = mc.balanced_lloyd(sample, shares, rng, iterations=30, area_per_point=4.0)
        order = sorted(range(count), key=lambda k: (round(centres[k][1] / 50), centres[k][0]))
        rank = {k: r for r, k in enumerate(order)}
        for i in pixels:
            territory[i] = first + rank[mc.nearest_weighted(warped(i), centres, weights)]
        mc.make_contiguous(territory, WIDTH, HEIGHT, range(first, first + count))
        first += count
    return territory


def coast(territory):
    out = []
    for i, v in enumerate(territory):
        if v != mc.SEA and any(territory[j] == mc.SEA for j in mc.neighbours4(i, WIDTH, HEIGHT)):
            out.append(i)
    return out


def crosses_other_land(territory, i, j, allowed):
    x0, y0, x1, y1 = i % WIDTH, i // WIDTH, j % WIDTH, j // WIDTH
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for s in range(steps + 1):
        x = round(x0 + (x1 - x0) * s / steps)
        y = round(y0 + (y1 - y0) * s / steps)
        v = territory[y * WIDTH + x]
        if v != mc.SEA and v not in allowed:
            return True
    return False


def continent_of(t):
    first = 0
    for c, (_, count, _, _, _) in enumerate(CONTINENTS):
        if t < first + count:
            return c
        first += count
    raise ValueError(t)


def sea_links(territory):
    """A spanning tree of short sea crossings between the continents, plus a
    few more short ones so that the lands are not joined only in a chain."""
    shore = coast(territory)
    by_continent = {}
    for i in shore[::2]:
        by_continent.setdefault(continent_of(territory[i]), []).append(i)
    pairs = []
    n = len(CONTINENTS)
    for a in range(n):
        for b in range(a + 1, n):
            options = []
            for i in by_continent[a]:
                xi, yi = i % WIDTH, i // WIDTH
                for j in by_continent[b]:
                    d = (xi - j % WIDTH) ** 2 + (yi - j // WIDTH) ** 2
                    if d < 130 * 130:
                        options.append((d, i, j))
            options.sort()
            for d, i, j in options:
                ta, tb = territory[i], territory[j]
                if not crosses_other_land(territory, i, j, (ta, tb)):
                    pairs.append((math.sqrt(d), a, b, ta, tb))
                    break
    pairs.sort()
    parent = list(range(n))

    def root(c):
        while parent[c] != c:
            c = parent[c]
        return c

    links = []
    spare = []
    for d, a, b, ta, tb in pairs:
        if root(a) != root(b):
            parent[root(a)] = root(b)
            links.append((ta, tb, d))
        else:
            spare.append((ta, tb, d))
    if len({root(c) for c in range(n)}) != 1:
        return None
    links += [s for s in spare if s[2] < 55][:3]
    return links


def acceptable(territory):
    sizes = {}
    for v in territory:
        if v != mc.SEA:
            sizes[v] = sizes.get(v, 0) + 1
    return len(sizes) == 48 and min(sizes.values()) >= 1000 and max(sizes.values()) <= 6000


def territory_colours(rng):
    colours = []
    for c, (_, count, _, _, _) in enumerate(CONTINENTS):
        r0, g0, b0 = HUES[c]
        for _ in range(count):
            while True:
                d = rng.randint(-30, 30)
                rgb = tuple(max(0, min(255, v + d + rng.randint(-8, 8))) for v in (r0, g0, b0))
                if rgb not in colours and rgb != SEA_COLOUR:
                    break
            colours.append(rgb)
    return colours


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.normpath(os.path.join(here, "..", ".."))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "resources", "maps"))
    args = parser.parse_args()

    for attempt in range(40):
        rng = random.Random(SEED * 100 + attempt)
        territory = cut_territories(landmasses(rng, 1.0), rng)
        links = sea_links(territory) if acceptable(territory) else None
        print("attempt", attempt, "accepted" if links else "refused")
        if links is not None:
            break
    else:
        raise SystemExit("no acceptable world found")

    colours = territory_colours(rng)
    mc.write_png_rgb(os.path.join(args.out, "orvantis.png"), WIDTH, HEIGHT,
                     lambda i: SEA_COLOUR if territory[i] == mc.SEA else colours[territory[i]])
    continents = []
    first = 0
    for (bonus, count, _, _, name), names in zip(CONTINENTS, TERRITORY_NAMES):
        assert len(names) == count
        continents.append({"name": name, "bonus": bonus,
                           "territories": [{"colour": mc.hex_colour(colours[t]), "name": names[t - first]}
                                           for t in range(first, first + count)]})
        first += count
    mc.write_json(os.path.join(args.out, "orvantis.json"), {
        "name": "Orvantis",
        "description": DESCRIPTION,
        "sea": mc.hex_colour(SEA_COLOUR),
        "frame": True,
        "continents": continents,
        "seaLinks": [[mc.hex_colour(colours[a]), mc.hex_colour(colours[b])] for a, b, _ in links],
    })
    print("attempt", attempt, "links", [(a, b, round(d)) for a, b, d in links])


if __name__ == "__main__":
    main()
