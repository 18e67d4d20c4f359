#!/usr/bin/env bash
# The real program in tmux: F10 switches to romaji input, a sentence is
# typed as romaji, its braille cells appear on the screen and, after a
# save, in the document file.
set -euo pipefail
tavo=$1
sample=$2
source "$(dirname "$0")/tmux_lib.sh"  # checks for tmux; $dir is a fresh directory
cp "$sample" "$dir/doc.TVO"
cat > "$dir/run.sh" <<RUN
cd "$dir"
"$tavo" "$dir/doc.TVO"
echo \$? > "$dir/status"
exec sleep 60
RUN
start_tmux "tavo-romaji-$$" "$dir/run.sh"

wait_for "保管"
wait_for "2:1"
keys Down                        # the empty line 3
wait_for "3:1"
keys F10
wait_for "ローマ字入力"
screen | head -1 | grep -q "3:1 *R2" || { echo "the status line does not show romaji input"; screen; exit 1; }
keys -l "kyouwa 12jini kaerimasu."
wait_for "3:19"
# The cells as the dot-pattern display shows them: each cell a braille
# character and a space, the blank cell U+2800.
screen | sed -n 4p | python3 -c '
import sys
nabcc = " A1B\x27K2L@CIF/MSP\"E3H9O6R^DJG>NTQ,*5<-U8V.%[$+X!&;:4\\0Z7(_?W]#Y)="
cells = "@[C\x27 #AB\"\\L *FHZ?4"
want = "".join(chr(0x2800 + nabcc.index(c)) for c in cells)
row = sys.stdin.read().rstrip("\n")
assert row.startswith("   3: "), row
shown = row[6:].replace(" ", "")
assert shown.startswith(want) and set(shown[len(want):]) <= {"\u2800", "\u25c7", "\u25c6"}, (shown, want)
' || { echo "the cells on the screen are not the sentence's"; screen; exit 1; }
wait_for "きょうわ"
keys F1
wait_for "で保管しますか"
keys y
wait_for "3:19"
keys Escape
wait_for "Q)終了"
keys q
wait_for "編集を終了しますか"
keys y
for _ in $(seq 50); do [ -f "$dir/status" ] && break; sleep 0.1; done
[ "$(cat "$dir/status" 2>/dev/null)" = 0 ] || { echo "the program did not end cleanly"; screen; exit 1; }
python3 - "$dir/doc.TVO" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
records = data[514:].split(b'\r\n')
assert records[2] == b'@[C\' #AB"\\L *FHZ?4', records[:4]
PY
echo "ok"
