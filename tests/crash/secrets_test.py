#!/usr/bin/env python3
"""Secrets: a whole journey (sign-up with the password and the mailed code, a rename, a new
start signed in by itself), then the log, the driver's answers to `log`, the app's standard
error and every file of the data folder are searched. No password, code or token may appear in
any of them, nor the e-mail address in the log and the console (the stored record and the
mail itself hold the address by design; the outbox holds the code, as the mail does).

    secrets_test.py --app build/halden"""

import argparse
import glob
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import journey  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    args = parser.parse_args()
    root = tempfile.mkdtemp(prefix="halden-secrets-")
    data_dir = os.path.join(root, "data")
    # A secret in the environment must not leak either.
    smtp_secret = "smtp-" + os.urandom(12).hex()
    env = {"HALDEN_SMTP_PASSWORD": smtp_secret, "HALDEN_GOOGLE_CLIENT_SECRET": "g-" + os.urandom(12).hex()}
    problems = []
    try:
        confirmed = {}
        d = journey.Driver(args.app, data_dir, env)
        if journey.start_screen(d)["screen"] != "signup":
            problems.append("a fresh folder did not show the sign-up")
        code = journey.sign_up(d, confirmed)
        journey.rename(d, confirmed, 1)
        d.ok("log")
        d.close()
        d2 = journey.Driver(args.app, data_dir, env)
        journey.start_screen(d2)
        d2.ok("wait 1")
        d2.ok("log")
        d2.close()
        if not confirmed.get("user") or confirmed.get("name") != "Estudiante 1":
            problems.append(f"the journey did not complete: {confirmed}")

        log_answers = "".join(a for a in d.answers + d2.answers if '"lines"' in a or '"log"' in a)
        console = open(os.path.join(root, "data.stderr"), encoding="utf-8", errors="replace").read()
        secrets = {"the password": journey.PASSWORD, "the code": code, "the SMTP password": smtp_secret,
                   "the client secret": env["HALDEN_GOOGLE_CLIENT_SECRET"]}
        for where, text in (("halden.log", open(os.path.join(data_dir, "halden.log"), encoding="utf-8").read()),
                            ("the driver's log answers", log_answers), ("standard error", console)):
            for what, secret in dict(secrets, **{"the e-mail address": journey.EMAIL}).items():
                if secret and secret in text:
                    problems.append(f"{what} is in {where}")
            if journey.EMAIL.split("@")[0].replace(".", "_") in text:
                problems.append(f"the student id (made from the address) is in {where}")
        for path in glob.glob(os.path.join(data_dir, "**"), recursive=True):
            if not os.path.isfile(path):
                continue
            data = open(path, "rb").read()
            in_outbox = os.sep + "outbox" + os.sep in path
            for what, secret in secrets.items():
                if what == "the code" and in_outbox:
                    continue
                if secret and secret.encode() in data:
                    problems.append(f"{what} is in {os.path.relpath(path, data_dir)}")
            mode = os.stat(path).st_mode & 0o777
            if mode != 0o600:
                problems.append(f"{os.path.relpath(path, data_dir)} has mode {mode:o}, not 600")
        for path in [data_dir] + [p for p in glob.glob(os.path.join(data_dir, "**"), recursive=True) if os.path.isdir(p)]:
            mode = os.stat(path).st_mode & 0o777
            if mode != 0o700:
                problems.append(f"the folder {os.path.relpath(path, root)} has mode {mode:o}, not 700")
    finally:
        shutil.rmtree(root, ignore_errors=True)
    for p in problems:
        print("FOUND:", p)
    print("secrets test:", "clean" if not problems else f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
