#!/usr/bin/env python3
"""Tests of cp932_literals.py: tricky sources, and the bytes that g++ with
-fexec-charset=CP932 and clang with the converted source give."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cp932_literals import ConvertError, convert  # noqa: E402


class Convert(unittest.TestCase):
    CASES = [
        # (source, converted)
        ('"編集"', r'"\x95\xD2\x8F\x57"'),
        ("'ｱ'", r"'\xB1'"),
        ("'編'", r"'\x95\xD2'"),
        # A hex digit after an escape would become part of it.
        ('"編abc"', r'"\x95\xD2" "abc"'),
        ('"ｱ9g"', r'"\xB1" "9g"'),
        ('"ｱgh"', r'"\xB1gh"'),
        ("'ｱa1'", r"'\xB1\x61\x31'"),
        # The author's escapes stay as they are.
        (r'"\x41編\n"', r'"\x41\x95\xD2\n"'),
        (r'"\"編\\"', r'"\"\x95\xD2\\"'),
        (r"'\''", r"'\''"),
        # Literals that do not use the execution character set.
        ('u8"編" u"編" U"編" L"編" u\'ｱ\' L\'ｱ\'', 'u8"編" u"編" U"編" L"編" u\'ｱ\' L\'ｱ\''),
        ('u8R"(編)" LR"x(編)x"', 'u8R"(編)" LR"x(編)x"'),
        # Raw strings: ASCII runs stay raw, the rest joins as escapes.
        ('R"(ab編cd)"', r'R"(ab)" "\x95\xD2" R"(cd)"'),
        ('R"xy(編")xy"', r'"\x95\xD2" R"xy(")xy"'),
        ('R"(a\\編)"', r'R"(a\)" "\x95\xD2"'),
        ('R"(plain "text")"', 'R"(plain "text")"'),
        # Comments and code are not touched.
        ('// "編" \'ｱ\'\nint x;', '// "編" \'ｱ\'\nint x;'),
        ('/* "編\n ｱ\' */ "ｱ"', '/* "編\n ｱ\' */ "\\xB1"'),
        ('// don\'t\\\n still "編" comment\n"ｱ"', '// don\'t\\\n still "編" comment\n"\\xB1"'),
        ("int n = 1'000'000; char c = 'ｱ';", "int n = 1'000'000; char c = '\\xB1';"),
        ("0x1'F'ｱ'", "0x1'F'\\xB1'"),
        ('auto s = "ｱ"_sv;', r'auto s = "\xB1"_sv;'),
        ('R2("ｱ")', r'R2("\xB1")'),
        ('LR', 'LR'),
    ]

    def test_cases(self):
        for src, want in self.CASES:
            with self.subTest(src=src):
                self.assertEqual(convert(src), want)

    def test_errors(self):
        for src in ['"abc', "'a\n'", 'R"(abc', '"\U0001F600"', 'R"(\U0001F600)"', "/* open"]:
            with self.subTest(src=src):
                with self.assertRaises(ConvertError):
                    convert(src)

    def test_characters_without_cp932_form_are_fine_outside_literals(self):
        src = '// \U0001F600\nconst char* s = "ｱ";'
        self.assertEqual(convert(src), '// \U0001F600\nconst char* s = "\\xB1";')


PROBE = r'''
#include <cstdio>
#include <cstring>
static void dump(const char* s, size_t n) {
  for (size_t i = 0; i < n; ++i) std::printf("%02X", static_cast<unsigned char>(s[i]));
  std::printf("\n");
}
#define DUMP(x) dump(x, sizeof(x))
int main() {
  DUMP("編集ｱｲ「」～―－‥”“’＼");
  DUMP("ｱ9" "F");
  DUMP(R"(ab編cd
ｱ)");
  char c[] = {'ｱ', 'ﾝ', '\x41'};
  dump(c, sizeof c);
  int m = '編';
  std::printf("%X\n", m);
}
'''


@unittest.skipUnless(shutil.which("g++") and shutil.which("clang++"), "needs g++ and clang++")
class SameBytes(unittest.TestCase):
    def run_probe(self, tmp, compiler, flags, src, name):
        path = os.path.join(tmp, name + ".cpp")
        with open(path, "w", encoding="utf-8") as f:
            f.write(src)
        exe = os.path.join(tmp, name)
        subprocess.run([compiler, "-std=c++20", "-w", *flags, path, "-o", exe], check=True)
        return subprocess.run([exe], check=True, capture_output=True).stdout

    def test_clang_on_converted_source_matches_gcc(self):
        with tempfile.TemporaryDirectory() as tmp:
            gcc = self.run_probe(tmp, "g++", ["-finput-charset=UTF-8", "-fexec-charset=CP932"], PROBE, "gcc")
            clang = self.run_probe(tmp, "clang++", [], convert(PROBE), "clang")
        self.assertEqual(clang, gcc)


if __name__ == "__main__":
    unittest.main()
