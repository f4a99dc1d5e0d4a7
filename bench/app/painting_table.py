#!/usr/bin/env python3
"""Runs orvantis-app-bench on all cores and on two (taskset -c 0,1), at device
pixel ratio 1 and 2, and prints one Markdown table of medians (µs unless
the row says otherwise), each figure beside its limit and its ratio to what
the limit is measured against. The start-up rows come from
orvantis-startup-bench beside it (which runs BUILD/src/app/orvantis) and
orvantis-game-start-bench, the memory rows from orvantis-app-bench
--peak-memory.

    bench/app/painting_table.py BUILD/bench/orvantis-app-bench [--repetitions N] [extra benchmark flags]

A full paint is compared with the plain blit of the same target (image or
widget, for the widget a window of the same shape) and ratio that the paint's
benchmark times itself, in blocks alternating with the paint's (the median
over the repetitions of that ratio); the blit row is the blit's own
benchmark. A flash is compared with the full paint at the same zoom, the first
paint of a new view with the blit's own benchmark (no limit: it is paid once
per zoom or size change), and so the first paint after a scroll. The image benchmarks take the ratio as an
argument; the widget ones get it from the platform (QT_SCALE_FACTOR=2).
"""

import json
import os
import shutil
import subprocess
import sys

ZOOMS = (20, 50, 66, 75, 90, 100, 150, 200, 400, 1000)
SCROLL_ZOOMS = (400, 1000)  # where the map is larger than the 1920 x 1080 window
PAINT_LIMIT = 1.2
FLASH_LIMIT = 0.1


def run(command, repetitions, pattern, extra, scale):
    command = command + [f"--benchmark_filter={pattern}", "--benchmark_format=json",
                         f"--benchmark_repetitions={repetitions}", "--benchmark_min_time=0.05",
                         "--benchmark_report_aggregates_only=true",
                         "--benchmark_enable_random_interleaving=true"] + extra
    env = dict(os.environ)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    env["QT_SCALE_FACTOR"] = str(scale)
    out = subprocess.run(command, check=True, capture_output=True, text=True, env=env).stdout
    medians = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            factor = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[b["time_unit"]]
            name = b["run_name"].replace("/manual_time", "")
            medians[name] = b["real_time"] * factor
            if "per_blit" in b:
                medians[name + "/per_blit"] = b["per_blit"]
    return medians


def startup_and_memory(prefix, binary, repetitions):
    """Start-up medians (ms) beside an empty Qt program's, and peak memory (KB)
    beside the pictures, keyed like the paints."""
    m = {}
    here = os.path.dirname(os.path.abspath(binary))
    startup = os.path.join(here, "orvantis-startup-bench")
    program = os.path.join(here, "..", "src", "app", "orvantis")
    env = dict(os.environ)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    if os.path.exists(startup) and os.path.exists(program):
        out = subprocess.run(prefix + [startup, program, str(repetitions)], check=True, capture_output=True,
                             text=True, env=env).stdout
        r = json.loads(out.strip().splitlines()[-1])
        m[("startup", 1, "Empty", 0)] = r["empty_ms"]
        m[("startup", 1, "Title", 0)] = r["title_ms"]
        # A player starts the game on a display server, where both programs
        # also pay for the connection: the same start-up under an X server.
        if shutil.which("xvfb-run"):
            x = dict(env, QT_QPA_PLATFORM="xcb")
            xvfb = ["xvfb-run", "-a", "-s", "-screen 0 1920x1080x24"]
            out = subprocess.run(prefix + xvfb + [startup, program, str(repetitions)], check=True,
                                 capture_output=True, text=True, env=x).stdout
            r = json.loads(out.strip().splitlines()[-1])
            m[("startup", 1, "EmptyX", 0)] = r["empty_ms"]
            m[("startup", 1, "TitleX", 0)] = r["title_ms"]
    game_start = os.path.join(here, "orvantis-game-start-bench")
    if os.path.exists(game_start):
        out = subprocess.run(prefix + [game_start, str(repetitions)], check=True, capture_output=True, text=True,
                             env=env).stdout
        m[("startup", 1, "Game", 0)] = json.loads(out.strip().splitlines()[-1])["yes_to_game_ms"]
    for ratio in (1, 2):
        env["QT_SCALE_FACTOR"] = str(ratio)
        out = subprocess.run(prefix + [binary, "--peak-memory"], check=True, capture_output=True, text=True,
                             env=env).stdout
        r = json.loads(out.strip().splitlines()[-1])
        m[("memory", ratio, "Pictures", 0)] = r["pictures_kb"] / 1024
        m[("memory", ratio, "Peak", 0)] = r["peak_kb"] / 1024
        m[("memory", ratio, "Before", 0)] = r["before_map_kb"] / 1024
    return m


def measure(command, repetitions, extra):
    """Medians keyed (target, ratio, what, zoom)."""
    m = startup_and_memory(command[:-1], command[-1], repetitions)
    image = run(command, repetitions, "^BM_(Blit|Paint|PaintNewView|PaintAfterScroll|Flash)/", extra, 1)
    for name, t in image.items():
        if name.endswith("/per_blit"):
            name = name[: -len("/per_blit")].replace("BM_Paint/", "BM_PaintPerBlit/")
        parts = dict(p.split(":") for p in name.split("/")[1:])
        if parts.pop("way", "0") != "0":
            name = name.replace("BM_Blit", "BM_QtBlit")
        what = name.split("/")[0][3:]
        parts.setdefault("zoom", "0")
        m[("image", int(parts["ratio"]), what, int(parts.get("zoom", 0)))] = t
    for ratio in (1, 2):
        widget = run(command, repetitions, "^BM_Widget(Blit|Paint|Flash)", extra, ratio)
        for name, t in widget.items():
            if name.endswith("/per_blit"):
                name = name[: -len("/per_blit")].replace("BM_WidgetPaint/", "BM_WidgetPaintPerBlit/")
            parts = dict(p.split(":") for p in name.split("/")[1:])
            what = name.split("/")[0][len("BM_Widget"):]
            m[("widget", ratio, what, int(parts.get("zoom", 0)))] = t
    return m


def main():
    args = sys.argv[1:]
    if not args:
        sys.exit(__doc__)
    binary = args.pop(0)
    repetitions = 9
    if args[:1] == ["--repetitions"]:
        repetitions = int(args[1])
        args = args[2:]
    runs = {str(len(os.sched_getaffinity(0))): measure([binary], repetitions, args)}
    if shutil.which("taskset"):
        runs["2"] = measure(["taskset", "-c", "0,1", binary], repetitions, args)
    cores = list(runs)
    head = "| Target | Ratio | What | " + " | ".join(f"{c} cores | {c} cores ratio" for c in cores)
    rows = [head + " | Limit | Met |", "|---|---:|---|" + "---:|---:|" * len(cores) + "---|---|"]

    def row(target, ratio, label, key, base_key, limit, unit, ratio_key=None):
        cells, met = [], True
        for c in cores:
            t, base = runs[c].get(key), runs[c].get(base_key)
            if t is None or base is None:
                cells += ["–", "–"]
                continue
            r = t / base if ratio_key is None else runs[c].get(ratio_key, float("nan"))
            met = met and (limit is None or r <= limit)
            cells += [f"{t:.0f}" if t >= 100 else f"{t:.1f}", f"{r:.3f} × {unit}" if unit else f"{r:.2f}"]
        verdict = "" if limit is None else ("yes" if met else "**no**")
        lim = "" if limit is None else f"≤ {limit}"
        rows.append(f"| {target} | {ratio} | {label} | " + " | ".join(cells) + f" | {lim} | {verdict} |")

    for target in ("image", "widget"):
        for ratio in (1, 2):
            blit = (target, ratio, "Blit", 0)
            row(target, ratio, "plain blit of the window", blit, blit, None, "")
            if target == "image":
                row(target, ratio, "the same blit left to Qt's drawImage", (target, ratio, "QtBlit", 0), blit,
                    None, "blit")
            for z in ZOOMS:
                row(target, ratio, f"full paint, zoom {z} %", (target, ratio, "Paint", z), blit, PAINT_LIMIT,
                    "blit timed beside it", (target, ratio, "PaintPerBlit", z))
            for z in ZOOMS:
                row(target, ratio, f"flash, zoom {z} %", (target, ratio, "Flash", z), (target, ratio, "Paint", z),
                    FLASH_LIMIT, "full paint")
            if target == "image":
                for z in ZOOMS:
                    row(target, ratio, f"first paint of a new view, zoom {z} %",
                        (target, ratio, "PaintNewView", z), blit, None, "blit")
                for z in SCROLL_ZOOMS:
                    row(target, ratio, f"first paint after a scroll of 50 pixels, zoom {z} %",
                        (target, ratio, "PaintAfterScroll", z), blit, None, "blit")
    row("startup", 1, "offscreen platform: empty Qt Widgets program, start to first paint (ms)",
        ("startup", 1, "Empty", 0), ("startup", 1, "Empty", 0), None, "")
    row("startup", 1, "offscreen platform: Orvantis, start to title screen painted (ms)",
        ("startup", 1, "Title", 0), ("startup", 1, "Empty", 0), 1.5, "empty")
    row("startup", 1, "under an X server (Xvfb): empty Qt Widgets program, start to first paint (ms)",
        ("startup", 1, "EmptyX", 0), ("startup", 1, "EmptyX", 0), None, "")
    row("startup", 1, "under an X server (Xvfb): Orvantis, start to title screen painted (ms)",
        ("startup", 1, "TitleX", 0), ("startup", 1, "EmptyX", 0), 1.5, "empty")
    row("startup", 1, "\"YES\" in \"Use This Map?\" to the game's first frame (ms)", ("startup", 1, "Game", 0),
        ("startup", 1, "Empty", 0), 1.5, "empty")
    for ratio in (1, 2):
        row("memory", ratio, "pictures held: map, true-colour copy, frame cache, backing store (MB)",
            ("memory", ratio, "Pictures", 0), ("memory", ratio, "Pictures", 0), None, "")
        row("memory", ratio, "peak resident size, 4000 × 3000 map at 400 % (MB)", ("memory", ratio, "Peak", 0),
            ("memory", ratio, "Pictures", 0), 1.5, "pictures")
        row("memory", ratio, "of which before the map was made (MB)", ("memory", ratio, "Before", 0),
            ("memory", ratio, "Pictures", 0), None, "pictures")
    print("\n".join(rows))


if __name__ == "__main__":
    main()
