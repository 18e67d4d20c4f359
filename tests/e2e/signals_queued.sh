#!/usr/bin/env bash
# SIGTERM reaches the real program while a long paste is still queued, and
# a document filled by a paste reports once and drops the rest: the program
# ends at once and gives the terminal back.
set -euo pipefail
tavo=$1
sample=$2
source "$(dirname "$0")/tmux_lib.sh"  # checks for tmux; $dir is a fresh directory
cp "$sample" "$dir/doc.TVO"
cat > "$dir/run.sh" <<RUN
stty -g > "$dir/before"
"$tavo" "$dir/doc.TVO" &
echo \$! > "$dir/pid"
wait \$!
echo \$? > "$dir/status"
stty -g > "$dir/after"
exec sleep 60
RUN
start_tmux "tavo-sig-$$" "$dir/run.sh"
wait_for "保管"
# Far more than the editor handles before the signal comes.
python3 -c "print('\\r' * 60000, end='')" > "$dir/paste"
tmux -L "$sock" load-buffer "$dir/paste"
tmux -L "$sock" paste-buffer
sleep 0.5
kill -TERM "$(cat "$dir/pid")"
for _ in $(seq 30); do [ -f "$dir/after" ] && break; sleep 0.1; done
[ -f "$dir/after" ] || { echo "SIGTERM with a paste queued did not end the program within 3 s"; exit 1; }
[ "$(cat "$dir/status")" = 143 ] || { echo "exit status $(cat "$dir/status")"; exit 1; }
cmp -s "$dir/before" "$dir/after" || { echo "terminal modes differ after the program"; exit 1; }
cmp -s "$sample" "$dir/doc.TVO" || { echo "the document changed"; exit 1; }
echo "ok"
