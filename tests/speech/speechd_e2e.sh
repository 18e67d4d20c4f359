#!/bin/bash
# Starts a private speech-dispatcher whose output module writes what it would
# say into a file, lets the live speech test speak through it, then runs the
# editor itself in tmux against it: a device chosen with ^L ^V, a line read
# aloud, the ESC menu left, each arriving as Japanese text.
# Usage: speechd_e2e.sh TAVO_TESTS_BINARY TAVO_BINARY SAMPLE.TVO. Exit 77
# (skipped) when speech-dispatcher is not installed.
set -u
tests_bin=$1
tavo_bin=${2:-}
sample=${3:-}

if ! command -v speech-dispatcher >/dev/null 2>&1; then
  echo "SKIPPED: speech-dispatcher is not installed (apt-get install speech-dispatcher libspeechd-dev)"
  exit 77
fi
if ! ldconfig -p 2>/dev/null | grep -q "libspeechd.so.2 "; then
  echo "SKIPPED: libspeechd.so.2 is not installed"
  exit 77
fi

dir=$(mktemp -d)
server=
sock="tavo-speechd-$$"
cleanup() {
  tmux -L "$sock" kill-server 2>/dev/null || true
  if [ -n "$server" ]; then kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; fi
  rm -rf "$dir"
}
trap cleanup EXIT

mkdir -p "$dir/conf/modules" "$dir/logs"
cat >"$dir/conf/speechd.conf" <<CONF
AudioOutputMethod "libao"
AddModule "capture" "sd_generic" "capture.conf"
DefaultModule capture
LanguageDefaultModule "ja" "capture"
DefaultLanguage "ja"
CONF
cat >"$dir/conf/modules/capture.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \"\$DATA\" >> $dir/said.txt"
GenericCmdDependency "printf"
AddVoice "ja" "MALE1" "ja"
GenericLanguage "ja" "ja" "utf-8"
CONF
: >"$dir/said.txt"

speech-dispatcher -s -t 0 -l 4 -c unix_socket -S "$dir/sock" -C "$dir/conf" -P "$dir/pid" -L "$dir/logs" \
  >"$dir/server.out" 2>&1 &
server=$!
for _ in $(seq 100); do
  [ -S "$dir/sock" ] && break
  sleep 0.1
done
if [ ! -S "$dir/sock" ]; then
  echo "FAILED: the private speech-dispatcher did not start"
  cat "$dir/server.out" "$dir"/logs/* 2>/dev/null | tail -20
  exit 1
fi

# The editor first, while the server is up (the live test stops it at its end).
if [ -n "$tavo_bin" ]; then
  if ! command -v tmux >/dev/null; then
    echo "FAILED: tmux is not installed"
    exit 1
  fi
  cp "$sample" "$dir/doc.TVO"
  cat >"$dir/run.sh" <<RUN
export TAVO_SPEECH=speechd SPEECHD_ADDRESS="unix_socket:$dir/sock"
unset TAVO_LPT
"$tavo_bin" "$dir/doc.TVO"
echo \$? > "$dir/status"
exec sleep 60
RUN
  tmux -L "$sock" new-session -d -x 80 -y 25 "bash $dir/run.sh"
  screen() { tmux -L "$sock" capture-pane -p; }
  fail() {
    echo "FAILED: $1"
    screen
    echo "--- what the server was asked to say:"
    cat "$dir/said.txt"
    tail -n 40 "$dir"/logs/* 2>/dev/null
    exit 1
  }
  wait_screen() { for _ in $(seq 50); do screen | grep -qF -- "$1" && return 0; sleep 0.1; done; fail "never saw on the screen: $1"; }
  wait_said() { for _ in $(seq 100); do grep -qF -- "$1" "$dir/said.txt" && return 0; sleep 0.1; done; fail "never said: $1"; }
  keys() { tmux -L "$sock" send-keys "$@"; sleep 0.3; }

  wait_screen "保管"
  keys C-l C-v
  wait_screen "音声装置 0:OFF"
  keys 3
  wait_said "VSU"
  # Line 3 of the sample is empty: type two cells there (dots 1, then 1 2).
  keys Down
  keys -l f
  sleep 0.3
  keys -l fd
  sleep 0.3
  wait_screen "3:3"
  keys -l $'\e[27;5;53~'    # Ctrl+5 (xterm's modifyOtherKeys form): read the line
  wait_said "アイ"
  keys Escape
  wait_screen "Q)終了"
  wait_said "エスケープ"
  keys Escape
  wait_said "ヘンシュー"
  keys Escape
  wait_screen "Q)終了"
  keys q
  wait_screen "保管しますか"
  keys n
  wait_screen "編集を終了しますか"
  keys y
  for _ in $(seq 50); do [ -f "$dir/status" ] && break; sleep 0.1; done
  [ "$(cat "$dir/status" 2>/dev/null)" = 0 ] || fail "the editor did not end well"
  echo "--- the editor's utterances:"
  cat "$dir/said.txt"
  : >"$dir/said.txt"
fi

SPEECHD_ADDRESS="unix_socket:$dir/sock" TAVO_SPEECHD_SAID="$dir/said.txt" TAVO_SPEECHD_PIDFILE="$dir/pid" \
  "$tests_bin" --gtest_filter='SpeechdLive.AnUtteranceArrivesAsJapanese'
rc=$?
echo "--- what the server was asked to say:"
cat "$dir/said.txt"
if [ $rc -ne 0 ]; then
  echo "--- server logs:"
  tail -n 40 "$dir"/logs/* 2>/dev/null
fi
exit $rc
