#!/usr/bin/env bash
# The command prompt of the real program in a real terminal: a command runs
# with the terminal handed back in cooked mode, and afterwards the editor's
# screen and the document are as they were.
set -euo pipefail
tavo=$1
sample=$2
source "$(dirname "$0")/tmux_lib.sh"  # checks for tmux; $dir is a fresh directory
cp "$sample" "$dir/doc.TVO"
cat > "$dir/run.sh" <<RUN
cd "$dir"
stty -g > "$dir/before"
XDG_CONFIG_HOME="$dir/config" SHELL=/bin/sh "$tavo" "$dir/doc.TVO"
echo \$? > "$dir/status"
exec sleep 60
RUN
start_tmux "tavo-e2e-prompt-$$" "$dir/run.sh"


wait_for "保管"
before_screen=$(screen)
keys Escape
wait_for "E)MS-DOS"
keys e
wait_for "TAVO $dir>"
# The command sees the terminal as the shell left it, and a name with a
# semicolon stays one name.
keys -l "stty -g > during; printf '%s' 'a;b' > 'x;y'"
keys Enter
wait_for "Hit Any Key"
[ -f "$dir/during" ] || { echo "the command did not run"; screen; exit 1; }
cmp -s "$dir/before" "$dir/during" || { echo "the command ran with other terminal modes"; exit 1; }
[ "$(cat "$dir/x;y")" = "a;b" ] || { echo "the command's output is wrong"; exit 1; }
keys x
wait_for "TAVO $dir>"
keys Escape
wait_for "保管"
sleep 0.3
[ "$(screen)" = "$before_screen" ] || { echo "the editor's screen is not as it was"; diff <(echo "$before_screen") <(screen); exit 1; }
quit_program
cmp -s "$sample" "$dir/doc.TVO" || { echo "the document changed"; exit 1; }
echo "ok"
