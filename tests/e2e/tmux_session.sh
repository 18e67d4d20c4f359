#!/usr/bin/env bash
# The real program in a real terminal (tmux, which has no kitty keyboard
# protocol): open the sample, type a chord, save, quit; the terminal modes
# after equal those before.
set -euo pipefail
tavo=$1
sample=$2
source "$(dirname "$0")/tmux_lib.sh"  # checks for tmux; $dir is a fresh directory
cp "$sample" "$dir/doc.TVO"
cat > "$dir/run.sh" <<RUN
stty -g > "$dir/before"
"$tavo" "$dir/doc.TVO"
echo \$? > "$dir/status"
stty -g > "$dir/after"
exec sleep 60
RUN
start_tmux "tavo-e2e-$$" "$dir/run.sh"


wait_for "保管"
screen | head -1 | grep -q "2:1" || { echo "the cursor does not start on line 2"; screen; exit 1; }
keys -l fj                       # dots 1 and 4 together: one cell
wait_for "2:2"
screen | sed -n 3p | grep -q "^   2: ⠉" || { echo "the chord did not arrive as one cell"; screen; exit 1; }
keys F1
wait_for "で保管しますか"
keys y
wait_for "2:2"
keys Escape
wait_for "Q)終了"
keys q
wait_for "編集を終了しますか"
keys y
for _ in $(seq 50); do [ -f "$dir/after" ] && break; sleep 0.1; done
[ -f "$dir/after" ] || { echo "the program did not end"; screen; exit 1; }
[ "$(cat "$dir/status")" = 0 ] || { echo "exit status $(cat "$dir/status")"; exit 1; }
cmp -s "$dir/before" "$dir/after" || { echo "terminal modes differ after the program"; exit 1; }
[ -f "$dir/doc.BAK" ] || { echo "no backup"; exit 1; }
cmp -s "$sample" "$dir/doc.BAK" || { echo "the backup is not the old file"; exit 1; }
python3 - "$dir/doc.TVO" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
records = data[514:].split(b'\r\n')
assert records[1].startswith(b'C'), records[1]
PY
echo "ok"
