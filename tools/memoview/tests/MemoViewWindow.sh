# What memoview's X tests share: their set-up. Sourced first by each test, with the script's
# arguments MEMOVIEW OUTDIR and memo_test set to the test's short name: sets memoview (a whole
# path, for tests that change folder), out, here (the tests' folder, with their helper programs)
# and work, an empty folder of the test's own; fail MESSAGE keeps the screen as
# memoview-NAME-failed.png in OUTDIR and ends the test.
set -u
memoview=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
out=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../XDisplayTest.sh"
needs_display
work=$out/memoview-$memo_test
rm -rf "$work"
mkdir -p "$work"
fail() { echo "$1"; grab_screen "$out/memoview-$memo_test-failed.png"; exit 1; }

# window_named TITLE: the window titled exactly TITLE, when one shows.
window_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }

# open_memo FILE [OPTIONS...]: starts memoview on FILE and sets win to its window once it shows.
open_memo() { start_window "memoview - $1" "$memoview" "$@"; }

# paste TEXT: another program copies TEXT (its Python GTK: needs_python_gtk first), and Ctrl+V
# brings it in at the caret.
writer=""
paste() {
  [ -n "$writer" ] && kill $writer 2>/dev/null
  "$py" "$here/ClipboardWriter.py" "$1" > "$work/writer.out" &
  writer=$!
  trap 'kill $pid $writer 2>/dev/null' EXIT
  wait_until "$patience" grep -q ready "$work/writer.out" || fail "the other program did not copy $1"
  rm -f "$work/writer.out"
  focus_window
  xdotool key ctrl+v
}
