#!/bin/sh
# memoview picks its styler from the file's name when --styler names none: the same markup drawn
# from a .html file shows as with --styler html, and from a .txt file or with --styler none as
# plain text. The screens are kept as memoview-styler-<case>.png.
# Usage: MemoViewStylerByName.sh MEMOVIEW OUTDIR
set -u
memoview=$1
out=$2
markup='<html><body class="page"><!-- a note --><b>bold</b> text</body></html>'
printf '%s\n' "$markup" > "$out/memoview-styler.html"
printf '%s\n' "$markup" > "$out/memoview-styler.txt"
shot() {
  name=$1
  shift
  VISTRA_BACKEND=headless "$memoview" "$@" --screenshot "$out/memoview-styler-$name.png" ||
    { echo "memoview $* --screenshot failed"; exit 1; }
}
shot named-html "$out/memoview-styler.html"
shot told-html "$out/memoview-styler.txt" --styler html
shot named-txt "$out/memoview-styler.txt"
shot told-none "$out/memoview-styler.html" --styler none
same() { cmp -s "$out/memoview-styler-$1.png" "$out/memoview-styler-$2.png"; }
same named-html told-html || { echo "a .html file is not coloured as --styler html colours it"; exit 1; }
same named-txt told-none || { echo "--styler none does not leave a .html file plain as a .txt file shows"; exit 1; }
same named-html named-txt && { echo "the .html file shows as plain as the .txt file"; exit 1; }
echo "screens: $out/memoview-styler-*.png"
