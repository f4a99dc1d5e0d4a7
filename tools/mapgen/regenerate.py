#!/usr/bin/env python3
"""Regenerates every committed map asset: the territory pictures and map
descriptions (by the seeded generators), the built-in map blobs with their
description texts (by orvantis-mapmaker) and the previews in docs/maps.

  regenerate.py --mapmaker PATH            rewrite the assets in the tree
  regenerate.py --mapmaker PATH --check    build them in a scratch folder and
                                           fail unless each equals, byte for
                                           byte, the committed file"""

import argparse
import filecmp
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
MAPS = ("orvantis", "australia")
GENERATORS = {"orvantis": "orvantis_world.py", "australia": "australia.py"}


def assets(name):
    return [os.path.join("resources", "maps", name + ext) for ext in (".png", ".json", ".blob", ".txt", ".names")] + \
           [os.path.join("docs", "maps", name + ".png")]


def build(mapmaker, top):
    maps = os.path.join(top, "resources", "maps")
    docs = os.path.join(top, "docs", "maps")
    os.makedirs(maps, exist_ok=True)
    os.makedirs(docs, exist_ok=True)
    for name in MAPS:
        subprocess.run([sys.executable, os.path.join(HERE, GENERATORS[name]), "--out", maps], check=True)
        base = os.path.join(maps, name)
        subprocess.run([mapmaker, "--blob", "--text", base + ".txt", "--names", base + ".names", base + ".png",
                        base + ".json", base + ".blob"], check=True, stdout=subprocess.DEVNULL)
        subprocess.run([mapmaker, "--info", "--blob", base + ".blob", "--preview", os.path.join(docs, name + ".png")],
                       check=True, stdout=subprocess.DEVNULL)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--mapmaker", required=True)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    if not args.check:
        build(args.mapmaker, ROOT)
        return 0
    with tempfile.TemporaryDirectory() as scratch:
        build(args.mapmaker, scratch)
        differ = [a for name in MAPS for a in assets(name)
                  if not os.path.exists(os.path.join(ROOT, a))
                  or not filecmp.cmp(os.path.join(scratch, a), os.path.join(ROOT, a), shallow=False)]
    for a in differ:
        print("differs from its regenerated version:", a)
    if differ:
        print("Run tools/mapgen/regenerate.py --mapmaker PATH to update the assets.")
        return 1
    print("All map assets regenerate byte for byte.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
