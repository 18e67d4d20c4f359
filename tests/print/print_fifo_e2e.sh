#!/usr/bin/env bash
# The real program in a real terminal (tmux) prints the edited document on
# the Centronics printer: ESC P, the printer, the page range, and every byte
# read back from the printer port, here a FIFO the test drains.
set -euo pipefail
tavo=$1
source "$(dirname "$0")/../e2e/tmux_lib.sh"  # checks for tmux; $dir is a fresh directory
source "$(dirname "$0")/print_e2e_lib.sh"
make_document "$dir"
# The printer's bytes: the lines with CR LF, a form feed between the pages
# and one at the end.
python3 - "$dir" <<'PY'
import sys
d = sys.argv[1]
lines = open(d + "/lines", "rb").read().split(b"\n")[:-1]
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

print_menu_for s "ｾﾝﾄﾛ"     # the Centronics printer
page_range_question
keys y
leave_program
# The program's end closes the port: the reader sees the end of the FIFO.
for _ in $(seq 50); do kill -0 $reader 2>/dev/null || break; sleep 0.1; done
cmp "$dir/expected" "$dir/printed" || { echo "the printer got other bytes"; od -c "$dir/printed" | head -20; exit 1; }
echo "ok"
