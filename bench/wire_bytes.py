#!/usr/bin/env python3
"""Bytes on the wire: what the real program sends to an 80x25 terminal for a
few everyday edits, measured in a pty beside vim (`vim -u NONE`) doing the
same edits, in the same run.

    bench/wire_bytes.py [--tavo build/tavo] [--vim vim] [--runs 3]

The pty answers the primary device-attributes query the way a terminal
without the kitty keyboard protocol does, and nothing else. An edit's bytes
are everything the program writes from the keys until it has been quiet for
a while. vim's column is left empty when vim is not installed.
"""
import argparse
import fcntl
import os
import pty
import select
import shutil
import signal
import struct
import sys
import tempfile
import termios
import time

QUIET = 0.6  # seconds without output that end a measurement
COLS, ROWS = 80, 25
DA_QUERY = (b"\x1b[c", b"\x1b[0c")
DA_ANSWER = b"\x1b[?62;22c"


def text_lines(n):
    """The benchmarks' document: 32-cell lines of words, paragraphs of five
    lines, a blank page line at the top of every page."""
    words = ['Q0"\\', "S", "G0@?3", "A:", "U/%", "I<Z\\O4", "*<Z?4"]
    lines = []
    for i in range(n):
        if i % 22 == 0:
            lines.append("  ")
            continue
        line = " " if i % 5 == 1 else ""
        w = i
        while len(line) < 32:
            nxt = words[w % 7]
            if len(line) + len(nxt) + 1 > 32:
                break
            if line:
                line += " "
            line += nxt
            w += 1
        lines.append(line)
    return lines


def tvo_file(lines, cols=32, rows=22):
    head = bytearray(b" " * 512)
    head[504:512] = b"%04d%02d%02d" % (len(lines) // rows + 1, cols, rows)
    body = b"".join(l.encode("ascii") + b"\r\n" for l in lines)
    return bytes(head) + b"\r\n" + body + b"\x1a"


class Pty:
    def __init__(self, argv, cwd, env):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(cwd)
            os.execvpe(argv[0], argv, env)
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLS, 0, 0))
        self.tail = b""

    def collect(self, quiet=QUIET, limit=20.0):
        """Output until `quiet` seconds pass without any, answering the
        device-attributes query on the way."""
        out = bytearray()
        end = time.monotonic() + limit
        while time.monotonic() < end:
            r, _, _ = select.select([self.fd], [], [], quiet)
            if not r:
                break
            try:
                data = os.read(self.fd, 65536)
            except OSError:
                break
            if not data:
                break
            out += data
            seen = self.tail + data
            for q in DA_QUERY:
                if q in seen:
                    os.write(self.fd, DA_ANSWER)
                    break
            self.tail = seen[-8:]
        return bytes(out)

    def send(self, keys, quiet=QUIET):
        os.write(self.fd, keys)
        return self.collect(quiet)

    def close(self):
        try:
            os.kill(self.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            self.collect(0.2, 2.0)
        except OSError:
            pass
        os.waitpid(self.pid, 0)
        os.close(self.fd)


def environment(home):
    env = {k: v for k, v in os.environ.items() if not k.startswith("TAVO_")}
    env.update(TERM="xterm-256color", HOME=home, LANG="C.UTF-8", LC_ALL="C.UTF-8", TAVO_KITTY="0")
    return env


# Each edit: the document, the program's arguments, keys that set it up, and
# the measured keys. A cell is typed as a chord of the Perkins keys (f and j
# together: dots 1 and 4).
CELL = b"fj"
DOWN = b"\x1b[B"
RIGHT = b"\x1b[C"
PAGE_DOWN = b"\x1b[15~"  # F5, the next screen


def tavo_edits():
    full = text_lines(22 * 6)
    same = ["  "] + ["ABCDEFGH"] * 40
    return [
        ("appended cell", ["  ", ""], [], [CELL], CELL),
        ("cell inserted at the start of a 15-cell line", ["  ", "ABCDEFGHIJKLMNO"], [], [], CELL),
        ("cell inserted in the middle of a 15-cell line", ["  ", "ABCDEFGHIJKLMNO"], [], [RIGHT * 7], CELL),
        ("cursor down, identical lines", same, [], [], DOWN),
        ("cursor down, full document", full, [], [DOWN], DOWN),
        ("page down, dots", full, [], [], PAGE_DOWN),
        ("page down, kana", full, ["-D"], [], PAGE_DOWN),
    ]


def vim_edits():
    full = [l.rstrip() for l in text_lines(22 * 6)]
    same = ["ABCDEFGH"] * 40
    return [
        ("appended cell", ["x"], [b"A"], b"y"),
        ("cell inserted at the start of a 15-cell line", ["ABCDEFGHIJKLMNO"], [b"i"], b"x"),
        ("cell inserted in the middle of a 15-cell line", ["ABCDEFGHIJKLMNO"], [b"7|i"], b"x"),
        ("cursor down, identical lines", same, [], b"j"),
        ("cursor down, full document", full, [b"j"], b"j"),
        ("page down, dots", full, [], b"\x06"),
        ("page down, kana", full, [], b"\x06"),
    ]


def measure(edits, program, write_doc, runs, after=None):
    """The fewest bytes over `runs` runs of each edit: {name: bytes}, and
    the start-up's bytes under the name of the dots page-down edit's run."""
    results = {}
    with tempfile.TemporaryDirectory() as d:
        env = environment(d)
        for name, lines, args, setup, keys in edits:
            best_edit = best_start = None
            for _ in range(runs):
                doc = write_doc(d, lines)
                p = Pty(program(args, doc), d, env)
                start = p.collect()
                for k in setup:
                    p.send(k)
                edit = p.send(keys)
                if after:
                    p.send(after, 0.2)
                p.close()
                best_edit = len(edit) if best_edit is None else min(best_edit, len(edit))
                best_start = len(start) if best_start is None else min(best_start, len(start))
            results[name] = best_edit
            if name == "page down, dots":
                results["first screen at start-up"] = best_start
    return results


def write_tvo(d, lines):
    doc = os.path.join(d, "D.TVO")
    with open(doc, "wb") as f:
        f.write(tvo_file(lines))
    return doc


def write_text(d, lines):
    doc = os.path.join(d, "d.txt")
    with open(doc, "w") as f:
        f.write("\n".join(lines) + "\n")
    return doc


def run_tavo(tavo, runs):
    return measure(tavo_edits(), lambda args, doc: [tavo] + args + [doc], write_tvo, runs)


def run_vim(vim, runs):
    edits = [(name, lines, [], setup, keys) for name, lines, setup, keys in vim_edits()]
    return measure(edits, lambda args, doc: [vim, "-u", "NONE", "-i", "NONE", "-n", doc], write_text, runs,
                   after=b"\x1b:q!\r")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--tavo", default=os.path.join(here, "..", "build", "tavo"))
    ap.add_argument("--vim", default="vim")
    ap.add_argument("--runs", type=int, default=3, help="the fewest bytes of this many runs")
    a = ap.parse_args()
    if not os.access(a.tavo, os.X_OK):
        sys.exit(f"no program at {a.tavo}: build it first")
    tavo = run_tavo(os.path.abspath(a.tavo), a.runs)
    vim_path = shutil.which(a.vim)
    vim = run_vim(vim_path, a.runs) if vim_path else {}
    names = [e[0] for e in vim_edits()] + ["first screen at start-up"]
    print("| edit | TAVO bytes | vim bytes |")
    print("|---|---|---|")
    for n in names:
        t = tavo.get(n)
        v = vim.get(n)
        print(f"| {n} | {'' if t is None else t} | {'' if v is None else v} |")
    if not vim_path:
        print("(vim is not installed: its column is empty)")


if __name__ == "__main__":
    main()
