#!/usr/bin/env python3
"""Writes the small pictures, descriptions and damaged map files that the
map maker's tests run on, into the folder given as the only argument."""

import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "mapgen"))
import mapgen_common as mc  # noqa: E402

SEA = (20, 60, 120)


def colour(k):
    return (200, 10 + k, 40)


def picture(path, width, height, at):
    mc.write_png_rgb(path, width, height, lambda i: at(i % width, i // width))


def description(path, continents, links=(), sea=SEA, text="A test map."):
    with open(path, "w") as f:
        json.dump({"sea": mc.hex_colour(sea), "description": text,
                   "continents": [{"bonus": b, "territories": [mc.hex_colour(c) for c in ts]} for b, ts in continents],
                   "seaLinks": [[mc.hex_colour(a), mc.hex_colour(b)] for a, b in links]}, f)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    p = lambda name: os.path.join(out, name)

    # Two islands, three territories, one sea link.
    def islands(x, y):
        if 30 <= y < 50 and 20 <= x < 30:
            return colour(0)
        if 30 <= y < 50 and 30 <= x < 40:
            return colour(1)
        if 30 <= y < 50 and 80 <= x < 100:
            return colour(2)
        return SEA
    picture(p("islands.png"), 120, 80, islands)
    description(p("islands.json"), [(2, [colour(0), colour(1)]), (1, [colour(2)])], [(colour(1), colour(2))])
    # The same picture with a third colour missing from the description.
    description(p("unlisted.json"), [(2, [colour(0), colour(1)])])
    description(p("long_text.json"), [(2, [colour(0), colour(1)]), (1, [colour(2)])], text="x" * 256)
    description(p("many_continents.json"), [(1, [colour(k)]) for k in range(51)])
    description(p("many_territories.json"), [(1, [colour(k % 250) if k < 250 else (10, k - 240, 10)
                                                  for k in range(c * 67, c * 67 + 67)]) for c in range(3)])

    # A hub territory above seventeen others.
    def hub(x, y):
        if x < 1 or x >= 69 or y < 1 or y >= 13:
            return SEA
        return colour(0) if y < 5 else colour(1 + (x - 1) // 4)
    picture(p("hub.png"), 70, 14, hub)
    description(p("hub.json"), [(1, [colour(k) for k in range(18)])])

    picture(p("huge.png"), 65536, 1, lambda x, y: SEA)
    # One pixel wider than the program loads, though the format could store it.
    picture(p("wide.png"), 16385, 1, lambda x, y: SEA)

    # Files the loader must refuse.
    files = {
        "empty.MAP": b"",
        "version9.MAP": b"9",
        "counts201.MAP": b"6\x00\xff\xff\xc9\x01",
        "type3_short.MAP": b"3" + b"\x00" * 8 + b"\x01\x00",
        "short.blob": b"\x02\x80\x01\xe0",
        "giant.blob": b"\xff\xff\xff\xff\x00",
    }
    # Blobs that read whole but whose graph the program refuses: a picture of
    # two pixels of territory 1, then the counts, territories and continents.
    def blob(territories, continents):
        data = b"\x00\x02\x00\x01\x00" + bytes([20, 1, len(territories), len(continents)])
        for neighbours in territories:
            data += b"\x00\x00\x00\x00" + bytes(neighbours) + b"\x00"
        for members in continents:
            data += b"\x00\x00\x00\x00" + bytes([1, members])
        return data
    files["empty_continent.blob"] = blob([[]], [1, 0])
    files["no_territories.blob"] = blob([], [0])
    files["members_mismatch.blob"] = blob([[]], [2])
    for name, data in files.items():
        with open(p(name), "wb") as f:
            f.write(data)

    # Paths that are no regular file.
    for name in ("pipe.MAP", "pipe.json"):
        if os.path.exists(p(name)):
            os.remove(p(name))
        os.mkfifo(p(name))
    os.makedirs(p("folder.MAP"), exist_ok=True)

    # Label points the format cannot store.
    def with_labels(name, continent_label=None, territory_label=None):
        first = {"colour": mc.hex_colour(colour(0))}
        if territory_label is not None:
            first["label"] = territory_label
        continent = {"name": "West", "bonus": 2, "territories": [first, mc.hex_colour(colour(1))]}
        if continent_label is not None:
            continent["label"] = continent_label
        with open(p(name), "w") as f:
            json.dump({"sea": mc.hex_colour(SEA), "continents": [
                continent, {"bonus": 1, "territories": [mc.hex_colour(colour(2))]}]}, f)
    with_labels("fraction_label.json", continent_label=[12.5, 30])
    with_labels("absurd_label.json", territory_label=[1e12, 35])
    with_labels("negative_label.json", territory_label=[25, -1])
    with open(p("fraction_bonus.json"), "w") as f:
        json.dump({"sea": mc.hex_colour(SEA), "continents": [
            {"bonus": 2.5, "territories": [mc.hex_colour(colour(k)) for k in range(3)]}]}, f)


if __name__ == "__main__":
    main()
