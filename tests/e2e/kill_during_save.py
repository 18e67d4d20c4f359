#!/usr/bin/env python3
"""Kills the real program with SIGKILL at many moments of a save and checks
that the document's name always holds a whole document, the old one or the
new one, and that the next save goes through and removes what a killed save
left.

    kill_during_save.py TAVO [KILLS]

The program runs on a pseudo-terminal of 80x25; keys are written to it as a
terminal sends them. One save without a kill gives the new document and how
long a save takes; the kills are spread over that time and a little beyond.
"""
import os
import pty
import random
import select
import shutil
import signal
import struct
import sys
import tempfile
import termios
import fcntl
import time

F1 = b"\x1bOP"


def document(lines):
    head = bytearray(b" " * 512)
    head[504:512] = b"%04d3222" % (len(lines) // 22 + 1)
    return bytes(head) + b"\r\n" + b"".join(l + b"\r\n" for l in lines) + b"\x1a"


class Session:
    def __init__(self, tavo, path):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.environ["TERM"] = "xterm-256color"
            os.environ.pop("TAVO_LPT", None)
            os.environ.pop("TAVO_SERIAL", None)
            os.execv(tavo, [tavo, path])
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        self.seen = b""

    def read(self, timeout):
        r, _, _ = select.select([self.fd], [], [], timeout)
        if not r:
            return False
        try:
            data = os.read(self.fd, 65536)
        except OSError:
            return False
        # Answer the terminal's queries so that start-up does not wait for them.
        if b"\x1b[c" in data or b"\x1b[0c" in data:
            os.write(self.fd, b"\x1b[?62;22c")
        self.seen += data
        return True

    def wait_for(self, text, timeout=30.0):
        want = text.encode("utf-8")
        end = time.monotonic() + timeout
        while want not in self.seen:
            left = end - time.monotonic()
            if left <= 0:
                tail = self.seen[-600:].decode("utf-8", "replace")
                raise SystemExit("never saw %r; the terminal last got: %r" % (text, tail))
            self.read(left)
        self.seen = self.seen[self.seen.index(want) + len(want):]

    def send(self, data):
        os.write(self.fd, data)

    def kill(self):
        try:
            os.kill(self.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        os.waitpid(self.pid, 0)
        os.close(self.fd)


def start_save(tavo, path):
    """Starts the program on `path`, changes the document and asks for the
    save; returns the session at the moment the save is confirmed."""
    s = Session(tavo, path)
    s.wait_for("保管")
    s.send(b"fj")  # one cell, dots 1 and 4
    time.sleep(0.15)  # the chord is committed
    s.send(F1)
    s.wait_for("保管しますか")
    s.send(b"y")
    return s


def main():
    tavo = sys.argv[1]
    kills = int(sys.argv[2]) if len(sys.argv) > 2 else 25
    work = tempfile.mkdtemp()
    try:
        old = document([b"  ABCDEFGHIJ KLMNOPQRST UVWXYZ"] * 10000)
        path = os.path.join(work, "D.TVO")
        bak = os.path.join(work, "D.BAK")

        def fresh():
            for name in os.listdir(work):
                os.unlink(os.path.join(work, name))
            with open(path, "wb") as f:
                f.write(old)

        # One save to its end: the new document and the time a save takes.
        fresh()
        s = start_save(tavo, path)
        t0 = time.monotonic()
        while not (os.path.exists(bak) and open(path, "rb").read() != old):
            if time.monotonic() - t0 > 20:
                raise SystemExit("the save did not finish")
            s.read(0.002)
        took = time.monotonic() - t0
        s.kill()
        new = open(path, "rb").read()
        assert new != old

        rng = random.Random(1)
        outcomes = {"old": 0, "new": 0}
        for i in range(kills):
            fresh()
            s = start_save(tavo, path)
            time.sleep(rng.uniform(0, took * 1.3))
            s.kill()
            if not os.path.exists(path):
                raise SystemExit("kill %d: no file has the document's name: %s" % (i, os.listdir(work)))
            got = open(path, "rb").read()
            if got == old:
                outcomes["old"] += 1
            elif got == new:
                outcomes["new"] += 1
                if open(bak, "rb").read() != old:
                    raise SystemExit("kill %d: the backup is not the old document" % i)
            else:
                raise SystemExit("kill %d: the document is neither the old one nor the new one" % i)
        # What killed saves left does not stop the next save, which removes
        # it: sixty of them, as the kills leave them.
        fresh()
        for n in range(60):
            temp = os.path.join(work, "TAVO%02d.$T$" % n)
            open(temp, "wb").write(b"half a save")
            os.setxattr(temp, "user.tavo.document", path.encode())
        s = start_save(tavo, path)
        t0 = time.monotonic()
        while open(path, "rb").read() == old:
            if time.monotonic() - t0 > 20:
                raise SystemExit("the save after the kills did not finish")
            s.read(0.01)
        time.sleep(0.2)
        s.kill()
        left = [n for n in os.listdir(work) if n.endswith(".$T$")]
        print("save of %d bytes: %.0f ms; %d kills: %d old, %d new; temporaries left after the next save: %d"
              % (len(old), took * 1000, kills, outcomes["old"], outcomes["new"], len(left)))
        if left:
            raise SystemExit("temporaries of killed saves are still there: %s" % left)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
