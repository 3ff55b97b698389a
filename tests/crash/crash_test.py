#!/usr/bin/env python3
"""Crash safety: drives the app through its writes (sign-up with the outbox code, renames, the
PIN's creation and incognito switched on from the menu, notes written in the diary, the support
contacts' number changed, events written in the calendar) and kills it with SIGKILL at random moments, restarting it on the same data folder each time. After
every kill, every stored file must open and pass SQLite's integrity check, nothing may have been
set aside as damaged, and nothing the app confirmed before the kill may be missing.

    crash_test.py --app build/halden --kills 1000 [--seed N] [--keep DIR]

Prints the figures (kills, corrupted, lost) and exits non-zero when a file was corrupted or a
confirmed write lost."""

import argparse
import collections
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
    for key in ("PP_NOTES_KEY", "NUMBERS"):
        if journey.stored_json(data_dir, key) == "unreadable":
            corrupted.append(f"{key}: not JSON")
        if journey.stored_setting(data_dir, key + "_UNREADABLE") is not None:
            corrupted.append(f"{key} set aside as unreadable")
    if confirmed.get("pin") and not str(journey.stored_setting(data_dir, "PIN_NUMBER")).startswith("$argon2id$"):
        lost.append("the PIN")
    # Incognito switched on stays on until a run enters the menu (which switches it off).
    if confirmed.get("incognito") and str(journey.stored_setting(data_dir, "INCOGNITO")) != "1":
        lost.append("incognito switched on")
    events = journey.stored_events(data_dir)
    if events == "unreadable":
        corrupted.append("events.json: not a list of events")
    for aside in glob.glob(os.path.join(data_dir, "events.json.unreadable-*")):
        corrupted.append(f"set aside as unreadable: {os.path.basename(aside)}")
    # A kill between writing the new file and putting it in place leaves that one temporary file;
    # the next start of a calendar clears it.
    if len(glob.glob(os.path.join(data_dir, "events.json.tmp-*"))) > 1:
        corrupted.append("temporary events files pile up")
    if isinstance(events, dict):
        for date, name in confirmed.get("events", {}).items():
            # The confirmed event of that day, or one written on the same day after it.
            attempted = confirmed["events attempted"][date]
            if events.get(date) not in attempted[attempted.index(name):]:
                lost.append(f"the event {name!r} of {date} (found {events.get(date)!r})")
    if confirmed.get("notes"):
        diary = journey.stored_json(data_dir, "PP_NOTES_KEY")
        stored = [n.get("note") for n in diary.get("notes") or []] if isinstance(diary, dict) else []
        missing = [t for t in confirmed["notes"] if t not in stored]
        if missing:
            lost.append(f"{len(missing)} of {len(confirmed['notes'])} confirmed notes, e.g. {missing[0]!r}")
    if "number" in confirmed:
        record = journey.stored_json(data_dir, "NUMBERS")
        stored = (record.get("numbers") or [None])[0] if isinstance(record, dict) else None
        # The form stores while the student types: the confirmed number, or one being typed (or
        # cleared) after it.
        later = confirmed["numbers attempted"][confirmed["numbers attempted"].index(confirmed["number"]):]
        if stored is None or not any(n.startswith(stored) for n in later):
            lost.append(f"the number {confirmed['number']!r} (found {stored!r})")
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


SCENES = {"account": None, "menu": "01 Menu", "diary": "20 Diario", "contacts": "21 Contactos", "calendar": "12 Calendario"}


def pick_mode(data_dir, confirmed, rng):
    """What this run does: the account until signed up; then any section, the menu (the PIN,
    incognito) always when incognito is on (a start on the start-up screen would open the clock)."""
    if "user" not in confirmed:
        return "account"
    if str(journey.stored_setting(data_dir, "INCOGNITO")) == "1":
        return "menu"
    return rng.choice(["account", "menu", "diary", "diary", "contacts", "contacts", "calendar", "calendar"])


def drive(d, mode, confirmed, counter, rng):
    if mode == "account":
        state = journey.start_screen(d)
        if state["screen"] == "signup":
            journey.sign_up(d, confirmed)
        while True:
            counter["renames"] += 1
            journey.rename(d, confirmed, counter["renames"])
    if mode == "menu":
        journey.enter_menu(d)
        if journey.stored_setting(d.data_dir, "PIN_NUMBER") is None:
            journey.create_pin(d, confirmed)
        else:
            # Stored before a kill that came ahead of its popup, and found again at this start:
            # from now on it must stay like a confirmed one.
            confirmed["pin"] = True
        # Half the menu's runs switch incognito on: a run after one that did is a menu run again.
        if rng.random() < 0.5:
            counter["incognito"] += 1
            journey.incognito_on(d, confirmed)
        while True:
            d.ask("wait 0.1")
    if mode == "diary":
        if not d.wait_for(lambda: d.shown("Canvas/NewNote")):
            raise RuntimeError("the diary did not show")
        if d.shown("Canvas/Help/Close"):
            d.ok("tap Canvas/Help/Close")
        while True:
            counter["notes"] += 1
            journey.write_note(d, confirmed, counter["notes"])
    if mode == "calendar":
        journey.enter_calendar(d)
        while True:
            counter["events"] += 1
            journey.write_event(d, confirmed, counter["events"], rng)
    if mode == "contacts":
        if not d.wait_for(lambda: d.shown("Canvas/Page/Edit")):
            raise RuntimeError("the contacts did not show")
        d.ok("tap Canvas/Page/Edit")
        while True:
            counter["numbers"] += 1
            journey.write_number(d, confirmed, counter["numbers"])


def one_life(app, data_dir, confirmed, rng, counter):
    """Runs the app until the kill; True when it was killed (not ended by itself)."""
    mode = pick_mode(data_dir, confirmed, rng)
    counter["lives " + mode] += 1
    if mode == "menu":
        confirmed.pop("incognito", None)  # the menu switches incognito off when it starts
    d = journey.Driver(app, data_dir, scene=SCENES[mode])
    # The menu's runs are longer: its covers and the PIN's hashing come before its writes.
    delay = rng.uniform(0.05, 7.0 if mode == "menu" else 4.0)
    killed = threading.Event()

    def kill():
        if d.process.poll() is None:
            d.process.send_signal(signal.SIGKILL)
            killed.set()

    timer = threading.Timer(delay, kill)
    timer.start()
    try:
        drive(d, mode, confirmed, counter, rng)
    except journey.AppGone:
        pass
    except RuntimeError as e:
        if not killed.is_set():
            timer.cancel()
            kill()
            d.process.wait()
            raise RuntimeError(f"{mode}: {e}") from e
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
    counter = collections.Counter()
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
          f"{seconds:.0f} s; runs: " + ", ".join(f"{k.split()[1]} {v}" for k, v in sorted(counter.items()) if k.startswith("lives ")) +
          f"; asked: {counter['renames']} renames, {counter['incognito']} incognito switches, {counter['notes']} notes, "
          f"{counter['numbers']} numbers, {counter['events']} events; confirmed: signed up {'user' in confirmed}, PIN {'pin' in confirmed}, "
          f"{len(confirmed.get('notes', []))} notes, {len(confirmed.get('events', {}))} days with events, last name {confirmed.get('name')!r}, last number {confirmed.get('number')!r}")
    return 0 if corrupted == 0 and lost == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
