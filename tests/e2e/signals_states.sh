#!/usr/bin/env bash
# Signals from outside reach the real program in each state it can be in:
# SIGQUIT while editing and SIGHUP at a question end it at once with the
# terminal given back; while a command runs on the handed-back terminal
# SIGQUIT and SIGINT are the command's business and the editor stays, then
# SIGTERM ends it when the command is done.
set -euo pipefail
tavo=$1
sample=$2
source "$(dirname "$0")/tmux_lib.sh"  # checks for tmux; $dir is a fresh directory
session=0

# run STATE: starts the program in a new tmux session; its pid, exit status
# and the terminal modes before and after are kept under $dir/STATE.
run() {
  local d="$dir/$1"
  mkdir -p "$d"
  cp "$sample" "$d/doc.TVO"
  cat > "$d/run.sh" <<RUN
cd "$d"
stty -g > "$d/before"
SHELL=/bin/sh "$tavo" "$d/doc.TVO" &
echo \$! > "$d/pid"
wait \$!
echo \$? > "$d/status"
stty -g > "$d/after"
exec sleep 60
RUN
  [ "$session" = 0 ] || tmux -L "$sock" kill-server 2>/dev/null || true
  session=$((session + 1))
  start_tmux "tavo-states-$$-$session" "$d/run.sh"
  wait_for "保管"
}

# ended STATE STATUS: the program ended within 3 s with STATUS and the
# terminal modes as they were.
ended() {
  local d="$dir/$1"
  for _ in $(seq 30); do [ -f "$d/after" ] && break; sleep 0.1; done
  [ -f "$d/after" ] || { echo "$1: the program did not end within 3 s"; screen; exit 1; }
  [ "$(cat "$d/status")" = "$2" ] || { echo "$1: exit status $(cat "$d/status"), not $2"; exit 1; }
  cmp -s "$d/before" "$d/after" || { echo "$1: the terminal modes differ after the program"; exit 1; }
  cmp -s "$sample" "$d/doc.TVO" || { echo "$1: the document changed"; exit 1; }
}

run editing
kill -QUIT "$(cat "$dir/editing/pid")"
ended editing 131

run question
keys Escape
wait_for "Q)終了"
keys q
wait_for "終了しますか"
kill -HUP "$(cat "$dir/question/pid")"
ended question 129

run handed_back
keys Escape
wait_for "Q)終了"
keys e
wait_for "TAVO"
keys -l 'sleep 2'
keys Enter
sleep 0.5
pid=$(cat "$dir/handed_back/pid")
kill -QUIT "$pid"
kill -INT "$pid"
sleep 0.3
kill -0 "$pid" 2>/dev/null || { echo "handed_back: SIGQUIT or SIGINT ended the editor"; exit 1; }
kill -TERM "$pid"
sleep 2.5  # the command ends, then the editor takes the signal
ended handed_back 143
echo "ok"
