"""The app driven from outside through `halden --drive`: a student signs up with the code from
the outbox, renames themself, and so on. Shared by the crash-safety program and the secrets test.

Every step taps and types through the driver (the real event system), and waits for what the
student would see. A step that the app has confirmed is recorded in `confirmed`, checked later
against the stored files."""

import datetime
import glob
import json
import os
import re
import sqlite3
import subprocess
import time

NAME = "Lucía Gómez"
EMAIL = "lucia.gomez@halden.test"
PASSWORD = "Secreta-Clave-9431"


class AppGone(Exception):
    """The app ended (killed, or crashed) while a step was running."""


class Driver:
    def __init__(self, app, data_dir, env=None, scene=None, config=None):
        self.data_dir = data_dir
        environment = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", HALDEN_NETWORK="lan")
        environment.update(env or {})
        self.stderr = open(os.path.join(os.path.dirname(data_dir.rstrip("/")), os.path.basename(data_dir) + ".stderr"), "ab")
        self.process = subprocess.Popen([app, "--drive", "--fixed-step", "--data-dir", data_dir] + (["--scene", scene] if scene else []) +
                                        (["--config", config] if config else []),
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.stderr,
                                        env=environment)
        self.answers = []

    def ask(self, command):
        try:
            self.process.stdin.write((command + "\n").encode())
            self.process.stdin.flush()
            line = self.process.stdout.readline()
        except (BrokenPipeError, OSError):
            raise AppGone()
        if not line.endswith(b"\n"):  # nothing, or half an answer: the app ended while answering
            raise AppGone()
        self.answers.append(line.decode(errors="replace"))
        return json.loads(line)

    def ok(self, command):
        answer = self.ask(command)
        if not answer.get("ok"):
            raise RuntimeError(f"{command}: {answer}")
        return answer

    def shown(self, path):
        tree = self.ask("tree")
        return any(o["path"] == path and o.get("visible") for o in tree.get("objects", []))

    def wait_for(self, condition, seconds=20.0):
        until = time.monotonic() + seconds
        while time.monotonic() < until:
            if condition():
                return True
            self.ask("wait 0.1")
        return False

    def close(self):
        try:
            self.ask("quit")
        except AppGone:
            pass
        self.process.wait(timeout=30)
        self.stderr.close()


def stored_setting(data_dir, key):
    path = os.path.join(data_dir, "settings.db")
    if not os.path.exists(path):
        return None
    db = sqlite3.connect(path, timeout=5)
    try:
        row = db.execute("SELECT value FROM settings WHERE key = ?", (key,)).fetchone()
        return row[0] if row else None
    except sqlite3.DatabaseError:
        return None
    finally:
        db.close()


def cloud_value(data_dir, parent, key):
    path = os.path.join(data_dir, "cloud.db")
    if not os.path.exists(path):
        return None
    db = sqlite3.connect(path, timeout=5)
    try:
        row = db.execute("SELECT value FROM nodes WHERE parent = ? AND key = ?", (parent, key)).fetchone()
        return row[0] if row else None
    except sqlite3.DatabaseError:
        return None
    finally:
        db.close()


def mails(data_dir):
    """The mails in the outbox of `data_dir` (the app's, or the cloud service's folder)."""
    return set(glob.glob(os.path.join(data_dir, "outbox", "*")))


def mailed_code(data_dir, earlier=frozenset()):
    """The code in the newest mail that is not among `earlier`."""
    new = [p for p in mails(data_dir) if p not in earlier]
    for path in sorted(new, key=os.path.getmtime, reverse=True):
        text = open(path, encoding="utf-8", errors="replace").read().replace("=\r\n", "").replace("=\n", "")
        found = re.search(r">\s*(\d{4})\s*</\s*h2>", text)
        if found:
            return found.group(1)
    return None


def user_id(data_dir):
    record = stored_setting(data_dir, "CURRENT_GAME_USER_S")
    if not record:
        return None
    try:
        return json.loads(record).get("userId")
    except ValueError:
        return None


def start_screen(d):
    """Waits for the start-up screen's answer: 'signup', 'signed-in' (after the cloud's look)."""
    state = {}

    def ready():
        tree = d.ask("tree")
        shown = {o["path"] for o in tree.get("objects", []) if o.get("visible")}
        if "Canvas/PanelDataNotice/Card/Understood" in shown:
            state["notice"] = True
            d.ok("tap Canvas/PanelDataNotice/Card/Understood")
            return False
        if "Canvas/PanelSignUp/CreateAccount" in shown:
            state["screen"] = "signup"
            return True
        if "Canvas/PanelLogged/Card/Rename" in shown:
            state["screen"] = "signed-in"
            return True
        return False

    if not d.wait_for(ready):
        raise RuntimeError("the start-up screen did not settle")
    return state


def sign_up(d, confirmed, mail_dir=None):
    """Signs up through the form; the code is read from the outbox of `mail_dir` (the data folder
    by default: the app's own mail; the cloud service's folder when it mails the code)."""
    mail_dir = mail_dir or d.data_dir
    d.ok("tap Canvas/PanelSignUp/CreateAccount")
    d.ok("frames 1")
    d.ok(f"type Canvas/PanelRegistration/Name {NAME}")
    d.ok(f"type Canvas/PanelRegistration/Email {EMAIL}")
    d.ok(f"type Canvas/PanelRegistration/Password {PASSWORD}")
    d.ok("tap Canvas/PanelRegistration/PolicyLine/Policy")
    earlier = frozenset(mails(mail_dir))  # an earlier run's mails hold other codes
    d.ok("tap Canvas/PanelRegistration/SendCode")
    if not d.wait_for(lambda: mailed_code(mail_dir, earlier) is not None):
        raise RuntimeError("no code in the outbox")
    if not d.wait_for(lambda: d.shown("Canvas/PanelRegistration/Code/Sent/CodeField")):
        raise RuntimeError("the code step did not show")
    code = mailed_code(mail_dir, earlier)
    d.ok(f"type Canvas/PanelRegistration/Code/Sent/CodeField {code}")
    d.ok("tap Canvas/PanelRegistration/Code/Sent/Confirm")
    if not d.wait_for(lambda: d.shown("Canvas/PanelLogged/Card/Rename")):
        raise RuntimeError("the signed-in card did not show after the code")
    # Confirmed to the student: the signed-in card. The device keeps the student from then on.
    confirmed["user"] = user_id(d.data_dir)
    return code


def rename(d, confirmed, n):
    name = f"Estudiante {n}"
    confirmed.setdefault("attempted", []).append(name)
    d.ok("tap Canvas/PanelLogged/Card/Rename")
    # The editor opens on the name in use: the student clears it first.
    d.ok("tap Canvas/NameEditor/Card/NameField")
    d.ok("key end")
    for _ in range(45):
        d.ok("key backspace")
    d.ok(f"type Canvas/NameEditor/Card/NameField {name}")
    d.ok("tap Canvas/NameEditor/Card/Save")
    uid = confirmed.get("user")
    if uid and d.wait_for(lambda: cloud_value(d.data_dir, f"/game_users/{uid}", "userName") == name, 10):
        confirmed["name"] = name


# ---- the menu's PIN and incognito, the diary, the contacts -------------------------------------

PIN = "2580"


def stored_json(data_dir, key):
    text = stored_setting(data_dir, key)
    if text is None:
        return None
    try:
        return json.loads(text)
    except (ValueError, TypeError):
        return "unreadable"


def clear_field(d, path, length):
    d.ok(f"tap {path}")
    d.ok("key end")
    for _ in range(length):
        d.ok("key backspace")


def enter_menu(d):
    """A run started on the menu: past its cover and guide."""
    if not d.wait_for(lambda: d.shown("Canvas/Portada/Close")):
        raise RuntimeError("the menu's cover did not show")
    d.ok("tap Canvas/Portada/Close")
    d.ok("frames 2")
    if d.shown("Canvas/Ayuda/Close"):
        d.ok("tap Canvas/Ayuda/Close")
    d.ok("frames 2")


def create_pin(d, confirmed):
    """From the menu without a PIN: the incognito button leads to the PIN creator."""
    d.ok("tap Canvas/Incognito")
    if not d.wait_for(lambda: d.shown("Canvas/Creator/Pin")):
        raise RuntimeError("the PIN creator did not show")
    d.ok("wait 0.6")  # the scene's fade
    for _ in range(2):
        d.ok(f"type Canvas/Creator/Pin {PIN}")
        d.ok("tap Canvas/Creator/Submit")
    if not d.wait_for(lambda: d.shown("Canvas/Popup/Card/Accept")):
        raise RuntimeError("the PIN was not accepted")
    # Confirmed to the student: the PIN's popup. The PIN is stored from then on.
    confirmed["pin"] = True
    d.ok("tap Canvas/Popup/Card/Accept")
    d.ok("tap Canvas/IncognitoExplanation/ToMenu")
    if not d.wait_for(lambda: d.shown("Canvas/Incognito")):
        raise RuntimeError("back to the menu after the PIN")
    d.ok("wait 0.6")


def incognito_on(d, confirmed):
    d.ok("tap Canvas/Incognito")
    if not d.wait_for(lambda: d.shown("Canvas/IncognitoOn"), 10):
        raise RuntimeError("incognito did not switch on")
    # Confirmed to the student: the panel that says the app opens as the clock from now on.
    confirmed["incognito"] = 1


def write_note(d, confirmed, n):
    """From the diary's list: a new note written and saved; confirmed once it is a card."""
    text = f"Nota {n}: respiré hondo & seguí"
    d.ok("tap Canvas/NewNote")
    d.ok(f"type Canvas/Notepad/Text {text}")
    d.ok(f"type Canvas/Notepad/Location Lugar {n}")
    d.ok("tap Canvas/Notepad/Buttons/Save")
    if not d.wait_for(lambda: not d.shown("Canvas/Notepad"), 10):
        raise RuntimeError("the notepad did not close on save")
    diary = stored_json(d.data_dir, "PP_NOTES_KEY")
    if isinstance(diary, dict) and any(note.get("note") == text for note in diary.get("notes") or []):
        confirmed.setdefault("notes", []).append(text)


def write_number(d, confirmed, n):
    """In the contacts form: the first number replaced; confirmed once the form is closed with it."""
    number = f"300{n % 10000000:07d}"
    confirmed.setdefault("numbers attempted", []).append(number)
    clear_field(d, "Canvas/Form/Number1", 12)
    d.ok(f"type Canvas/Form/Number1 {number}")
    d.ok("tap Canvas/Form/Done")
    if not d.wait_for(lambda: not d.shown("Canvas/Form"), 10):
        raise RuntimeError("the contacts form did not close")
    record = stored_json(d.data_dir, "NUMBERS")
    if isinstance(record, dict) and (record.get("numbers") or [None])[0] == number:
        confirmed["number"] = number
    d.ok("tap Canvas/Page/Edit")
    if not d.wait_for(lambda: d.shown("Canvas/Form/Number1"), 10):
        raise RuntimeError("the contacts form did not open")


# ---- the calendar's events ---------------------------------------------------------------------


def stored_events(data_dir):
    """The events file as {date: name}, "unreadable" when it is not such a list, {} without one."""
    path = os.path.join(data_dir, "events.json")
    if not os.path.exists(path):
        return {}
    try:
        with open(path, "rb") as f:
            records = json.loads(f.read())
        return {r["day"][:10]: r.get("name") for r in records}
    except (OSError, ValueError, TypeError, KeyError):
        return "unreadable"


def enter_calendar(d):
    if not d.wait_for(lambda: d.shown("Canvas/Calendar/Column/ListHeading/Add_Event_Button")):
        raise RuntimeError("the calendar did not show")
    d.ok("wait 1.2")  # the scene's fade


def write_event(d, confirmed, n, rng):
    """A day of this month tapped in the grid and an event written for it in the editor;
    confirmed once the editor has closed on it (the calendar saves before it closes)."""
    today = datetime.date.today()
    first = today.replace(day=1)
    days = ((first.replace(year=first.year + first.month // 12, month=first.month % 12 + 1)) - first).days
    day = rng.randint(1, days)
    slot = day + first.weekday()  # Monday-first columns
    date = first.replace(day=day).isoformat()
    name = f"Evento {n}"
    confirmed.setdefault("events attempted", {}).setdefault(date, []).append(name)
    d.ok(f"tap Canvas/Calendar/Column/Top_Grid/Week {(slot - 1) // 7 + 1}/Slot_{slot}")
    d.ok("tap Canvas/Calendar/Column/ListHeading/Add_Event_Button")
    d.ok("frames 2")
    d.ok(f"type Canvas/Editor/Column/Name {name}")
    d.ok(f"type Canvas/Editor/Column/Description Nota {n} & más")
    hour = rng.randrange(24)
    d.ok(f"tap Canvas/Editor/Column/Hours {hour // 8 + 1}/H{hour:02d}")
    d.ok("tap Canvas/Editor/Column/Minutes 1/M15")
    d.ok("tap Canvas/Editor/Column/Buttons/Confirm")
    if not d.wait_for(lambda: not d.shown("Canvas/Editor"), 10):
        raise RuntimeError("the editor did not close on confirm")
    confirmed.setdefault("events", {})[date] = name
