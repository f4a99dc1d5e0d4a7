#!/usr/bin/env python3
"""Draws the territory picture and map description of the "Australia" map
from the state outlines in resources/data/australia-states.geojson.

Each state is one continent; its pixels are cut into territories of about
equal area by a seeded, area-balanced Lloyd relaxation, then cleaned up so
that every territory is one piece (islands stay with the nearest territory).
Writes australia.png and australia.json for orvantis-mapmaker."""

import argparse
import json
import math
import os
import random

import mapgen_common as mc

WIDTH, HEIGHT = 640, 480
SEED = 88

# Continent order of the map: (state codes, bonus, territories).
CONTINENTS = [
    (("TAS",), 1, 1, "Tasmania"),
    (("VIC",), 2, 4, "Victoria"),
    (("NSW", "ACT"), 2, 7, "New South Wales"),
    (("QLD",), 4, 21, "Queensland"),
    (("SA",), 3, 12, "South Australia"),
    (("NT",), 3, 19, "Northern Territory"),
    (("WA",), 4, 24, "Western Australia"),
]

# Base colour of each continent in the input picture; territories vary it.
BASE_COLOURS = [(196, 120, 92), (120, 168, 96), (214, 186, 98), (196, 142, 72),
                (164, 120, 170), (202, 104, 88), (222, 168, 110)]
SEA_COLOUR = (36, 84, 140)

DESCRIPTION = ("Australia in 88 territories: its six states and the Northern "
               "Territory are the seven continents, each cut into regions of "
               "about equal size. Tasmania is reached across Bass Strait. "
               "Outlines made with Natural Earth.")


def project(lon, lat):
    """Lambert conformal conic (standard parallels 18 S and 36 S, centred on
    134 E), scaled so the mainland and Tasmania fill 20..460 vertically."""
    phi1, phi2, lam0 = math.radians(-18), math.radians(-36), math.radians(134)

    def t(phi):
        return math.tan(math.pi / 4 + phi / 2)

    n = math.log(math.cos(phi1) / math.cos(phi2)) / math.log(t(phi2) / t(phi1))
    f = math.cos(phi1) * t(phi1) ** n / n
    rho = f / t(math.radians(lat)) ** n
    theta = n * (math.radians(lon) - lam0)
    x = rho * math.sin(theta)
    y = f - rho * math.cos(theta)
    return 328.3103 + 759.2756 * x, -134.1124 - 759.2756 * y


def rasterise(rings, value, grid):
    """Even-odd scanline fill of the rings, sampled at pixel centres."""
    edges = []
    for ring in rings:
        pts = [project(lon, lat) for lon, lat in ring]
        for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
            if y0 != y1:
                edges.append((x0, y0, x1, y1))
    for y in range(HEIGHT):
        cy = y + 0.5
        xs = []
        for x0, y0, x1, y1 in edges:
            if (y0 <= cy < y1) or (y1 <= cy < y0):
                xs.append(x0 + (cy - y0) * (x1 - x0) / (y1 - y0))
        xs.sort()
        for a, b in zip(xs[0::2], xs[1::2]):
            for x in range(max(0, math.ceil(a - 0.5)), min(WIDTH, math.ceil(b - 0.5))):
                grid[y * WIDTH + x] = value


def state_grid(geojson_path):
    with open(geojson_path, encoding="utf-8") as f:
        data = json.load(f)
    code_to_continent = {}
    for c, (codes, _, _, _) in enumerate(CONTINENTS):
        for code in codes:
            code_to_continent[code] = c
    grid = [mc.SEA] * (WIDTH * HEIGHT)
    # The ACT lies in a hole of New South Wales: draw it last.
    features = sorted(data["features"], key=lambda f: f["properties"]["code"] == "ACT")
    for feature in features:
        geometry = feature["geometry"]
        polygons = geometry["coordinates"]
        if geometry["type"] == "Polygon":
            polygons = [polygons]
        value = code_to_continent[feature["properties"]["code"]]
        for polygon in polygons:
            rasterise(polygon, value, grid)
    return grid


def split_continents(grid, rng):
    """Territory number (0-based, continent by continent) of every land pixel."""
    territory = [mc.SEA] * len(grid)
    first = 0
    for c, (_, _, count, _) in enumerate(CONTINENTS):
        pixels = [i for i, v in enumerate(grid) if v == c]
        if count == 1:
            for i in pixels:
                territory[i] = first
        else:
            sample = [(i % WIDTH, i // WIDTH) for i in pixels if (i % WIDTH) % 2 == 0 and (i // WIDTH) % 2 == 0]
            centres, weights = mc.balanced_lloyd(sample, [1.0] * count, rng, iterations=60, area_per_point=4.0)
            # Order the territories from north-west to south-east so that
            # neighbouring numbers lie near each other.
            order = sorted(range(count), key=lambda k: (round(centres[k][1] / 60), centres[k][0]))
            rank = {k: r for r, k in enumerate(order)}
            for i in pixels:
                k = mc.nearest_weighted((i % WIDTH, i // WIDTH), centres, weights)
                territory[i] = first + rank[k]
            mc.make_contiguous(territory, WIDTH, HEIGHT, range(first, first + count))
        first += count
    return territory


def territory_colours(rng):
    colours = []
    for c, (_, _, count, _) in enumerate(CONTINENTS):
        r0, g0, b0 = BASE_COLOURS[c]
        for k in range(count):
            while True:
                d = rng.randint(-28, 28)
                rgb = (max(0, min(255, r0 + d + rng.randint(-6, 6))),
                       max(0, min(255, g0 + d + rng.randint(-6, 6))),
                       max(0, min(255, b0 + d + rng.randint(-6, 6))))
                if rgb not in colours and rgb != SEA_COLOUR:
                    break
            colours.append(rgb)
    return colours


def closest_pair(territory, a, b):
    pa = [i for i, v in enumerate(territory) if v == a]
    pb = [i for i, v in enumerate(territory) if v == b]
    best = None
    for i in pa[::3]:
        for j in pb[::3]:
            d = (i % WIDTH - j % WIDTH) ** 2 + (i // WIDTH - j // WIDTH) ** 2
            if best is None or d < best[0]:
                best = (d, a, b)
    return best


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.normpath(os.path.join(here, "..", ".."))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "resources", "maps"))
    parser.add_argument("--geojson", default=os.path.join(root, "resources", "data", "australia-states.geojson"))
    args = parser.parse_args()

    rng = random.Random(SEED)
    grid = state_grid(args.geojson)
    territory = split_continents(grid, rng)
    colours = territory_colours(rng)

    # Tasmania (territory 0) joins the nearest territory of Victoria.
    vic = range(1, 1 + CONTINENTS[1][2])
    link = min(closest_pair(territory, 0, v) for v in vic)

    mc.write_png_rgb(os.path.join(args.out, "australia.png"), WIDTH, HEIGHT,
                     lambda i: SEA_COLOUR if territory[i] == mc.SEA else colours[territory[i]])
    continents = []
    first = 0
    for codes, bonus, count, name in CONTINENTS:
        # The regions are cut by area, not history: each is named by its
        # state and its place from north-west to south-east.
        continents.append({"name": name, "bonus": bonus,
                           "territories": [{"colour": mc.hex_colour(colours[t]),
                                            "name": name if count == 1 else "%s %d" % (name, t - first + 1)}
                                           for t in range(first, first + count)]})
        first += count
    mc.write_json(os.path.join(args.out, "australia.json"), {
        "name": "Australia",
        "description": DESCRIPTION,
        "sea": mc.hex_colour(SEA_COLOUR),
        "continents": continents,
        "seaLinks": [[mc.hex_colour(colours[link[1]]), mc.hex_colour(colours[link[2]])]],
    })


if __name__ == "__main__":
    main()
