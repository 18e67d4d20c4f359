#!/bin/bash
# Starts a private speech-dispatcher whose output module writes what it would
# say into a file, then lets the live speech test speak through it.
# Usage: speechd_e2e.sh TAVO_TESTS_BINARY. Exit 77 (skipped) when
# speech-dispatcher is not installed.
set -u
tests_bin=$1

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
cleanup() {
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

SPEECHD_ADDRESS="unix_socket:$dir/sock" TAVO_SPEECHD_SAID="$dir/said.txt" TAVO_SPEECHD_PIDFILE="$dir/pid" \
  "$tests_bin" --gtest_filter='SpeechdLive.*' --gtest_also_run_disabled_tests
rc=$?
echo "--- what the server was asked to say:"
cat "$dir/said.txt"
if [ $rc -ne 0 ]; then
  echo "--- server logs:"
  tail -n 40 "$dir"/logs/* 2>/dev/null
fi
exit $rc
