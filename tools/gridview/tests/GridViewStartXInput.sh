#!/bin/sh
# gridview started as from a desktop, where nobody reads its standard error: with a file it cannot
# read, and with nothing to show at all, it says why in a message box, which Enter closes, and
# ends (status 1 and 2). The boxes are kept as gridview-start-*.png.
# Usage: GridViewStartXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
bad=$out/gridview-start-broken.xml
printf '<list><rec><a>x</b></rec></list>\n' > "$bad"
# told SHOT STATUS ARGS...: gridview started with ARGS shows a message box (kept as SHOT) and,
# once Enter has closed it, ends with STATUS.
told() {
  shot=$1 wanted=$2
  shift 2
  "$gridview" "$@" 2>/dev/null &
  started=$!
  if ! focus_dialog gridview; then
    kill $started 2>/dev/null
    echo "gridview $* ended or went on without a message box"
    exit 1
  fi
  xwd -id "$dialog" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$out/gridview-start-$shot.png"
  xdotool key Return
  wait $started
  status=$?
  [ $status -eq "$wanted" ] || { echo "gridview $* ended with $status, not $wanted"; exit 1; }
}
told broken 1 "$bad"
told nothing 2
echo "screens: $out/gridview-start-broken.png $out/gridview-start-nothing.png"
