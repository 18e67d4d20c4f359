# Helpers of the end-to-end tests that drive the program in tmux (sourced).
# tmux has no kitty keyboard protocol: keys arrive as a terminal sends them.
# Sourcing it checks that tmux is there and makes $dir, a fresh directory.

command -v tmux >/dev/null || { echo "tmux is not installed"; exit 1; }
dir=$(mktemp -d)

# start_tmux NAME SCRIPT: an 80x25 session running bash SCRIPT.
start_tmux() {
  sock="$1"
  tmux -L "$sock" new-session -d -x 80 -y 25 "bash $2"
  trap 'tmux -L "$sock" kill-server 2>/dev/null || true; rm -rf "$dir"' EXIT
}
screen() { tmux -L "$sock" capture-pane -p; }
wait_for() {  # text on the screen
  for _ in $(seq 50); do screen | grep -qF -- "$1" && return 0; sleep 0.1; done
  echo "never saw: $1"; screen; exit 1
}
keys() { tmux -L "$sock" send-keys "$@"; sleep 0.3; }
# From the editing screen out of the program (ESC Q, yes); the run script
# writes the exit status to $dir/status, which must be 0.
quit_program() {
  keys Escape
  wait_for "Q)終了"
  keys q
  wait_for "編集を終了しますか"
  keys y
  for _ in $(seq 50); do [ -f "$dir/status" ] && break; sleep 0.1; done
  [ "$(cat "$dir/status" 2>/dev/null)" = 0 ] || { echo "exit status $(cat "$dir/status" 2>/dev/null)"; screen; exit 1; }
}
