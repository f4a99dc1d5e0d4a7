#!/usr/bin/env python3
"""Runs orvantis-app-bench and prints its medians as a Markdown table.

    bench/app/painting_table.py BUILD/bench/orvantis-app-bench [--repetitions N] [extra benchmark flags]

A full paint is compared with the plain blit of the same target (image or
widget), a flash with the full paint at the same zoom.
"""

import json
import subprocess
import sys


def run(binary, repetitions, extra):
    command = [binary, "--benchmark_format=json", f"--benchmark_repetitions={repetitions}",
               "--benchmark_report_aggregates_only=true", "--benchmark_enable_random_interleaving=true",
               "--benchmark_filter=^BM_(Blit|Paint|Flash|WidgetBlit|WidgetPaint|WidgetFlash)(/|$)"] + extra
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    medians = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            factor = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[b["time_unit"]]
            medians[b["run_name"]] = b["real_time"] * factor
    return medians


def main():
    args = sys.argv[1:]
    if not args:
        sys.exit(__doc__)
    binary = args.pop(0)
    repetitions = 15
    if args[:1] == ["--repetitions"]:
        repetitions = int(args[1])
        args = args[2:]
    m = run(binary, repetitions, args)
    rows = ["| Target | What | Median (µs) | Ratio | Limit |", "|---|---|---:|---:|---|"]
    for target, prefix in (("image", "BM_"), ("widget", "BM_Widget")):
        blit = m.get(f"{prefix}Blit")
        if blit is None:
            continue
        rows.append(f"| {target} | plain blit 1920×1080 | {blit:.0f} | 1.00 | |")
        for zoom in (100, 200, 400, 1000):
            paint = m.get(f"{prefix}Paint/zoom:{zoom}")
            if paint is not None:
                rows.append(f"| {target} | full paint, zoom {zoom} % | {paint:.0f} | {paint / blit:.2f} × blit | ≤ 1.5 |")
        for zoom in (100, 200, 400, 1000):
            flash = m.get(f"{prefix}Flash/zoom:{zoom}")
            paint = m.get(f"{prefix}Paint/zoom:{zoom}")
            if flash is not None and paint is not None:
                rows.append(f"| {target} | flash repaint, zoom {zoom} % | {flash:.1f} | {flash / paint:.3f} × full paint | < 0.1 |")
    print("\n".join(rows))


if __name__ == "__main__":
    main()
