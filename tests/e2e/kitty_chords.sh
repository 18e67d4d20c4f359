#!/usr/bin/env bash
# The real program in kitty, a terminal with the kitty keyboard protocol:
# keys pressed one after the other and released together form one cell, a
# key held until it repeats adds nothing, and the terminal is given back.
set -euo pipefail
tavo=$1
sample=$2
for p in kitty Xvfb xdotool; do
  command -v "$p" >/dev/null || { echo "$p is not installed"; exit 1; }
done
dir=$(mktemp -d)
cleanup() {
  [ -n "${kitty_pid:-}" ] && kill "$kitty_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
cp "$sample" "$dir/doc.TVO"

display=""
for n in $(seq 90 130); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 1280x800x24 >/dev/null 2>&1 &
  xvfb_pid=$!
  sleep 0.5
  if kill -0 "$xvfb_pid" 2>/dev/null; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no X display could be started"; exit 1; }
export DISPLAY=$display

cat > "$dir/run.sh" <<RUN
stty -g > "$dir/before"
"$tavo" "$dir/doc.TVO"
echo \$? > "$dir/status"
stty -g > "$dir/after"
exec sleep 60
RUN
kitty -o allow_remote_control=yes --listen-on "unix:$dir/kitty.sock" \
      -o initial_window_width=80c -o initial_window_height=25c -o remember_window_size=no \
      bash "$dir/run.sh" >/dev/null 2>&1 &
kitty_pid=$!

text() { kitty @ --to "unix:$dir/kitty.sock" get-text 2>/dev/null || true; }
wait_for() {
  for _ in $(seq 100); do text | grep -qF -- "$1" && return 0; sleep 0.1; done
  echo "never saw: $1"; text; exit 1
}
wait_for "保管"
win=$(xdotool search --pid "$kitty_pid" 2>/dev/null | tail -1)
[ -n "$win" ] || { echo "no kitty window"; exit 1; }
xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowactivate --sync "$win"
sleep 0.3

# A spread chord: f, then j a quarter second later, both released together.
xdotool keydown f; sleep 0.25; xdotool keydown j; sleep 0.05; xdotool keyup f keyup j
wait_for "2:2"
text | sed -n 3p | grep -q "^   2: ⠉" || { echo "the spread chord did not give dots 1 and 4"; text; exit 1; }
# A key held until it repeats: still one cell.
xdotool keydown d; sleep 1.2; xdotool keyup d
wait_for "2:3"
text | sed -n 3p | grep -q "^   2: ⠉ ⠂" || { echo "a repeated key added cells"; text; exit 1; }

xdotool key F1; wait_for "で保管しますか"
xdotool key y; sleep 0.5
xdotool key Escape; wait_for "Q)終了"
xdotool key q; wait_for "編集を終了しますか"
xdotool key y
for _ in $(seq 50); do [ -f "$dir/after" ] && break; sleep 0.1; done
[ -f "$dir/after" ] || { echo "the program did not end"; text; exit 1; }
[ "$(cat "$dir/status")" = 0 ] || { echo "exit status $(cat "$dir/status")"; exit 1; }
cmp -s "$dir/before" "$dir/after" || { echo "terminal modes differ after the program"; exit 1; }
python3 - "$dir/doc.TVO" <<'PY'
import sys
records = open(sys.argv[1], 'rb').read()[514:].split(b'\r\n')
assert records[1].startswith(b'C1'), records[1]
PY
echo "ok"
