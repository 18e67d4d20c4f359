#!/usr/bin/env bash
# Shift+Enter in tmux with extended-keys on (no kitty keyboard protocol):
# the program asks for modified keys, tmux sends Shift+Enter as its own
# sequence, and the line is split at the cursor.
set -euo pipefail
tavo=$1
sample=$2
source "$(dirname "$0")/tmux_lib.sh"  # checks for tmux; $dir is a fresh directory
cp "$sample" "$dir/doc.TVO"
cat > "$dir/run.sh" <<RUN
cd "$dir"
XDG_CONFIG_HOME="$dir/config" "$tavo" "$dir/doc.TVO"
echo \$? > "$dir/status"
exec sleep 60
RUN
start_tmux "tavo-e2e-shift-enter-$$" "$dir/run.sh"
tmux -L "$sock" set -s extended-keys on

wait_for "保管"
screen | sed -n 3p | grep -q "^   2: ⠀ ⠀ ⠟ ⠴ ⠐ ⠳" || { echo "line 2 is not the sample's"; screen; exit 1; }
keys Right Right Right Right     # before the fifth cell of line 2
keys S-Enter
wait_for "3:1"
screen | sed -n 3p | grep -q "^   2: ⠀ ⠀ ⠟ ⠴  *◇" || { echo "line 2 was not cut at the cursor"; screen; exit 1; }
screen | sed -n 4p | grep -q "^   3: ⠐ ⠳ ⠀ ⠎" || { echo "the rest did not move to line 3"; screen; exit 1; }
keys F1
wait_for "で保管しますか"
keys y
wait_for "3:1"
quit_program
python3 - "$sample" "$dir/doc.TVO" <<'PY'
import sys
before, after = (open(p, 'rb').read()[514:].split(b'\r\n') for p in sys.argv[1:])
assert after[1] == b'  Q0', after[:4]
assert after[2] == b'"\\ S G0@?3', after[:4]
assert after[4:6] == before[3:5], (before, after)  # the lines after it as they were
PY
echo "ok"
