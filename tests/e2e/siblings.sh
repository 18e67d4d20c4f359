#!/usr/bin/env bash
# The sibling programs started by the real editor in a real terminal: the
# conversion program (Ctrl+F5) asks its names, converts a text and the
# editor opens the draft; the index maker (Ctrl+F4) writes the draft's
# table of contents; then each program from a shell, with its manual page.
set -euo pipefail
tavo=$(realpath "$1")
sample=$(realpath "$2")
bin=$(dirname "$tavo")
command -v tmux >/dev/null || { echo "tmux is not installed"; exit 1; }
source "$(dirname "$0")/tmux_lib.sh"
dir=$(mktemp -d)
cp "$sample" "$dir/doc.TVO"
cat > "$dir/book.txt" <<'TEXT'
第一章

　吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。

第二章

　何でも薄暗いじめじめした所でニャーニャー泣いていた事だけは記憶している。
TEXT
cat > "$dir/run.sh" <<RUN
cd "$dir"
XDG_CONFIG_HOME="$dir/config" "$tavo" "$dir/doc.TVO"
echo \$? > "$dir/status"
exec sleep 60
RUN
start_tmux "tavo-e2e-siblings-$$" "$dir/run.sh"

wait_for "保管"
keys C-F5
wait_for "テキストファイル名"
keys -l "book.txt"
keys Enter
wait_for "ファイル名"
keys Enter          # the draft: book.TVO beside the text
wait_for "桁行数"
keys Enter          # the new-document geometry
for _ in $(seq 50); do [ -f "$dir/book.TVO" ] && break; sleep 0.1; done
[ -f "$dir/book.TVO" ] || { echo "no draft was written"; screen; exit 1; }
wait_for "book.TVO"
screen | head -1 | grep -qF "book.TVO" || { echo "the editor did not open the draft"; screen; exit 1; }

keys C-F4
wait_for "ファイル名"
keys -l "$dir/book.TVO"
keys Enter
wait_for "に書きました"
keys x
for _ in $(seq 50); do [ -f "$dir/book-index.TVO" ] && break; sleep 0.1; done
[ -f "$dir/book-index.TVO" ] || { echo "no index was written"; screen; exit 1; }
grep -q "#B" "$dir/book-index.TVO" || { echo "the index lacks the page numbers"; exit 1; }
wait_for "book.TVO"

keys Escape
wait_for "Q)終了"
keys q
wait_for "編集を終了しますか"
keys y
for _ in $(seq 50); do [ -f "$dir/status" ] && break; sleep 0.1; done
[ "$(cat "$dir/status")" = 0 ] || { echo "exit status $(cat "$dir/status")"; exit 1; }

# Started without a document: the file selector shows a catalog through
# the header viewer, and the set-up offer runs the set-up program, whose
# new definition file makes the editor end to be restarted.
# The definition file in the directory the editor starts in: read first,
# so the set-up program edits this one (and no other test sees it).
printf '; for the test\r\n' > "$dir/TAVO.DEF"
cat > "$dir/run2.sh" <<RUN
cd "$dir"
XDG_CONFIG_HOME="$dir/config" "$tavo"
echo \$? > "$dir/status2"
exec sleep 60
RUN
tmux -L "$sock" kill-server 2>/dev/null || true
start_tmux "tavo-e2e-siblings2-$$" "$dir/run2.sh"
wait_for "ファイル名"
keys -l "*"
keys Enter
wait_for "book    .TVO"
keys 3              # the catalog of the file under the cursor
wait_for "《目録》"
screen | grep -qF "【書    名】" || { echo "the header viewer shows no catalog"; screen; exit 1; }
keys Escape
wait_for "Hit Any Key"
keys x
wait_for "ドライブ変更"
keys Escape
wait_for "ファイル名"
keys Escape
wait_for "環境設定を行いますか"
keys y
wait_for "環境設定"
keys B
keys Right
keys Escape
wait_for "設定を書き込みますか"
keys y
wait_for "TAVO とすると再起動します"
for _ in $(seq 50); do [ -f "$dir/status2" ] && break; sleep 0.1; done
[ "$(cat "$dir/TAVO.DEF")" = "$(printf '; for the test\r\n*0\r\nB\r\n')" ] ||
  { echo "the set-up program did not write the definition file"; cat -A "$dir/TAVO.DEF"; exit 1; }
wait_for "TAVO とすると再起動します"  # still there once the editor has ended

# From a shell, without a terminal.
cd "$dir"
"$bin/wum" --batch book.txt second.TVO > out.txt
grep -qF "変換終了" out.txt || { echo "wum did not report"; cat out.txt; exit 1; }
cmp -s <(tail -c +515 book.TVO) <(tail -c +515 second.TVO) || { echo "the editor's and the shell's drafts differ"; exit 1; }
if "$bin/wum" --batch nothing.txt x.TVO 2> err.txt; then echo "a missing text was taken"; exit 1; fi
grep -qF "がありません" err.txt || { echo "no message for a missing text"; cat err.txt; exit 1; }
"$bin/glix" --batch --force book.TVO > out.txt
grep -qF "目次 2 項目" out.txt || { echo "glix did not count the titles"; cat out.txt; exit 1; }
"$bin/soka" --batch /O "$dir" > out.txt
grep -qF "book.TVO" out.txt || { echo "soka did not list the documents"; cat out.txt; exit 1; }
printf '*0\r\nB\r\n' > T.DEF
"$bin/fepo" --file T.DEF --print > out.txt
grep -q "バックアップ作成 *OFF" out.txt || { echo "fepo did not read the definition"; cat out.txt; exit 1; }
for p in wum glix soka fepo; do
  "$bin/$p" --help | grep -qF "名前" || { echo "$p has no manual page"; exit 1; }
done
echo "ok"
