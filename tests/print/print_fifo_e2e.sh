#!/usr/bin/env bash
# The real program in a real terminal (tmux) prints the edited document on
# the Centronics printer: ESC P, the printer, the page range, and every byte
# read back from the printer port, here a FIFO the test drains.
set -euo pipefail
tavo=$1
command -v tmux >/dev/null || { echo "tmux is not installed"; exit 1; }
source "$(dirname "$0")/../e2e/tmux_lib.sh"
dir=$(mktemp -d)
# 25 lines on 22-line pages, and the bytes the printer must get: the lines
# with CR LF, a form feed between the pages and one at the end.
python3 - "$dir" <<'PY'
import sys
d = sys.argv[1]
lines = [("ABCDEFGHIJ"[k % 10] * (k % 7 + 1)).encode() for k in range(25)]
head = bytearray(b" " * 512)
head[504:512] = b"00023222"
open(d + "/doc.TVO", "wb").write(bytes(head) + b"\r\n" + b"".join(l + b"\r\n" for l in lines) + b"\x1a")
out = b"".join(l + b"\r\n" for l in lines[:22]) + b"\f" + b"".join(l + b"\r\n" for l in lines[22:]) + b"\f"
open(d + "/expected", "wb").write(out)
PY
mkfifo "$dir/lpt"
cat "$dir/lpt" > "$dir/printed" &
reader=$!
cat > "$dir/run.sh" <<RUN
cd "$dir"
XDG_CONFIG_HOME="$dir/config" TAVO_LPT="$dir/lpt" "$tavo" "$dir/doc.TVO"
echo \$? > "$dir/status"
exec sleep 60
RUN
start_tmux "tavo-e2e-print-$$" "$dir/run.sh"
trap 'tmux -L "$sock" kill-server 2>/dev/null || true; kill $reader 2>/dev/null || true; rm -rf "$dir"' EXIT

wait_for "保管"
keys Escape
wait_for "P)印刷"
keys p
wait_for "印刷設定をしてください"
keys h                 # the edited document
keys s                 # the Centronics printer
wait_for "ｾﾝﾄﾛ"
keys Enter
wait_for "]から["        # the page range, as offered
keys Enter
keys Enter
wait_for "P.1 - P.2 の印刷を行ないます"
keys y
wait_for "印刷設定をしてください"
keys Escape
wait_for "保管"
keys Escape
wait_for "Q)終了"
keys q
wait_for "編集を終了しますか"
keys y
for _ in $(seq 50); do [ -f "$dir/status" ] && break; sleep 0.1; done
[ "$(cat "$dir/status" 2>/dev/null)" = 0 ] || { echo "the program did not end well"; screen; exit 1; }
# The program's end closes the port: the reader sees the end of the FIFO.
for _ in $(seq 50); do kill -0 $reader 2>/dev/null || break; sleep 0.1; done
cmp "$dir/expected" "$dir/printed" || { echo "the printer got other bytes"; od -c "$dir/printed" | head -20; exit 1; }
echo "ok"
