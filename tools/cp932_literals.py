#!/usr/bin/env python3
"""Rewrite a C++ source so that its narrow literals need no -fexec-charset.

g++ builds the program with -fexec-charset=CP932, so an ordinary literal such
as "編集" or 'ｱ' holds CP932 bytes. clang only takes UTF-8 as the execution
character set; for it every non-ASCII character inside an ordinary string or
character literal is written as \\xHH escapes of its CP932 bytes. Comments,
code and the u8/u/U/L literals (which do not use the execution character set)
are left as they are.

    cp932_literals.py IN OUT     (OUT may be - for standard output)
"""

import itertools
import os
import shutil
import subprocess
import sys

HEX_DIGITS = frozenset("0123456789abcdefABCDEF")
ENCODING_PREFIXES = ("u8", "u", "U", "L")


class ConvertError(Exception):
    pass


def cp932_table(chars):
    """CP932 bytes of each character, None where it has none.

    glibc's converter is the one g++ uses; Python's codec differs from it for
    a few characters that CP932 has twice, so it is only the fallback."""
    chars = sorted(set(chars))
    iconv = shutil.which("iconv")
    if chars and iconv:
        proc = subprocess.run([iconv, "-c", "-f", "UTF-8", "-t", "CP932"],
                              input="\n".join(chars).encode("utf-8"), capture_output=True)
        parts = proc.stdout.split(b"\n")
        if len(parts) == len(chars):
            return {c: (b or None) for c, b in zip(chars, parts)}
    table = {}
    for c in chars:
        try:
            table[c] = c.encode("cp932")
        except UnicodeEncodeError:
            table[c] = None
    return table


def escapes(data):
    return "".join(f"\\x{b:02X}" for b in data)


class Converter:
    def __init__(self, src):
        self.src = src
        self.pos = 0
        self.out = []
        self.table = cp932_table(c for c in src if ord(c) > 0x7F)

    # -- helpers
    def peek(self, k=0):
        p = self.pos + k
        return self.src[p] if p < len(self.src) else ""

    def error(self, msg, at=None):
        line = self.src.count("\n", 0, self.pos if at is None else at) + 1
        raise ConvertError(f"line {line}: {msg}")

    def encoded(self, c, at):
        b = self.table.get(c)
        if b is None:
            self.error(f"{c!r} (U+{ord(c):04X}) has no CP932 form", at)
        return b

    # -- the scan
    def run(self):
        src = self.src
        while self.pos < len(src):
            c = src[self.pos]
            if src.startswith("//", self.pos):
                self.copy_until_line_end()
            elif src.startswith("/*", self.pos):
                end = src.find("*/", self.pos + 2)
                if end < 0:
                    self.error("unterminated comment")
                self.copy_to(end + 2)
            elif c in "\"'":
                self.literal("")
            elif c.isdigit() or (c == "." and self.peek(1).isdigit()):
                self.number()
            elif c.isalpha() or c == "_" or ord(c) > 0x7F:
                self.word()
            else:
                self.copy_to(self.pos + 1)
        return "".join(self.out)

    def copy_to(self, end):
        self.out.append(self.src[self.pos:end])
        self.pos = end

    def copy_until_line_end(self):
        end = self.pos
        while end < len(self.src) and self.src[end] != "\n":
            if self.src.startswith("\\\n", end):  # the comment goes on
                end += 1
            end += 1
        self.copy_to(end)

    def number(self):
        # A pp-number, digit separators (1'000) included.
        end = self.pos
        src = self.src
        while end < len(src):
            c = src[end]
            if c in "eEpP" and end + 1 < len(src) and src[end + 1] in "+-":
                end += 2
            elif c.isalnum() or c in "_.":
                end += 1
            elif c == "'" and end + 1 < len(src) and src[end + 1].isascii() and (src[end + 1].isalnum() or src[end + 1] == "_"):
                end += 2
            else:
                break
        self.copy_to(end)

    def word(self):
        end = self.pos
        src = self.src
        while end < len(src) and (src[end].isalnum() or src[end] == "_" or ord(src[end]) > 0x7F):
            end += 1
        word = src[self.pos:end]
        nxt = src[end:end + 1]
        is_prefix = word in ENCODING_PREFIXES and nxt in "\"'" and nxt
        is_raw = word.endswith("R") and word[:-1] in ("",) + ENCODING_PREFIXES and nxt == '"'
        if is_prefix or is_raw:
            self.pos = end
            self.literal(word)
        else:
            self.copy_to(end)

    def literal(self, prefix):
        if prefix.endswith("R"):
            self.raw_string(prefix)
            return
        start = self.pos
        quote = self.src[start]
        narrow = prefix == ""
        body = []
        after_escape = False  # the last thing written is one of our escapes
        p = start + 1
        while True:
            if p >= len(self.src) or self.src[p] == "\n":
                self.error("unterminated literal", start)
            c = self.src[p]
            if c == quote:
                break
            if c == "\\":
                body.append(self.src[p:p + 2])
                after_escape = False
                p += 2
                continue
            if narrow and ord(c) > 0x7F:
                body.append(escapes(self.encoded(c, p)))
                after_escape = True
            elif after_escape and c in HEX_DIGITS:
                if quote == '"':
                    body.append('" "' + c)  # close and reopen: the digit stays a digit
                    after_escape = False
                else:
                    body.append(escapes(c.encode("ascii")))  # and stays an escape
            else:
                body.append(c)
                after_escape = False
            p += 1
        self.out.append(prefix + quote + "".join(body) + quote)
        self.pos = p + 1

    def raw_string(self, prefix):
        src = self.src
        start = self.pos  # at the opening quote
        paren = src.find("(", start + 1)
        delim = src[start + 1:paren] if paren >= 0 else ""
        if paren < 0 or len(delim) > 16 or any(c in delim for c in ' ()\\\t\n"'):
            self.error("bad raw string delimiter", start)
        close = ")" + delim + '"'
        end = src.find(close, paren + 1)
        if end < 0:
            self.error("unterminated raw string", start)
        body = src[paren + 1:end]
        self.pos = end + len(close)
        if prefix != "R" or all(ord(c) < 0x80 for c in body):
            self.out.append(prefix + src[start:self.pos])
            return
        # The ASCII runs stay raw strings; each run of other characters
        # becomes an ordinary literal of escapes; adjacent literals join.
        pieces = []
        at = paren + 1
        for wide, group in itertools.groupby(body, key=lambda ch: ord(ch) > 0x7F):
            text = "".join(group)
            if wide:
                codes = []
                for k, ch in enumerate(text):
                    codes.append(escapes(self.encoded(ch, at + k)))
                pieces.append('"' + "".join(codes) + '"')
            else:
                pieces.append('R"' + delim + "(" + text + close)
            at += len(text)
        self.out.append(" ".join(pieces))


def convert(src):
    """The converted text of a C++ source."""
    return Converter(src).run()


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    path, out = argv[1], argv[2]
    with open(path, encoding="utf-8") as f:
        src = f.read()
    try:
        text = convert(src)
    except ConvertError as e:
        sys.stderr.write(f"{path}: {e}\n")
        return 1
    if out == "-":
        sys.stdout.write(text)
    else:
        os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
        with open(out, "w", encoding="utf-8", newline="") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
