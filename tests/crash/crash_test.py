#!/usr/bin/env python3
"""Crash safety: drives the app through its writes (sign-up with the outbox code, renames) and
kills it with SIGKILL at random moments, restarting it on the same data folder each time. After
every kill, every stored file must open and pass SQLite's integrity check, nothing may have been
set aside as damaged, and nothing the app confirmed before the kill may be missing.

    crash_test.py --app build/halden --kills 1000 [--seed N] [--keep DIR]

Prints the figures (kills, corrupted, lost) and exits non-zero when a file was corrupted or a
confirmed write lost."""

import argparse
import glob
import os
import random
import shutil
import signal
import sqlite3
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import journey  # noqa: E402


def integrity(path):
    if not os.path.exists(path):
        return "ok"
    try:
        db = sqlite3.connect(path, timeout=5)
        verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
        db.close()
        return verdict
    except sqlite3.DatabaseError as e:
        return str(e)


def check(data_dir, confirmed):
    """The problems found after a kill: (corrupted, lost) lists of texts."""
    corrupted, lost = [], []
    for name in ("settings.db", "settings.db.lastgood", "cloud.db"):
        verdict = integrity(os.path.join(data_dir, name))
        if verdict != "ok":
            corrupted.append(f"{name}: {verdict}")
    for aside in glob.glob(os.path.join(data_dir, "*.damaged-*")):
        corrupted.append(f"set aside as damaged: {os.path.basename(aside)}")
    uid = confirmed.get("user")
    if uid:
        if journey.user_id(data_dir) != uid:
            lost.append("the signed-in student on the device")
        if journey.cloud_value(data_dir, f"/game_users/{uid}", "userEmail") != journey.EMAIL:
            lost.append("the student's account in the cloud")
        if "name" in confirmed:
            stored = journey.cloud_value(data_dir, f"/game_users/{uid}", "userName")
            # The confirmed name, or one asked for after it (a later rename may have landed).
            later = confirmed["attempted"][confirmed["attempted"].index(confirmed["name"]):]
            if stored not in later:
                lost.append(f"the name {confirmed['name']!r} (found {stored!r})")
    return corrupted, lost


def one_life(app, data_dir, confirmed, rng, counter):
    """Runs the app until the kill; True when it was killed (not ended by itself)."""
    d = journey.Driver(app, data_dir)
    delay = rng.uniform(0.05, 4.0)
    killed = threading.Event()

    def kill():
        if d.process.poll() is None:
            d.process.send_signal(signal.SIGKILL)
            killed.set()

    timer = threading.Timer(delay, kill)
    timer.start()
    try:
        state = journey.start_screen(d)
        if state["screen"] == "signup":
            journey.sign_up(d, confirmed)
        while True:
            counter[0] += 1
            journey.rename(d, confirmed, counter[0])
    except journey.AppGone:
        pass
    except RuntimeError as e:
        if not killed.is_set():
            timer.cancel()
            kill()
            d.process.wait()
            raise
    finally:
        timer.join()
        d.process.wait()
        d.stderr.close()
    return killed.is_set()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--kills", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--keep", default=None, help="keep the data folder here")
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)

    root = tempfile.mkdtemp(prefix="halden-crash-")
    data_dir = os.path.join(root, "data")
    confirmed = {}
    counter = [0]
    kills = corrupted = lost = 0
    started = time.monotonic()
    try:
        while kills < args.kills:
            if not one_life(args.app, data_dir, confirmed, rng, counter):
                continue
            kills += 1
            bad, missing = check(data_dir, confirmed)
            if bad or missing:
                print(f"after kill {kills}: corrupted {bad}, lost {missing}", flush=True)
            corrupted += bool(bad)
            lost += bool(missing)
            if bad:  # keep the evidence aside and go on from a fresh folder
                shutil.move(data_dir, os.path.join(root, f"corrupted-{kills}"))
                confirmed.clear()
            if kills % 50 == 0:
                print(f"{kills} kills, {corrupted} corrupted, {lost} lost", flush=True)
    finally:
        if args.keep:
            shutil.copytree(root, args.keep, dirs_exist_ok=True)
        shutil.rmtree(root, ignore_errors=True)
    seconds = time.monotonic() - started
    print(f"crash safety (seed {seed}): {kills} kills, {corrupted} corrupted, {lost} lost, "
          f"{counter[0]} renames asked, signed up: {'user' in confirmed}, last confirmed name: {confirmed.get('name')}, "
          f"{seconds:.0f} s")
    return 0 if corrupted == 0 and lost == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
