#!/bin/sh
# memoview asks before its first save changes lines nobody edited: by real X keys, a file whose
# lines end in two ways ("Line ends") and that holds a byte that is no UTF-8 ("Encoding") gets
# both questions after a typed letter and Ctrl+S; Escape leaves the file as it was, Enter to each
# saves. The first question is kept as memoview-savequestions.png.
# Usage: MemoViewXSaveQuestions.sh MEMOVIEW OUTDIR
set -u
memoview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
work=$out/memoview-savequestions
rm -rf "$work"
mkdir -p "$work"
file=$work/mixed.txt
printf 'caf\303\251\r\nsecond\nbad \377 byte\n' > "$file"
cp "$file" "$work/original"
start_window "memoview - $file" "$memoview" "$file"
fail() { echo "$1"; grab_screen "$out/memoview-savequestions-failed.png"; exit 1; }
asking() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
answer() {
  wait_until 30 asking "$1" || fail "no question \"$1\": $(od -c "$file" | head -3)"
  focus_window "$(xdotool search --onlyvisible --name "^$1\$" | head -1)"
  xdotool key "$2"
  wait_until 30 sh -c "! xdotool search --onlyvisible --name '^$1\$' >/dev/null 2>&1" || fail "the question \"$1\" stayed"
}
focus_window
xdotool key ctrl+End
xdotool type --delay 30 'Z'
xdotool key ctrl+s
wait_until 30 asking "Line ends" || fail "the save changed the line ends without a word: $(od -c "$file" | head -3)"
grab_screen "$out/memoview-savequestions.png"
answer "Line ends" Escape
cmp -s "$file" "$work/original" || fail "Cancel changed the file: $(od -c "$file" | head -3)"
focus_window
xdotool key ctrl+s
answer "Line ends" Return
answer "Encoding" Return
wait_until 30 grep -q Z "$file" || fail "the answered save wrote nothing"
echo "screen: $out/memoview-savequestions.png"
