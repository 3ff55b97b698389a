#!/usr/bin/env python3
"""Damaged files: every stored file and stored text of a signed-up student's device (with a
PIN, a diary, support contacts and a month of moods in the calendar), damaged several ways. For each case the app must start and settle on its start-up screen, keep the
damaged data aside (never delete it), show the empty state for that part only and lose nothing
else.

    damage_test.py --app build/halden"""

import argparse
import datetime
import glob
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import journey  # noqa: E402


def truncate(path, size=1000):
    with open(path, "r+b") as f:
        f.truncate(size)


def scribble(path, at=100, size=3000):
    with open(path, "r+b") as f:
        f.seek(at)
        f.write(os.urandom(size))


def folder_instead(path):
    os.remove(path)
    for companion in ("-wal", "-shm"):
        if os.path.exists(path + companion):
            os.remove(path + companion)
    os.makedirs(os.path.join(path, "inside"))


def set_setting(data_dir, key, value):
    db = sqlite3.connect(os.path.join(data_dir, "settings.db"))
    db.execute("UPDATE settings SET value = ? WHERE key = ?", (value, key))
    db.commit()
    db.close()


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


DIARY = json.dumps({"notes": [{"title": "Lunes", "location": "Casa", "note": "Hoy estuve tranquila",
                                "dateCreated": "Creado el 02/11/2026 a las 08:00:00 AM", "dateModified": ""}]},
                   ensure_ascii=False, separators=(",", ":"))
CONTACTS = json.dumps({"textMessage": "Hola, ¿hablamos?", "numbers": ["3001234567", "3007654321", ""]},
                      ensure_ascii=False, separators=(",", ":"))
BAD_DIARY = {"not JSON": '{"notes":[{"title":"Lun', "wrong JSON types": '{"notes":{"title":5}}', "notes not texts": '{"notes":[{"note":["a"]}]}'}
BAD_CONTACTS = {"not JSON": '{"textMessage":"Hola', "wrong JSON types": '{"textMessage":7,"numbers":"300"}',
                "four numbers": '{"textMessage":"","numbers":["1","2","3","4"]}'}


def diary_empty(d):
    """The diary scene settles on its empty state: the help, and once it is closed the list's
    prompt with no card."""
    if not d.wait_for(lambda: d.shown("Canvas/Help/Close")):
        return False
    d.ok("tap Canvas/Help/Close")
    d.ok("frames 2")
    return d.shown("Canvas/List/NoNotes") and not d.shown("Canvas/List/Viewport/Content/Note 1")


def contacts_empty(d):
    """The contacts scene settles on its empty state: the first contact button says that no
    number is stored."""
    if not d.wait_for(lambda: d.shown("Canvas/Page/Contacts/Contact1")):
        return False
    d.ok("tap Canvas/Page/Contacts/Contact1")
    d.ok("frames 2")
    texts = [o.get("text") for o in d.ask("tree").get("objects", []) if o["path"] == "Canvas/Page/Error"]
    return texts == ["No hay números inscritos"]


# The stored texts of the sections: (case name, key, damaged text, scene, its empty state, the
# other section's key and text that must stay).
SECTION_CASES = [(f"the diary {how}", "PP_NOTES_KEY", text, "20 Diario", diary_empty, "NUMBERS", CONTACTS)
                 for how, text in BAD_DIARY.items()] + \
                [(f"the contacts {how}", "NUMBERS", text, "21 Contactos", contacts_empty, "PP_NOTES_KEY", DIARY)
                 for how, text in BAD_CONTACTS.items()]


# The calendar's events file (the mood history): the golden device has this month's moods in
# it. Each case damages it one way (or puts a folder in its place); the calendar must show its
# empty month, take a new event, and keep the damaged bytes aside before that save.
def golden_events():
    today = datetime.date.today()
    days = sorted({1, 2, today.day})
    moods = ["Alegría", "Tristeza", "Tranquilidad"]
    return json.dumps([{"alarm": True, "day": today.replace(day=d).isoformat() + "T09:15:00", "name": moods[i % 3],
                        "description": moods[i % 3] + ",,,"} for i, d in enumerate(days)],
                      ensure_ascii=False, separators=(",", ":"))


EVENTS_DAMAGE = {
    "truncated": lambda text: text[:len(text) // 2].encode(),
    "random bytes": lambda text: text.encode()[:40] + os.urandom(300),
    "not JSON": lambda text: b"Alegr\xc3\xada el lunes, tristeza el martes",
    "of wrong JSON types": lambda text: b'[{"alarm":"yes","day":20211214,"name":["Alegr\xc3\xada"],"description":{}}]',
    "an object instead of the list": lambda text: ('{"calendar":' + text + "}").encode(),
    "a day that does not exist": lambda text: b'[{"alarm":true,"day":"2026-02-30T10:00:00","name":"Miedo","description":"Miedo"}]',
    "a name that is not UTF-8": lambda text: b'[{"alarm":true,"day":"2026-02-03T10:00:00","name":"Alegr\xeda","description":""}]',
    "empty": lambda text: b"",
}
NEW_EVENT = ("Cita en Bienestar", "Hablar con la psicóloga")


def calendar_shows(d):
    """The calendar scene, once it has settled: the days whose cell shows a mood and the names in
    the day's list."""
    if not d.wait_for(lambda: d.shown("Canvas/Calendar/Column/ListHeading/Add_Event_Button")):
        raise RuntimeError("the calendar did not show")
    d.ok("wait 1.2")  # the scene's fade
    objects = d.ask("tree").get("objects", [])
    icons = [o["path"] for o in objects if o.get("visible") and o["path"].startswith("Canvas/Calendar/Column/Top_Grid/")
             and o["path"].endswith("/Icon")]
    items = [o.get("text") for o in objects if o.get("visible") and o["path"].startswith("Canvas/Calendar/Column/EventsContent/")
             and o["path"].endswith("/Name")]
    return icons, items


def add_event(d):
    """Today's new event through the editor; True once the editor closed on it."""
    d.ok("tap Canvas/Calendar/Column/ListHeading/Add_Event_Button")
    d.ok("frames 2")
    d.ok(f"type Canvas/Editor/Column/Name {NEW_EVENT[0]}")
    d.ok(f"type Canvas/Editor/Column/Description {NEW_EVENT[1]}")
    d.ok("tap Canvas/Editor/Column/Hours 2/H10")
    d.ok("tap Canvas/Editor/Column/Minutes 2/M30")
    d.ok("tap Canvas/Editor/Column/Buttons/Confirm")
    return d.wait_for(lambda: not d.shown("Canvas/Editor"), 10)


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


# The restaurant's stored best score damaged: (case name, SQL type, stored value). A whole shift
# plays as with no best score yet: the game-over card shows an amount of $0 or more, at most the
# shift's money, which becomes the stored best (an integer); nothing else is lost.
BEST_SCORE_KEY = "RESTAURANT_MAX_SCORE_I"
BEST_SCORE_CASES = [("the best score a text", 3, "mucho"), ("the best score below zero", 1, -5000)]


def restaurant_shift(d):
    """Plays a shift without serving; the game-over card's (best, score) texts, or None."""
    if not d.wait_for(lambda: d.shown("Canvas/TopBar/Time")):
        return None
    d.ok("wait 125")
    texts = {o["path"]: o.get("text") for o in d.ask("tree").get("objects", [])}
    if not d.shown("Canvas/GameOver/Card/Replay"):
        return None
    return texts.get("Canvas/GameOver/Card/Scores/Best/Value"), texts.get("Canvas/GameOver/Card/Scores/Score/Value")


def set_cloud_avatar(data_dir, uid, value):
    """The student's stored avatar ("AvatarSettings" in their cloud record) set to `value`: a dict
    becomes an object of leaves, anything else one leaf."""
    def leaf(v):
        if isinstance(v, bool):
            return (2 if v else 1), 0
        if isinstance(v, (int, float)):
            return 3, v
        return 4, v
    node = f"/game_users/{uid}"
    child = node + "/AvatarSettings"
    db = sqlite3.connect(os.path.join(data_dir, "cloud.db"))
    db.execute("DELETE FROM nodes WHERE parent = ?", (child,))
    db.execute("DELETE FROM nodes WHERE parent = ? AND key = 'AvatarSettings'", (node,))
    kind, stored = (5, 0) if isinstance(value, dict) else leaf(value)
    db.execute("INSERT INTO nodes(parent, keyRank, keyNum, key, kind, value, grand, parentRank, parentNum) "
               "VALUES(?, 1, 0, 'AvatarSettings', ?, ?, '/game_users', 1, 0)", (node, kind, stored))
    for k, v in (value.items() if isinstance(value, dict) else []):
        kind, stored = leaf(v)
        db.execute("INSERT INTO nodes(parent, keyRank, keyNum, key, kind, value, grand, parentRank, parentNum) "
                   "VALUES(?, 1, 0, ?, ?, ?, ?, 1, 0)", (child, k, kind, stored, node))
    db.commit()
    db.close()


def cloud_avatar(data_dir, uid):
    """The stored avatar's rows, to see that nothing changed them."""
    db = sqlite3.connect(os.path.join(data_dir, "cloud.db"))
    node = f"/game_users/{uid}"
    rows = db.execute("SELECT parent, key, kind, value FROM nodes WHERE (parent = ? AND key = 'AvatarSettings') OR parent = ? "
                      "ORDER BY parent, key", (node, node + "/AvatarSettings")).fetchall()
    db.close()
    return rows


# The stored avatar damaged: the start-up screen's signed-in card loads it, shows the avatar
# it can (a part whose entry names no picture of ours keeps its own; the glasses named rightly
# show) and changes nothing stored. (case name: stored value, whether the glasses show)
BAD_AVATARS = {
    "the stored avatar not an object": (5, False),
    "the stored avatar a damaged JSON text": ('{"HairSprite":"avatar/hair_curly","SkinCol', False),
    "the stored avatar of wrong types and unknown pictures": ({
        "HairSprite": 7, "HairColor": True, "FaceSprite": "../../etc/passwd", "SkinColor": "#ZZZZZZ",
        "BackgroundSprite": "avatar/bg_that_is_gone", "AcessesoryEyesSprite": "avatar/eyes_round", "AcessesoryEyesColor": "#12",
        "Sobrante": "avatar/hair_bob"}, True),
}


def avatar_shown(d, path):
    """The avatar at `path` shows its face, hair and background."""
    tree = d.ask("tree").get("objects", [])
    shown = {o["path"] for o in tree if o.get("visible")}
    return all(f"{path}/{part}" in shown for part in ("Face", "Hair", "Background", "Head"))


def photo_state(d):
    texts = [o.get("text") for o in d.ask("tree").get("objects", []) if o["path"] == "Canvas/Snapshot/Card/State" and o.get("visible")]
    return texts[0] if texts else None


# The snapshot's file damaged, or a folder in its place: the avatar screen still opens; a new
# snapshot replaces a damaged file and says so; a folder is left alone and the screen says the
# picture could not be stored.
PHOTO_SAVED = "Foto guardada en tu teléfono."
PHOTO_FAILED = "No pudimos guardar la foto. Inténtalo de nuevo."
BAD_PHOTOS = {
    "userImage.png random bytes": (lambda path: open(path, "wb").write(os.urandom(5000)), PHOTO_SAVED),
    "userImage.png a folder in its place": (lambda path: os.makedirs(os.path.join(path, "inside")), PHOTO_FAILED),
}


def mount_small(path, size_kb):
    """A tmpfs of `size_kb` at `path`; False when this machine cannot mount (not root, a container
    without the right)."""
    os.makedirs(path, exist_ok=True)
    return subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size_kb}k,mode=0700", "tmpfs", path],
                          capture_output=True).returncode == 0


def unmount(path):
    subprocess.run(["umount", path], capture_output=True)


def fill(path):
    """Fills the filesystem of `path` up to the last byte."""
    fd = os.open(os.path.join(path, "filler"), os.O_WRONLY | os.O_CREAT, 0o600)
    try:
        for block in (1 << 16, 4096, 1):
            try:
                while os.write(fd, b"\0" * block) == block:
                    pass
            except OSError:
                pass
    finally:
        os.close(fd)


def snapshot(data_dir):
    """What the student keeps: the settings that matter and their cloud record."""
    keys = ("CURRENT_GAME_USER_S", "PIN_NUMBER", "PP_NOTES_KEY", "NUMBERS")
    return {k: journey.stored_setting(data_dir, k) for k in keys}


def aside(data_dir, name):
    return glob.glob(os.path.join(data_dir, name + ".damaged-*"))


# name, damage(data_dir, config_dir), what the start-up screen shows ("signed-in" or "signup"),
# whether the notice is expected, the checks after it.
CASES = [
    ("settings.db truncated", lambda d, c: truncate(os.path.join(d, "settings.db")), "signed-in", True, ["settings aside", "cloud kept"]),
    ("settings.db random bytes", lambda d, c: scribble(os.path.join(d, "settings.db")), "signed-in", True, ["settings aside", "cloud kept"]),
    ("settings.db and its copy random bytes",
     lambda d, c: (scribble(os.path.join(d, "settings.db")), scribble(os.path.join(d, "settings.db.lastgood"))),
     "signup", True, ["settings aside", "copy aside", "cloud kept"]),
    ("settings.db a folder in its place", lambda d, c: folder_instead(os.path.join(d, "settings.db")), "signup", False, ["folder kept", "cloud kept"]),
    ("cloud.db truncated", lambda d, c: truncate(os.path.join(d, "cloud.db")), None, True, ["cloud aside", "settings kept"]),
    ("cloud.db random bytes inside a page", lambda d, c: scribble(os.path.join(d, "cloud.db"), at=4096 * 2, size=200), None, True, ["cloud aside", "settings kept"]),
    ("cloud.db a folder in its place", lambda d, c: folder_instead(os.path.join(d, "cloud.db")), None, False, ["settings kept"]),
    ("the stored student not JSON", lambda d, c: set_setting(d, "CURRENT_GAME_USER_S", "{not json"), None, False, ["cloud kept", "pin kept"]),
    ("the stored student of wrong JSON types",
     lambda d, c: set_setting(d, "CURRENT_GAME_USER_S", json.dumps({"userId": 7, "userName": ["x"], "logins": "many"})),
     None, False, ["cloud kept", "pin kept"]),
    # The chats write their answers into the stored record: answers of the wrong types.
    ("the stored student's chat answers of wrong types",
     lambda d, c: set_setting(d, "CURRENT_GAME_USER_S", json.dumps({**json.loads(journey.stored_setting(d, "CURRENT_GAME_USER_S")),
                                                                   "Apodo": 5, "userAge": ["x"], "LoQueTeMueve": None})),
     None, False, ["cloud kept", "pin kept"]),
    ("the PIN of a wrong type", lambda d, c: set_setting(d, "PIN_NUMBER", 1234), "signed-in", False, ["cloud kept"]),
    ("halden.json not JSON", lambda d, c: write(os.path.join(c, "halden", "halden.json"), "{\"locale\": "), "signed-in", False, ["settings kept", "cloud kept"]),
    ("halden.json a number too large", lambda d, c: write(os.path.join(c, "halden", "halden.json"), "{\"mail\":{\"port\":1e999}}"),
     "signed-in", False, ["settings kept", "cloud kept"]),
    ("halden.json of wrong types", lambda d, c: write(os.path.join(c, "halden", "halden.json"), "{\"locale\": 5, \"mail\": []}"),
     "signed-in", False, ["settings kept", "cloud kept"]),
    ("halden.json a folder in its place", lambda d, c: os.makedirs(os.path.join(c, "halden", "halden.json")), "signed-in", False,
     ["settings kept", "cloud kept"]),
    ("halden.log a folder in its place", lambda d, c: (os.remove(os.path.join(d, "halden.log")), os.makedirs(os.path.join(d, "halden.log"))),
     "signed-in", False, ["settings kept", "cloud kept"]),
]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("-k", default="", help="only the cases whose name holds this text")
    args = parser.parse_args()
    root = tempfile.mkdtemp(prefix="halden-damage-")
    failures = []
    try:
        golden = os.path.join(root, "golden")
        d = journey.Driver(args.app, golden)
        journey.start_screen(d)
        confirmed = {}
        journey.sign_up(d, confirmed)
        d.close()
        uid = confirmed["user"]
        set_pin = sqlite3.connect(os.path.join(golden, "settings.db"))
        set_pin.execute("INSERT INTO settings(key, type, value) VALUES('PIN_NUMBER', 3, 'stored-pin-hash')")
        set_pin.execute("INSERT INTO settings(key, type, value) VALUES('PP_NOTES_KEY', 3, ?)", (DIARY,))
        set_pin.execute("INSERT INTO settings(key, type, value) VALUES('NUMBERS', 3, ?)", (CONTACTS,))
        set_pin.commit()
        set_pin.close()
        events = golden_events()
        with open(os.path.join(golden, "events.json"), "w", encoding="utf-8") as f:
            f.write(events)
        # The check of an empty calendar must be able to fail: the golden month shows its moods.
        d = journey.Driver(args.app, golden, scene="12 Calendario")
        icons, items = calendar_shows(d)
        d.close()
        if len(icons) != len(json.loads(events)) or not items:
            print(f"FAIL the golden calendar shows {len(icons)} moods and {items} in the list", flush=True)
            failures.append("the golden calendar")

        for name, damage, screen, notice, checks in CASES:
            if args.k not in name:
                continue
            case = os.path.join(root, "case")
            shutil.rmtree(case, ignore_errors=True)
            data, config = os.path.join(case, "data"), os.path.join(case, "config")
            shutil.copytree(golden, data)
            os.makedirs(config)
            damage(data, config)
            problems = []
            try:
                d = journey.Driver(args.app, data, {"XDG_CONFIG_HOME": config})
                state = journey.start_screen(d)
                d.close()
                if d.process.returncode != 0:
                    problems.append(f"exit code {d.process.returncode}")
                if screen and state["screen"] != screen:
                    problems.append(f"the start-up screen shows {state['screen']}, not {screen}")
                if bool(state.get("notice")) != notice:
                    problems.append("the notice " + ("did not show" if notice else "showed"))
            except (journey.AppGone, RuntimeError) as e:
                problems.append(f"the app did not start: {e!r}")
            for check in checks:
                if check == "settings aside" and not aside(data, "settings.db"):
                    problems.append("the damaged settings file was not kept aside")
                if check == "copy aside" and not aside(data, "settings.db.lastgood"):
                    problems.append("the damaged copy was not kept aside")
                if check == "cloud aside" and not aside(data, "cloud.db"):
                    problems.append("the damaged cloud file was not kept aside")
                if check == "folder kept" and not os.path.isdir(os.path.join(data, "settings.db", "inside")):
                    problems.append("the folder in the settings file's place was touched")
                if check == "cloud kept" and journey.cloud_value(data, f"/game_users/{uid}", "userEmail") != journey.EMAIL:
                    problems.append("the student's cloud record was lost")
                if check == "settings kept" and journey.user_id(data) != uid:
                    problems.append("the stored student was lost")
                if check == "pin kept" and journey.stored_setting(data, "PIN_NUMBER") != "stored-pin-hash":
                    problems.append("the PIN was lost")
            print(f"{'ok  ' if not problems else 'FAIL'} {name}" + "".join(f"\n     {p}" for p in problems), flush=True)
            if problems:
                failures.append(name)

        # A section's stored text that cannot be read: the app starts as before; the section's
        # scene shows its empty state, the text is kept aside under the section's second key
        # unchanged, and nothing else is lost.
        for name, key, text, scene, empty, other_key, other_text in SECTION_CASES:
            if args.k not in name:
                continue
            case = os.path.join(root, "case")
            shutil.rmtree(case, ignore_errors=True)
            data = os.path.join(case, "data")
            shutil.copytree(golden, data)
            set_setting(data, key, text)
            problems = []
            try:
                d = journey.Driver(args.app, data)
                state = journey.start_screen(d)
                d.close()
                if state["screen"] != "signed-in" or state.get("notice"):
                    problems.append(f"the start-up screen shows {state['screen']}" + (" with the notice" if state.get("notice") else ""))
                d = journey.Driver(args.app, data, scene=scene)
                if not empty(d):
                    problems.append("the section does not show its empty state")
                d.close()
                if d.process.returncode != 0:
                    problems.append(f"exit code {d.process.returncode}")
            except (journey.AppGone, RuntimeError) as e:
                problems.append(f"the app did not run: {e!r}")
            if journey.stored_setting(data, key + "_UNREADABLE") != text:
                problems.append(f"the damaged text was not kept aside under {key}_UNREADABLE")
            if journey.stored_setting(data, other_key) != other_text:
                problems.append(f"the other section's text {other_key} was lost")
            if journey.stored_setting(data, "PIN_NUMBER") != "stored-pin-hash":
                problems.append("the PIN was lost")
            if journey.user_id(data) != uid:
                problems.append("the stored student was lost")
            if journey.cloud_value(data, f"/game_users/{uid}", "userEmail") != journey.EMAIL:
                problems.append("the student's cloud record was lost")
            print(f"{'ok  ' if not problems else 'FAIL'} {name}" + "".join(f"\n     {p}" for p in problems), flush=True)
            if problems:
                failures.append(name)

        # The events file damaged: the app starts as before; the calendar shows an empty month and
        # takes a new event; the damaged bytes are kept aside before that save, the new file
        # holds the event, and nothing else is lost. A folder in the file's place stays as it was.
        event_cases = [(f"events.json {how}", damage) for how, damage in EVENTS_DAMAGE.items()] + [("events.json a folder in its place", None)]
        for name, damage in event_cases:
            if args.k not in name:
                continue
            case = os.path.join(root, "case")
            shutil.rmtree(case, ignore_errors=True)
            data = os.path.join(case, "data")
            shutil.copytree(golden, data)
            path = os.path.join(data, "events.json")
            damaged = None
            if damage:
                damaged = damage(events)
                with open(path, "wb") as f:
                    f.write(damaged)
            else:
                os.remove(path)
                os.makedirs(os.path.join(path, "inside"))
            problems = []
            try:
                d = journey.Driver(args.app, data)
                state = journey.start_screen(d)
                d.close()
                if state["screen"] != "signed-in" or state.get("notice"):
                    problems.append(f"the start-up screen shows {state['screen']}" + (" with the notice" if state.get("notice") else ""))
                d = journey.Driver(args.app, data, scene="12 Calendario")
                icons, items = calendar_shows(d)
                if icons or items:
                    problems.append(f"the calendar is not empty: {len(icons)} moods, list {items}")
                if not add_event(d):
                    problems.append("the editor did not take the new event")
                d.close()
                if d.process.returncode != 0:
                    problems.append(f"exit code {d.process.returncode}")
            except (journey.AppGone, RuntimeError) as e:
                problems.append(f"the app did not run: {e!r}")
            kept = glob.glob(path + ".unreadable-*")
            if damaged is not None:
                if len(kept) != 1 or read_bytes(kept[0]) != damaged:
                    problems.append(f"the damaged file was not kept aside as it was ({[os.path.basename(k) for k in kept]})")
                try:
                    saved = json.loads(read_bytes(path))
                    if [(e.get("name"), e.get("description")) for e in saved] != [NEW_EVENT]:
                        problems.append(f"the new file holds {saved}")
                except (OSError, ValueError) as e:
                    problems.append(f"the new file cannot be read: {e}")
            elif not os.path.isdir(os.path.join(path, "inside")) or kept:
                problems.append("the folder in the events file's place was touched")
            for key, text in (("PP_NOTES_KEY", DIARY), ("NUMBERS", CONTACTS)):
                if journey.stored_setting(data, key) != text:
                    problems.append(f"{key} was lost or changed")
            if journey.stored_setting(data, "PIN_NUMBER") != "stored-pin-hash":
                problems.append("the PIN was lost")
            if journey.user_id(data) != uid:
                problems.append("the stored student was lost")
            if journey.cloud_value(data, f"/game_users/{uid}", "userEmail") != journey.EMAIL:
                problems.append("the student's cloud record was lost")
            print(f"{'ok  ' if not problems else 'FAIL'} {name}" + "".join(f"\n     {p}" for p in problems), flush=True)
            if problems:
                failures.append(name)

        # The restaurant's best score damaged: a shift plays to its end and stores its money.
        for name, kind, value in BEST_SCORE_CASES:
            if args.k not in name:
                continue
            case = os.path.join(root, "case")
            shutil.rmtree(case, ignore_errors=True)
            data = os.path.join(case, "data")
            shutil.copytree(golden, data)
            db = sqlite3.connect(os.path.join(data, "settings.db"))
            db.execute("INSERT OR REPLACE INTO settings(key, type, value) VALUES(?, ?, ?)", (BEST_SCORE_KEY, kind, value))
            db.commit()
            db.close()
            problems = []
            shown = None
            try:
                d = journey.Driver(args.app, data, scene="50 Restaurante")
                shown = restaurant_shift(d)
                d.close()
                if not shown:
                    problems.append("the shift did not end on the game-over card")
                elif not (shown[0] or "").startswith("$") or not shown[0][1:].isdigit() or int(shown[0][1:]) > int(shown[1][1:]):
                    problems.append(f"the best score shows {shown[0]} next to {shown[1]}")
                if d.process.returncode != 0:
                    problems.append(f"exit code {d.process.returncode}")
            except (journey.AppGone, RuntimeError) as e:
                problems.append(f"the app did not run: {e!r}")
            db = sqlite3.connect(os.path.join(data, "settings.db"))
            row = db.execute("SELECT type, value FROM settings WHERE key = ?", (BEST_SCORE_KEY,)).fetchone()
            db.close()
            if shown and (row is None or row[0] != 1 or shown[1] != f"${row[1]}"):
                problems.append(f"the shift's money {shown[1]} was not stored as the best score: {row!r}")
            if journey.stored_setting(data, "PIN_NUMBER") != "stored-pin-hash":
                problems.append("the PIN was lost")
            if journey.user_id(data) != uid:
                problems.append("the stored student was lost")
            print(f"{'ok  ' if not problems else 'FAIL'} {name}" + "".join(f"\n     {p}" for p in problems), flush=True)
            if problems:
                failures.append(name)

        # The stored avatar damaged in the student's cloud record.
        for name, (value, glasses) in BAD_AVATARS.items():
            if args.k not in name:
                continue
            case = os.path.join(root, "case")
            shutil.rmtree(case, ignore_errors=True)
            data = os.path.join(case, "data")
            shutil.copytree(golden, data)
            set_cloud_avatar(data, uid, value)
            before = cloud_avatar(data, uid)
            problems = []
            try:
                d = journey.Driver(args.app, data)
                state = journey.start_screen(d)
                if state["screen"] != "signed-in" or state.get("notice"):
                    problems.append(f"the start-up screen shows {state['screen']}")
                d.ok("wait 1")
                if not avatar_shown(d, "Canvas/PanelLogged/Card/Avatar"):
                    problems.append("the signed-in card shows no avatar")
                if d.shown("Canvas/PanelLogged/Card/Avatar/AccesoryEyes") != glasses:
                    problems.append("the glasses " + ("do not show" if glasses else "show"))
                d.close()
                if d.process.returncode != 0:
                    problems.append(f"exit code {d.process.returncode}")
            except (journey.AppGone, RuntimeError) as e:
                problems.append(f"the app did not run: {e!r}")
            if cloud_avatar(data, uid) != before:
                problems.append("the stored avatar was changed")
            if journey.cloud_value(data, f"/game_users/{uid}", "userEmail") != journey.EMAIL:
                problems.append("the student's cloud record was lost")
            print(f"{'ok  ' if not problems else 'FAIL'} {name}" + "".join(f"\n     {p}" for p in problems), flush=True)
            if problems:
                failures.append(name)

        # The avatar snapshot's file damaged.
        for name, (damage, expected) in BAD_PHOTOS.items():
            if args.k not in name:
                continue
            case = os.path.join(root, "case")
            shutil.rmtree(case, ignore_errors=True)
            data = os.path.join(case, "data")
            shutil.copytree(golden, data)
            picture = os.path.join(data, "userImage.png")
            damage(picture)
            problems = []
            try:
                d = journey.Driver(args.app, data, scene="40 Avatar")
                if not d.wait_for(lambda: d.shown("Canvas/Actions/Photo") and avatar_shown(d, "Canvas/Avatar")):
                    problems.append("the avatar screen did not open")
                else:
                    d.ok("wait 0.5")
                    d.ok("tap Canvas/Actions/Photo")
                    if not d.wait_for(lambda: photo_state(d) in (PHOTO_SAVED, PHOTO_FAILED)):
                        problems.append("the snapshot never finished")
                    elif photo_state(d) != expected:
                        problems.append(f"the screen says {photo_state(d)!r}")
                d.close()
                if d.process.returncode != 0:
                    problems.append(f"exit code {d.process.returncode}")
            except (journey.AppGone, RuntimeError) as e:
                problems.append(f"the app did not run: {e!r}")
            if expected == PHOTO_SAVED:
                with open(picture, "rb") as f:
                    if f.read(8) != b"\x89PNG\r\n\x1a\n":
                        problems.append("the snapshot did not replace the damaged file with a picture")
            elif not os.path.isdir(os.path.join(picture, "inside")):
                problems.append("the folder in the snapshot's place was touched")
            if journey.user_id(data) != uid:
                problems.append("the stored student was lost")
            print(f"{'ok  ' if not problems else 'FAIL'} {name}" + "".join(f"\n     {p}" for p in problems), flush=True)
            if problems:
                failures.append(name)

        # The data folder on a filesystem that refuses writes: mounted read-only, or full to the
        # last byte. The app starts and settles on its start-up screen without a crash, and once
        # the filesystem takes writes again every stored file passes its check and holds what it
        # held.
        mounted_cases = 0
        for name in ("the data folder read-only", "a full disk"):
            if args.k not in name:
                continue
            case = os.path.join(root, "case")
            shutil.rmtree(case, ignore_errors=True)
            data = os.path.join(case, "data")
            if not mount_small(data, 8192):
                print(f"skip {name}: this machine cannot mount a small filesystem", flush=True)
                continue
            mounted_cases += 1
            problems = []
            try:
                for entry in os.listdir(golden):
                    source = os.path.join(golden, entry)
                    (shutil.copytree if os.path.isdir(source) else shutil.copy2)(source, os.path.join(data, entry))
                before = snapshot(data)
                if name == "a full disk":
                    fill(data)
                else:
                    subprocess.run(["mount", "-o", "remount,ro", data], check=True)
                try:
                    d = journey.Driver(args.app, data)
                    journey.start_screen(d)
                    d.close()
                    if d.process.returncode != 0:
                        problems.append(f"exit code {d.process.returncode}")
                except (journey.AppGone, RuntimeError) as e:
                    problems.append(f"the app did not start: {e!r}")
                if name == "a full disk":
                    os.remove(os.path.join(data, "filler"))
                else:
                    subprocess.run(["mount", "-o", "remount,rw", data], check=True)
                for db in ("settings.db", "cloud.db"):
                    connection = sqlite3.connect(os.path.join(data, db))
                    verdict = connection.execute("PRAGMA integrity_check").fetchone()[0]
                    connection.close()
                    if verdict != "ok":
                        problems.append(f"{db}: {verdict}")
                after = snapshot(data)
                problems += [f"{k} was lost or changed" for k in before if after[k] != before[k]]
                if journey.cloud_value(data, f"/game_users/{uid}", "userEmail") != journey.EMAIL:
                    problems.append("the student's cloud record was lost")
            finally:
                unmount(data)
            print(f"{'ok  ' if not problems else 'FAIL'} {name}" + "".join(f"\n     {p}" for p in problems), flush=True)
            if problems:
                failures.append(name)
    finally:
        shutil.rmtree(root, ignore_errors=True)
    total = len(CASES) + len(SECTION_CASES) + len(EVENTS_DAMAGE) + 1 + len(BEST_SCORE_CASES) + len(BAD_AVATARS) + len(BAD_PHOTOS) + (mounted_cases if not args.k else 0)
    print(f"damaged files: {total - len(failures)} of {total} cases as they should be" if not args.k else "")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
