#!/usr/bin/env python3
"""A local SMTP submission server for the mail tests (aiosmtpd).

It listens on 127.0.0.1 on a port the system picks and writes that port to --port-file once it
accepts connections. By default it behaves like a real submission server: STARTTLS is required
before any other command, and mail is only accepted after AUTH LOGIN or PLAIN with the test
account (the password comes from the environment variable HALDEN_TEST_SMTP_PASSWORD, so that it
never shows in a process list). With --no-starttls it offers no TLS at all and accepts AUTH in
the clear, so that a test can check that the client refuses to log in there.

A recipient whose address begins with "unknown." is refused with 550 (no such mailbox), as a
real server refuses an address it does not know.

Every accepted message is parsed with Python's own e-mail package and written to --mail-folder
as NNN.json (envelope, decoded headers, decoded HTML body, and the TLS and login state of the
session) next to NNN.eml (the raw message). Every AUTH attempt adds a line to auth.jsonl.
Files appear complete: each is written under a temporary name and then renamed.

It runs until it receives SIGTERM.
"""

import argparse
import asyncio
import email
import email.policy
import json
import os
import signal
import ssl

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def write_atomically(path, data):
    temporary = path + ".part"
    with open(temporary, "wb") as f:
        f.write(data)
    os.replace(temporary, path)


class Recorder:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("unknown."):
            return "550 5.1.1 No such mailbox"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.folder, "%03d" % self.count)
        raw = envelope.original_content or envelope.content
        message = email.message_from_bytes(raw, policy=email.policy.default)
        body = message.get_body(preferencelist=("html", "plain"))
        summary = {
            "mailFrom": envelope.mail_from,
            "rcptTos": envelope.rcpt_tos,
            "from": str(message["From"]),
            "to": str(message["To"]),
            "subject": str(message["Subject"]),
            "date": str(message["Date"]),
            "dateParsed": message["Date"].datetime is not None if message["Date"] else False,
            "messageId": str(message["Message-ID"]),
            "mimeVersion": str(message["MIME-Version"]),
            "contentType": message.get_content_type(),
            "charset": message.get_content_charset(),
            "transferEncoding": str(message["Content-Transfer-Encoding"]),
            "html": body.get_content() if body is not None else None,
            "defects": [type(d).__name__ for d in message.defects],
            "tls": session.ssl is not None,
            "authenticated": bool(session.authenticated),
        }
        write_atomically(base + ".eml", raw)
        write_atomically(base + ".json", json.dumps(summary, ensure_ascii=False).encode("utf-8"))
        return "250 OK"


def make_authenticator(folder, account, password):
    def authenticate(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword)
              and auth_data.login == account.encode()
              and auth_data.password == password.encode())
        with open(os.path.join(folder, "auth.jsonl"), "a", encoding="utf-8") as f:
            f.write(json.dumps({"mechanism": mechanism, "ok": ok, "tls": session.ssl is not None}) + "\n")
        return AuthResult(success=ok, handled=False)
    return authenticate


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--mail-folder", required=True)
    parser.add_argument("--account", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--no-starttls", action="store_true")
    args = parser.parse_args()
    password = os.environ["HALDEN_TEST_SMTP_PASSWORD"]

    tls = None
    if not args.no_starttls:
        tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        tls.load_cert_chain(args.cert, args.key)

    recorder = Recorder(args.mail_folder)
    authenticator = make_authenticator(args.mail_folder, args.account, password)
    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)

    def protocol():
        return SMTP(recorder,
                    hostname="localhost",
                    tls_context=tls,
                    require_starttls=tls is not None,
                    auth_required=True,
                    auth_require_tls=tls is not None,
                    authenticator=authenticator,
                    loop=loop)

    server = loop.run_until_complete(loop.create_server(protocol, host="127.0.0.1", port=0))
    port = server.sockets[0].getsockname()[1]
    write_atomically(args.port_file, str(port).encode())
    loop.add_signal_handler(signal.SIGTERM, loop.stop)
    try:
        loop.run_forever()
    finally:
        server.close()
        loop.run_until_complete(server.wait_closed())
        loop.close()


if __name__ == "__main__":
    main()
