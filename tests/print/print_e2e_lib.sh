# Helpers of the printing end-to-end tests (sourced after tmux_lib.sh).

# A test document of 25 lines on 22-line pages (two pages) in $1/doc.TVO;
# its lines, one a line, in $1/lines.
make_document() {
  python3 - "$1" <<'PY'
import sys
d = sys.argv[1]
lines = [("ABCDEFGHIJ"[k % 10] * (k % 7 + 1)).encode() for k in range(25)]
head = bytearray(b" " * 512)
head[504:512] = b"00023222"
open(d + "/doc.TVO", "wb").write(bytes(head) + b"\r\n" + b"".join(l + b"\r\n" for l in lines) + b"\x1a")
open(d + "/lines", "wb").write(b"".join(l + b"\n" for l in lines))
PY
}

# ESC P, the edited document and the printer key $1; waits for the printer's
# menu text $2.
print_menu_for() {
  wait_for "保管"
  keys Escape
  wait_for "P)印刷"
  keys p
  wait_for "印刷設定をしてください"
  keys h
  keys "$1"
  wait_for "$2"
}

# Enter, and the page range as offered, up to its question (answered by the caller).
page_range_question() {
  keys Enter
  wait_for "]から["
  keys Enter
  keys Enter
  wait_for "P.1 - P.2 の印刷を行ないます"
}

# Back from the menu and out of the program; its exit status must be 0.
leave_program() {
  wait_for "印刷設定をしてください"
  keys Escape
  wait_for "保管"
  quit_program
}
