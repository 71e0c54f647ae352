#!/bin/sh
# The MDI frame's Window menu answers each document's number: with three documents
# open (Document 3 in front), Alt+W then 1 brings Document 1 forward, and Alt+W then 2
# Document 2, as Alt+W, Down and Enter already do. Screen: uidemo-mdi-numbers.png.
# Usage: UiDemoMdiNumberKeysXInput.sh UIDEMO OUTDIR
. "$(dirname "$0")/UiDemoMdi.sh"
for n in 1 2 3; do
  xdotool key ctrl+n
  wait_until "$patience" title_is "Corvanta Vistra - MDI - [Document $n]" || { echo "no document $n: $(title)"; exit 1; }
done
open_menu w
grab_screen "$out/uidemo-mdi-numbers.png"
xdotool key 1
wait_until "$patience" title_is "Corvanta Vistra - MDI - [Document 1]" ||
  { echo "Alt+W, 1 did not bring Document 1 forward: $(title)"; exit 1; }
open_menu w
xdotool key 2
wait_until "$patience" title_is "Corvanta Vistra - MDI - [Document 2]" ||
  { echo "Alt+W, 2 did not bring Document 2 forward: $(title)"; exit 1; }
echo "screen: $out/uidemo-mdi-numbers.png"
