#!/usr/bin/env bash
# The real program hung up with unsaved changes: the copy is written before
# it ends, the next run on the document asks, and yes opens the recovered
# text, marked changed, with the file untouched until it is saved.
set -euo pipefail
tavo=$1
sample=$2
source "$(dirname "$0")/tmux_lib.sh"  # checks for tmux; $dir is a fresh directory
cp "$sample" "$dir/doc.TVO"
cat > "$dir/run.sh" <<RUN
export XDG_STATE_HOME="$dir/state"
cd "$dir"
"$tavo" "$dir/doc.TVO" &
echo \$! > "$dir/pid"
wait \$!
echo \$? > "$dir/status"
"$tavo" "$dir/doc.TVO"
exec sleep 60
RUN
start_tmux "tavo-recover-$$" "$dir/run.sh"
wait_for "保管"
keys -l fj
wait_for "2:2"
kill -HUP "$(cat "$dir/pid")"
for _ in $(seq 30); do [ -f "$dir/status" ] && break; sleep 0.1; done
[ "$(cat "$dir/status" 2>/dev/null)" = 129 ] || { echo "exit status $(cat "$dir/status" 2>/dev/null)"; exit 1; }
cmp -s "$sample" "$dir/doc.TVO" || { echo "the hang-up changed the document"; exit 1; }
# Named after the document's full path, every "/" as %2F.
copies=$(ls "$dir/state/tavo")
[ "$copies" = "${dir//\//%2F}%2Fdoc.TVO" ] || { echo "copies: $copies"; exit 1; }
wait_for "保管されていない変更があります"
keys y
wait_for "2:1"
screen | head -1 | grep -q '\*' || { echo "the recovered text is not marked changed"; screen; exit 1; }
cmp -s "$sample" "$dir/doc.TVO" || { echo "the recovered text was saved by itself"; exit 1; }
keys F1
wait_for "で保管しますか"
keys y
sleep 0.5
python3 - "$sample" "$dir/doc.TVO" <<'PY'
import sys
old = open(sys.argv[1], 'rb').read().split(b'\r\n')
new = open(sys.argv[2], 'rb').read().split(b'\r\n')
assert new[2] == b'C' + old[2], (old[2], new[2])
PY
[ -z "$(ls "$dir/state/tavo")" ] || { echo "the copy outlived the save: $(ls "$dir/state/tavo")"; exit 1; }
echo "ok"
