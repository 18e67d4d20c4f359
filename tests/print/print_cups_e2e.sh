#!/usr/bin/env bash
# The real program in a real terminal (tmux) prints the edited document on
# an ESA721 shared through a private CUPS server: the queue named in the
# definition file, the run one raw job, compared byte for byte. Skipped
# (exit 77) without cupsd or without root.
set -euo pipefail
tavo=$1
PATH=$PATH:/usr/sbin:/sbin
command -v cupsd >/dev/null && command -v lpadmin >/dev/null || { echo "cupsd is not installed"; exit 77; }
[ "$(id -u)" = 0 ] || { echo "a private cupsd needs root"; exit 77; }
source "$(dirname "$0")/../e2e/tmux_lib.sh"  # checks for tmux; $dir is a fresh directory
source "$(dirname "$0")/print_e2e_lib.sh"
D=$dir/cups
mkdir -p $D/etc $D/spool/tmp $D/log $D/cache $D/state $D/bin/backend $D/out
lib=/usr/lib/cups; [ -d $lib ] || lib=/usr/libexec/cups
for x in $lib/*; do [ "${x##*/}" = backend ] || ln -s "$x" $D/bin/; done
cat > $D/bin/backend/copy <<'SH'
#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct copy "Unknown" "Copy to a directory"'; exit 0; fi
dir=${DEVICE_URI#copy:}
if [ -n "$6" ]; then cat "$6" > "$dir/.job-$1"; else cat > "$dir/.job-$1"; fi
mv "$dir/.job-$1" "$dir/job-$1"
SH
chmod 700 $D/bin/backend/copy
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
allow=$'  Order allow,deny\n  Allow all\n'
cat > $D/etc/cupsd.conf <<CONF
Listen 127.0.0.1:$port
DefaultAuthType None
LogLevel warn
<Location />
$allow</Location>
<Location /admin>
$allow</Location>
<Policy default>
<Limit All>
$allow</Limit>
</Policy>
CONF
cat > $D/etc/cups-files.conf <<CONF
ServerRoot $D/etc
RequestRoot $D/spool
TempDir $D/spool/tmp
ServerBin $D/bin
CacheDir $D/cache
StateDir $D/state
ErrorLog $D/log/error_log
Sandboxing Relaxed
CONF
cupsd -f -c $D/etc/cupsd.conf -s $D/etc/cups-files.conf &
cupsd_pid=$!
cleanup() { tmux -L "$sock" kill-server 2>/dev/null || true; kill $cupsd_pid 2>/dev/null || true; wait $cupsd_pid 2>/dev/null || true; rm -rf "$dir"; }
for _ in $(seq 100); do (echo > /dev/tcp/127.0.0.1/$port) 2>/dev/null && break; sleep 0.1; done
lpadmin -h 127.0.0.1:$port -p raw -E -v copy:$D/out -m raw
make_document "$dir"
# The job: the 22-line start, the lines, the end and a form feed (the last
# page is not full).
python3 - "$dir" <<'PY'
import sys
d = sys.argv[1]
lines = open(d + "/lines", "rb").read().split(b"\n")[:-1]
esa = b"\x1b\x1bF00"
open(d + "/expected", "wb").write(esa + b"".join(l + b"\r\n" for l in lines) + esa + b"\f")
open(d + "/TAVO.DEF", "wb").write(b"*3\r\n6 cups:raw\r\n")
PY
cat > "$dir/run.sh" <<RUN
cd "$dir"
XDG_CONFIG_HOME="$dir/config" CUPS_SERVER=127.0.0.1:$port "$tavo" "$dir/doc.TVO"
echo \$? > "$dir/status"
exec sleep 60
RUN
start_tmux "tavo-e2e-cups-$$" "$dir/run.sh"
trap cleanup EXIT

print_menu_for 7 "ESA721 : 出力"   # the ESA721
page_range_question
tmux -L "$sock" send-keys y
t0=$(date +%s%N)
for _ in $(seq 200); do ls $D/out/job-* >/dev/null 2>&1 && break; sleep 0.01; done
t1=$(date +%s%N)
job=$(ls $D/out/job-* 2>/dev/null | head -1)
[ -n "$job" ] || { echo "no job reached the queue"; screen; cat $D/log/error_log 2>/dev/null | tail; exit 1; }
echo "the job was on the queue's device $(( (t1 - t0) / 1000000 )) ms after the last answer"
cmp "$dir/expected" "$job" || { echo "the queue got other bytes"; od -c "$job" | head; exit 1; }
leave_program
echo "ok"
