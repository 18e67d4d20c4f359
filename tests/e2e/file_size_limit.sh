#!/usr/bin/env bash
# The real program under a file-size limit: a save that does not fit fails
# and is reported, the program goes on, the document on disk is untouched
# and no temporary file is left; then Ctrl+\ typed at the command prompt's
# "Hit Any Key" does not end the editor.
set -euo pipefail
tavo=$1
source "$(dirname "$0")/tmux_lib.sh"  # checks for tmux; $dir is a fresh directory
python3 - "$dir/big.TVO" <<'PY'
import sys
head = bytearray(b' ' * 512)
head[504:512] = b'05003222'
lines = [b'  ABCDEFGHIJ KLMNOPQRST UVWXYZ' for _ in range(12000)]
open(sys.argv[1], 'wb').write(bytes(head) + b'\r\n' + b'\r\n'.join(lines) + b'\r\n\x1a')
PY
cp "$dir/big.TVO" "$dir/orig.TVO"
cat > "$dir/run.sh" <<RUN
cd "$dir"
ulimit -f 200
SHELL=/bin/sh "$tavo" "$dir/big.TVO"
echo \$? > "$dir/status"
exec sleep 60
RUN
start_tmux "tavo-fsize-$$" "$dir/run.sh"
wait_for "保管"
keys -l fj
wait_for "2:2"
keys F1
wait_for "で保管しますか"
keys y
sleep 2
[ -f "$dir/status" ] && { echo "the program ended during the save (status $(cat "$dir/status"))"; exit 1; }
cmp -s "$dir/big.TVO" "$dir/orig.TVO" || { echo "the document on disk changed"; exit 1; }
ls "$dir" | grep -q '\$T\$' && { echo "a temporary file was left"; ls "$dir"; exit 1; }
screen | sed -n 23p | grep -q "書き込みエラー" || { echo "no report of the failed save"; screen; exit 1; }
keys Enter
sleep 0.5
screen | head -1 | grep -q '\*' || { echo "the document is no longer marked changed"; screen; exit 1; }
# Ctrl+\ while a command runs and at its "Hit Any Key".
keys Escape
wait_for "Q)終了"
keys e
wait_for "TAVO"
keys -l 'sleep 1'
keys Enter
keys C-'\'
sleep 1.5
keys C-'\'
sleep 0.5
[ -f "$dir/status" ] && { echo "Ctrl+\\ ended the editor (status $(cat "$dir/status"))"; exit 1; }
keys Enter
wait_for "TAVO"
keys Escape
sleep 0.5
[ -f "$dir/status" ] && { echo "the editor ended"; exit 1; }
echo "ok"
