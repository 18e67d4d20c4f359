#!/usr/bin/env bash
# The real program as a batch converter and in a real terminal (tmux): the
# sample converted to BRF and back without a terminal, a refused conversion
# writing nothing, then the BRF opened in the editor as a new document
# named .TVO and saved on quitting.
set -euo pipefail
tavo=$1
sample=$2
source "$(dirname "$0")/tmux_lib.sh"  # checks for tmux; $dir is a fresh directory
trap 'rm -rf "$dir"' EXIT
cd "$dir"
export XDG_CONFIG_HOME="$dir/config"

# No terminal: standard input and output are no terminal here.
"$tavo" --convert "$sample" book.brf < /dev/null > out.txt 2> err.txt || { echo "convert failed: $(cat err.txt)"; exit 1; }
[ ! -s out.txt ] && [ ! -s err.txt ] || { echo "the converter said something"; cat out.txt err.txt; exit 1; }
printf '  \xe2\xa0\x81\xe2\xa3\xbf\n' > eight.txt
if "$tavo" --convert eight.txt eight.pef < /dev/null 2> err.txt; then echo "an 8-dot file converted"; exit 1; fi
[ "$(wc -l < err.txt)" = 1 ] || { echo "not one line:"; cat err.txt; exit 1; }
grep -q "1行目 4マス目: 8点の点字は読み込めません" err.txt || { echo "wrong message: $(cat err.txt)"; exit 1; }
[ ! -e eight.pef ] || { echo "a refused conversion wrote its output"; exit 1; }
"$tavo" --convert book.brf expected.TVO < /dev/null

cat > run.sh <<RUN
cd "$dir"
"$tavo" book.brf
echo \$? > "$dir/status"
exec sleep 60
RUN
start_tmux "tavo-convert-$$" "$dir/run.sh"
trap 'tmux -L "$sock" kill-server 2>/dev/null || true; rm -rf "$dir"' EXIT
wait_for "桁行数を入れて下さい"   # one page: the file says no geometry
keys Enter                          # the new-document geometry, 32 x 22
wait_for "BRF から読み込みました"
keys x                              # the report waits for a key
wait_for "   1:"
screen | head -1 | grep -q "book.TVO" || { echo "the status line does not name book.TVO"; screen; exit 1; }
screen | sed -n 2p | grep -q "⠼ ⠁" || { echo "the page line is not shown"; screen; exit 1; }
keys Escape
wait_for "Q)終了"
keys q
wait_for "編集テキストを保管しますか"   # a document read from BRF is not saved yet
keys y
wait_for "編集を終了しますか"
keys y
for _ in $(seq 50); do [ -f "$dir/status" ] && break; sleep 0.1; done
[ "$(cat "$dir/status" 2>/dev/null)" = 0 ] || { echo "the program did not end well"; screen; exit 1; }
[ -f book.TVO ] || { echo "book.TVO was not written"; exit 1; }
cmp -s book.TVO expected.TVO || { echo "the editor saved another file than the converter writes"; exit 1; }
echo "ok"
