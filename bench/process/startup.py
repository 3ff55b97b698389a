#!/usr/bin/env python3
"""Cold start to the first drawn frame: the app (start-up scene, fresh data folder, real window)
against a bare SDL2 program that opens a window and draws one frame, run in pairs that alternate
which goes first. Prints min / median / max of the app's wall and CPU time and of their ratios to
the bare program's."""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from common import display, environment, fresh_home, spread, timed_run  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", default="build", help="the build folder (default: build)")
    parser.add_argument("--pairs", type=int, default=15)
    args = parser.parse_args()
    app = [os.path.join(args.build, "halden"), "--exit-after-first-frame"]
    bare = [os.path.join(args.build, "bench", "bare_sdl")]
    rows = {"app wall": [], "app cpu": [], "bare wall": [], "bare cpu": [], "wall ratio": [], "cpu ratio": []}
    with display() as name:
        # One run of each first, so that both find their files in the page cache.
        for command in (bare, app):
            with fresh_home() as home:
                timed_run(command, environment(name, home))
        for pair in range(args.pairs):
            results = {}
            order = [("bare", bare), ("app", app)] if pair % 2 == 0 else [("app", app), ("bare", bare)]
            for label, command in order:
                with fresh_home() as home:
                    results[label] = timed_run(command, environment(name, home))
            rows["app wall"].append(results["app"][0])
            rows["app cpu"].append(results["app"][1])
            rows["bare wall"].append(results["bare"][0])
            rows["bare cpu"].append(results["bare"][1])
            rows["wall ratio"].append(results["app"][0] / results["bare"][0])
            rows["cpu ratio"].append(results["app"][1] / max(results["bare"][1], 1e-3))
    print(f"start-up to the first frame, {args.pairs} pairs (min / median / max)")
    for label, values in rows.items():
        lo, mid, hi = spread(values)
        unit = "x" if "ratio" in label else " ms"
        scale = 1 if "ratio" in label else 1000
        print(f"  {label:10}  {lo * scale:8.2f}{unit}  {mid * scale:8.2f}{unit}  {hi * scale:8.2f}{unit}")


if __name__ == "__main__":
    main()
