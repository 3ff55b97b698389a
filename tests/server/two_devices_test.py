#!/usr/bin/env python3
"""Two devices, one cloud service: a student signs up on one app instance and signs in on another
(separate data folders), both through their screens, and finds the record there: the name changed
on the first device, the progress raised and the avatar saved from it. The service runs on a real
PostgreSQL started in a temporary folder and is restarted in the middle of the journey; nothing it
confirmed is lost, and the first device's stored session still signs it in by itself.

    two_devices_test.py --app build/halden --service build/server/halden-cloud

Prints one line per step and "N passed, N failed"; exits non-zero on a failure."""

import argparse
import json
import os
import pwd
import re
import shutil
import ssl
import subprocess
import sys
import tempfile
import time
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "crash"))
import journey  # noqa: E402

PG_BIN = next((d for d in ("/usr/lib/postgresql/15/bin", "/usr/lib/postgresql/16/bin") if os.path.isdir(d)), "")


class Postgres:
    """PostgreSQL in `folder`, on a socket there; as the "postgres" user when we are root."""

    def __init__(self, folder):
        self.folder = folder
        os.makedirs(folder)
        self.as_user = []
        if os.geteuid() == 0:
            pw = pwd.getpwnam("postgres")
            os.chown(folder, pw.pw_uid, pw.pw_gid)
            os.chmod(os.path.dirname(folder), 0o711)
            self.as_user = ["runuser", "-u", "postgres", "--"]
        log = open(folder + ".log", "ab")
        run = lambda *args: subprocess.run(self.as_user + list(args), stdout=log, stderr=log, check=True)  # noqa: E731
        data = os.path.join(folder, "data")
        run(os.path.join(PG_BIN, "initdb"), "-D", data, "-A", "trust", "-U", "halden", "-E", "UTF8", "--no-sync")
        run(os.path.join(PG_BIN, "pg_ctl"), "-D", data, "-l", os.path.join(folder, "server.log"), "-w", "-o",
            f"-k {folder} -c listen_addresses='' -c fsync=off", "start")
        run(os.path.join(PG_BIN, "createdb"), "-h", folder, "-U", "halden", "halden")
        self.conninfo = f"host={folder} dbname=halden user=halden"

    def stop(self):
        subprocess.run(self.as_user + [os.path.join(PG_BIN, "pg_ctl"), "-D", os.path.join(self.folder, "data"), "-m", "immediate", "stop"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


class Service:
    def __init__(self, binary, folder, conninfo):
        self.binary, self.folder, self.port = binary, folder, 0
        os.makedirs(folder)
        self.ca = os.path.join(folder, "ca.pem")
        key, csr, cert = (os.path.join(folder, n) for n in ("key.pem", "server.csr", "cert.pem"))
        quiet = dict(stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                        os.path.join(folder, "ca.key"), "-out", self.ca, "-days", "2", "-subj", "/CN=Halden journey CA",
                        "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign"], **quiet)
        subprocess.run(["openssl", "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key,
                        "-out", csr, "-subj", "/CN=localhost"], **quiet)
        with open(os.path.join(folder, "ext"), "w") as f:
            f.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nextendedKeyUsage=serverAuth\n")
        subprocess.run(["openssl", "x509", "-req", "-in", csr, "-CA", self.ca, "-CAkey", os.path.join(folder, "ca.key"),
                        "-CAcreateserial", "-days", "2", "-extfile", os.path.join(folder, "ext"), "-out", cert], **quiet)
        self.settings = {"listen": {"host": "127.0.0.1", "port": 0}, "tls": {"certificate": cert, "key": key},
                         "database": {"conninfo": conninfo}, "mail": {"outbox": os.path.join(folder, "outbox")}}
        self.process = None

    def start(self):
        self.settings["listen"]["port"] = self.port
        config = os.path.join(self.folder, "halden-cloud.json")
        with open(config, "w") as f:
            json.dump(self.settings, f)
        log = open(os.path.join(self.folder, "service.log"), "ab")
        self.process = subprocess.Popen([self.binary, "--config", config], stdout=subprocess.PIPE, stderr=log)
        line = self.process.stdout.readline().decode()
        found = re.search(r"https://127\.0\.0\.1:(\d+)", line)
        if not found:
            raise RuntimeError("the service did not start: " + line)
        self.port = int(found.group(1))

    def stop(self):
        if self.process:
            self.process.terminate()
            self.process.wait(timeout=20)
            self.process = None

    def url(self):
        return f"https://127.0.0.1:{self.port}"

    def post(self, path, body, token=None):
        request = urllib.request.Request(self.url() + path, data=json.dumps(body).encode(), method="POST",
                                         headers={"Content-Type": "application/json", **({"Authorization": "Bearer " + token} if token else {})})
        context = ssl.create_default_context(cafile=self.ca)
        try:
            with urllib.request.urlopen(request, context=context, timeout=30) as answer:
                return answer.status, json.loads(answer.read() or b"null")
        except urllib.error.HTTPError as e:
            return e.code, json.loads(e.read() or b"null")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--service", required=True)
    parser.add_argument("--keep", help="keep the folders here")
    args = parser.parse_args()
    root = args.keep or tempfile.mkdtemp(prefix="halden-two-devices-")
    os.makedirs(root, exist_ok=True)
    results = []

    def step(name, ok, detail=""):
        results.append(ok)
        print(("ok   " if ok else "FAIL ") + name + ("" if ok else f": {detail}"), flush=True)

    postgres = Postgres(os.path.join(root, "pg"))
    service = Service(args.service, os.path.join(root, "service"), postgres.conninfo)
    devices = []
    try:
        service.start()
        config = os.path.join(root, "halden.json")
        with open(config, "w") as f:
            json.dump({"cloud": {"url": service.url(), "caFile": service.ca}}, f)

        # ---- the first device: sign up with the code the service mailed, then a new name ----
        a = journey.Driver(args.app, os.path.join(root, "device-a"), config=config)
        devices.append(a)
        step("the first device opens on the sign-up", journey.start_screen(a).get("screen") == "signup")
        confirmed = {}
        journey.sign_up(a, confirmed, mail_dir=service.folder)
        uid = confirmed.get("user") or ""
        step("the sign-up made a record on the service", uid.startswith("lucia_gomez_halden_test-Ts-"), uid)
        step("no mail went to the device's own outbox", not journey.mails(a.data_dir))
        a.ok("tap Canvas/PanelLogged/Card/Rename")
        a.ok("tap Canvas/NameEditor/Card/NameField")
        a.ok("key end")
        for _ in range(45):
            a.ok("key backspace")
        a.ok("type Canvas/NameEditor/Card/NameField Lucía en la nube")
        a.ok("tap Canvas/NameEditor/Card/Save")
        token_a = journey.stored_setting(a.data_dir, "CLOUD_SESSION_S")
        node = f"game_users/{uid}"
        renamed = a.wait_for(lambda: service.post("/v1/read", {"path": node + "/userName"}, token_a)[1].get("value") == "Lucía en la nube", 10)
        step("the new name reached the service", renamed)
        # What the activity screens send: a first completion's raise and the avatar.
        service.post("/v1/increment", {"path": node + "/percentageHardSituations", "amount": 10.0}, token_a)
        service.post("/v1/write", {"path": node + "/AvatarSettings", "value": {"HairColor": "#3A2A1A", "HairSprite": "pelo_corto"}}, token_a)
        a.close()
        devices.remove(a)

        # ---- the service restarts in the middle of the journey ----
        service.stop()
        service.start()
        step("the service came back on its port", service.post("/v1/addresses", {"email": journey.EMAIL})[1] ==
             {"manualAccount": True, "provider": ""})

        # ---- the second device: a wrong password first, then the right one ----
        b = journey.Driver(args.app, os.path.join(root, "device-b"), config=config)
        devices.append(b)
        step("the second device opens on the sign-up", journey.start_screen(b).get("screen") == "signup")
        b.ok("tap Canvas/PanelSignUp/HaveAccount")
        b.ok("frames 2")
        b.ok("type Canvas/PanelLogin/Email " + journey.EMAIL)
        b.ok("type Canvas/PanelLogin/Password otra-clave-123")
        b.ok("tap Canvas/PanelLogin/Enter")

        def advice():
            tree = b.ask("tree")
            return next((o.get("text", "") for o in tree.get("objects", []) if o["path"] == "Canvas/PanelLogin/Advice"), "")
        step("a wrong password is refused on screen", b.wait_for(lambda: advice() != "") and not b.shown("Canvas/PanelLogged/Card/Rename"),
             advice())
        b.ok("tap Canvas/PanelLogin/Password")
        for _ in range(20):
            b.ok("key backspace")
        b.ok("type Canvas/PanelLogin/Password " + journey.PASSWORD)
        b.ok("tap Canvas/PanelLogin/Enter")
        step("the right password signs the student in", b.wait_for(lambda: b.shown("Canvas/PanelLogged/Card/Rename")))

        def shown_name():
            tree = b.ask("tree")
            return next((o.get("text", "") for o in tree.get("objects", []) if o["path"] == "Canvas/PanelLogged/Card/UserName"), "")
        step("the second device shows the name changed on the first", b.wait_for(lambda: "Lucía en la nube" in shown_name(), 10), shown_name())
        stored = json.loads(journey.stored_setting(b.data_dir, "CURRENT_GAME_USER_S") or "{}")
        step("the second device keeps the same record", stored.get("userId") == uid, stored.get("userId"))
        step("with the progress raised on the first", stored.get("percentageHardSituations") == 10, stored.get("percentageHardSituations"))
        step("and no password form", stored.get("password", "") == "", "a password form reached the device")
        token_b = journey.stored_setting(b.data_dir, "CLOUD_SESSION_S")
        avatar = service.post("/v1/read", {"path": node + "/AvatarSettings"}, token_b)[1].get("value")
        step("the avatar saved on the first device is there for the second", avatar == {"HairColor": "#3A2A1A", "HairSprite": "pelo_corto"}, avatar)
        b.close()
        devices.remove(b)

        # ---- the first device again: its stored session signs it in by itself ----
        a = journey.Driver(args.app, os.path.join(root, "device-a"), config=config)
        devices.append(a)
        step("the first device signs in by itself after the restart", journey.start_screen(a).get("screen") == "signed-in")
        a.close()
        devices.remove(a)
    except Exception as e:  # noqa: BLE001 -- any failure of the journey is reported as one
        step("the journey ran to its end", False, repr(e))
    finally:
        for d in devices:
            try:
                d.close()
            except Exception:  # noqa: BLE001
                d.process.kill()
        service.stop()
        postgres.stop()
        if not args.keep:
            shutil.rmtree(root, ignore_errors=True)
    failed = results.count(False)
    print(f"{len(results) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
