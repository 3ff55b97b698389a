#!/usr/bin/env python3
"""A still screen in the real window (a virtual screen when there is no DISPLAY): the app is
started on a scene with a fresh data folder, left to settle, then watched for a while without
input. Prints the frames it presented and the share of one core it used while still, next to the
bare SDL2 program resting in its event wait."""

import argparse
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from common import cpu_seconds, display, environment, fresh_home  # noqa: E402


def watch(command, env, settle, seconds, frame_log=None):
    child = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(settle)
        if child.poll() is not None:
            raise RuntimeError(f"{command[0]} ended early ({child.returncode})")
        start, cpu0 = time.monotonic(), cpu_seconds(child.pid)
        time.sleep(seconds)
        end, cpu1 = time.monotonic(), cpu_seconds(child.pid)
    finally:
        child.terminate()
        child.wait()
    frames = None
    if frame_log:
        with open(frame_log) as f:
            times = [float(line) for line in f if line.strip()]
        frames = sum(1 for t in times if start <= t <= end)
    return (cpu1 - cpu0) / (end - start), frames


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", default="build")
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--settle", type=float, default=4)
    parser.add_argument("scenes", nargs="*", default=["00 Start", "01 Menu"])
    args = parser.parse_args()
    with display() as name:
        with fresh_home() as home:
            core, _ = watch([os.path.join(args.build, "bench", "bare_sdl"), "--idle", str(args.settle + args.seconds + 5)],
                            environment(name, home), args.settle, args.seconds)
        print(f"bare SDL2 program      {core * 100:6.2f} % of a core")
        for scene in args.scenes:
            with fresh_home() as home:
                log = os.path.join(home, "frames.log")
                command = [os.path.join(args.build, "halden"), "--scene", scene, "--frame-log", log]
                core, frames = watch(command, environment(name, home), args.settle, args.seconds, log)
            print(f"{scene:22} {core * 100:6.2f} % of a core, {frames} frames presented in {args.seconds:g} s still")


if __name__ == "__main__":
    main()
