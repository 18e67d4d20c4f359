#!/usr/bin/env bash
# The real program in tmux: the command-line help paged with "more>", a
# search, a replacement of all occurrences and the help pages in the editor;
# then the help written straight through without a terminal.
set -euo pipefail
tavo=$1
sample=$2
source "$(dirname "$0")/tmux_lib.sh"  # checks for tmux; $dir is a fresh directory
cp "$sample" "$dir/doc.TVO"
cat > "$dir/run.sh" <<RUN
"$tavo" -h
echo "HELP-END \$?"
read -r _
"$tavo" "$dir/doc.TVO"
echo \$? > "$dir/status"
exec sleep 60
RUN
start_tmux "tavo-e2e-search-$$" "$dir/run.sh"

# Each page is on the screen whole while "more>" waits for a key.
wait_for "more>"
screen | head -1 | grep -q "使用法：>TAVO" || { echo "page 0 does not fit the terminal"; screen; exit 1; }
for title in "１頁" "２頁" "３頁" "４頁" "５頁" "６頁"; do
  keys Space
  wait_for "$title"
  [ "$title" = "６頁" ] || wait_for "more>"
  screen | grep -q "$title" || { echo "$title scrolled off"; screen; exit 1; }
done
wait_for "HELP-END 0"
keys Enter

wait_for "保管"
keys F6
wait_for "検索文字列："
keys -l fdjk                     # G
keys -l skl                      # 0
keys Enter
keys C-Down
wait_for "2:10"
keys S-F6
wait_for "検索文字列："
keys -l dsj                      # S
keys Enter
wait_for "置換文字列："
keys -l f                        # A
keys Enter
wait_for "全部一度に置換しますか"
keys y
wait_for "1 個の文字列を置換しました"
screen | head -1 | grep -q "2:10" || { echo "the cursor did not come back"; screen; exit 1; }
keys S-F1
wait_for "１頁　キー操作"
keys Down
wait_for "２頁　キー操作"
keys Escape
wait_for "保管"
keys F1
wait_for "で保管しますか"
keys y
keys Escape
wait_for "Q)終了"
keys q
wait_for "編集を終了しますか"
keys y
for _ in $(seq 50); do [ -f "$dir/status" ] && break; sleep 0.1; done
[ "$(cat "$dir/status" 2>/dev/null)" = 0 ] || { echo "the program did not end well"; screen; exit 1; }
python3 - "$dir/doc.TVO" <<'PY'
import sys
records = open(sys.argv[1], 'rb').read()[514:].split(b'\r\n')
assert records[1] == b'  Q0"\\ A G0@?3', records[1]
PY

# Without a terminal the pages go straight through, nothing is waited for.
timeout 10 "$tavo" -hh < /dev/null > "$dir/out" 2> "$dir/err"
for title in 使用法 １頁 ２頁 ３頁 ４頁 ５頁 ６頁; do
  grep -q "^$title" "$dir/out" || { echo "-hh lacks $title"; exit 1; }
done
[ ! -s "$dir/err" ] || { echo "-hh wrote to standard error"; exit 1; }
timeout 10 "$tavo" -h < /dev/null > "$dir/out" 2> "$dir/err"
[ "$(grep -o "more>" "$dir/err" | wc -l)" = 6 ] || { echo "-h without a terminal: not six prompts"; exit 1; }
echo "ok"
