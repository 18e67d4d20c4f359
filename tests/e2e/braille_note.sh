#!/usr/bin/env bash
# The real program with a Braille Note on its serial port: a pseudo-terminal
# pair stands in for the line and tests/e2e/note_device.py plays the device.
# The device is set up once, shows the line as it is typed, its keys move
# the cursor and end a prompt, and when it is unplugged the editor says so,
# goes on editing and does not spin.
set -euo pipefail
tavo=$1
sample=$2
source "$(dirname "$0")/tmux_lib.sh"  # checks for tmux; $dir is a fresh directory
note="$(dirname "$0")/note_device.py"
cp "$sample" "$dir/doc.TVO"
mkfifo "$dir/cmd"
python3 "$note" serve "$dir" &
device=$!
trap 'kill $device 2>/dev/null || true; tmux -L "$sock" kill-server 2>/dev/null || true; rm -rf "$dir"' EXIT
for _ in $(seq 50); do [ -f "$dir/slave" ] && break; sleep 0.1; done
[ -f "$dir/slave" ] || { echo "the device did not come up"; exit 1; }
cat > "$dir/run.sh" <<RUN
cd "$dir"
XDG_CONFIG_HOME="$dir/config" TAVO_SERIAL="$(cat "$dir/slave")" "$tavo" -j "$dir/doc.TVO"
echo \$? > "$dir/status"
exec sleep 60
RUN
sock="tavo-e2e-note-$$"
tmux -L "$sock" new-session -d -x 80 -y 25 "bash $dir/run.sh"

shows() {  # the device's cells and cursor, as note_device.py show prints them
  for _ in $(seq 50); do
    [ "$(python3 "$note" show "$dir")" = "$1" ] && return 0
    sleep 0.1
  done
  echo "the device shows [$(python3 "$note" show "$dir")], not [$1]"; screen; exit 1
}
device_key() { echo "key $1" > "$dir/cmd"; sleep 0.3; }

wait_for "保管"
python3 - "$dir/got" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
setup = b'\x1b\x1b@\x1b\x1bF\x1b\x1bA\x1b\x1bM' + b'\x1b\x1bH' * 10
assert data.startswith(b'\x1b\x1b?' + setup), data[:60]
assert data.count(b'\x1b\x1b?') == 1, 'the model is asked once'
PY
shows '  Q0"\ S G0@?3|1'
keys -l fj                       # dots 1 and 4: the cell C
wait_for "2:2"
shows 'C  Q0"\ S G0@?3|2'
device_key 85                    # the device's right key
wait_for "2:3"
shows 'C  Q0"\ S G0@?3|3'
keys F3                          # a prompt, shown on the device
shows 'B"T3 ,&3"\|12'
device_key 91                    # the device's ESC key ends it
wait_for "2:3"
echo unplug > "$dir/cmd"
wait_for "RS232C の機器が切り離されました"
# Editing goes on, and the dead line costs no processor time.
pid=$(pgrep -P "$(tmux -L "$sock" list-panes -F '#{pane_pid}')" -x tavo || true)
[ -n "$pid" ] || { echo "no editor process"; exit 1; }
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
before=$(ticks)
sleep 1
after=$(ticks)
[ $((after - before)) -lt 20 ] || { echo "the editor spins on the dead line: $((after - before)) ticks in 1 s"; exit 1; }
keys -l fj
wait_for "2:4"
keys Escape
wait_for "Q)終了"
keys q
wait_for "保管しますか"
keys n
wait_for "編集を終了しますか"
keys y
for _ in $(seq 50); do [ -f "$dir/status" ] && break; sleep 0.1; done
[ "$(cat "$dir/status" 2>/dev/null)" = 0 ] || { echo "exit status $(cat "$dir/status" 2>/dev/null)"; screen; exit 1; }
echo "ok"
