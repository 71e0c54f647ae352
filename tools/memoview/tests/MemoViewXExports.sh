#!/bin/sh
# Drives memoview over an HTML file with long lines, with real X input: Ctrl+F finds a word far
# to the right and shows it whole; Edit > Copy as Rich Text and Copy as HTML (Ctrl+Shift+C and
# Ctrl+Shift+H) put the text on the clipboard where another program (ClipboardReader.py) reads
# it as RTF and HTML; File > Export to HTML and to RTF write files another program reads;
# File > Print Preview shows the pages and turns them; File > Print to a file (doc-export.pdf beside
# the document by default) prints every character of the long lines (pdftotext reads them back). The
# screens are kept as memoview-exports-*.png.
# Usage: MemoViewXExports.sh MEMOVIEW OUTDIR
memo_test=exports
. "$(dirname "$0")/MemoViewWindow.sh"
needs_python_gtk
command -v pdftotext >/dev/null 2>&1 || { echo "needs pdftotext"; [ "${CI:-}" = "true" ] && exit 1; exit 77; }
doc=$work/doc.html
{
  printf '<html><body>\n'
  for i in $(seq 1 40); do
    printf '<p class="c%d">' "$i"
    for w in $(seq 1 25); do printf 'w%dx%dy ' "$i" "$w"; done
    printf 'tail%d</p>\n' "$i"
  done
  printf '<p>needle-far-right</p>\n' | sed 's/^/                                                                                                                                                            /'
  printf '</body></html>\n'
} > "$doc"
wait_window() { wait_until "$patience" sh -c "xdotool search --onlyvisible --name '^$1' >/dev/null 2>&1"; }
# The file printer writes beside the document (doc-export.pdf), wherever the program runs.
cd "$out"
open_memo "$doc" --styler html
xdotool windowmove "$win" 0 0
focus_window

# Find scrolls the whole match into view.
xdotool key ctrl+f
wait_window Find || fail "Ctrl+F asked nothing"
xdotool type --delay 20 needle-far-right
# The dialog stays open for the next match; Esc closes it once Enter has found this one.
xdotool key Return Escape
wait_until "$patience" no_window_titled Find || fail "the Find dialog stays after Enter and Esc"
focus_window
settled
grab_window "$out/memoview-exports-found.png"

# The clipboard holds the text, and RTF and HTML where the platform's clipboard offers them
# to other programs; what it offers holds the whole text.
xdotool key ctrl+Home
for kind in rtf html; do
  key=c; [ $kind = html ] && key=h
  # The copy reaches the clipboard in the program's own time: it takes the clipboard from our mark.
  copied_text xdotool key ctrl+shift+$key >/dev/null || fail "Ctrl+Shift+$key put nothing on the clipboard"
  "$py" "$here/ClipboardReader.py" text/plain > "$work/copied-$kind.txt" || fail "no text on the clipboard"
  grep -q 'w40x25y' "$work/copied-$kind.txt" || fail "the copied text lacks the end of the text"
  if "$py" "$here/ClipboardReader.py" text/$kind > "$work/copied.$kind"; then
    grep -q 'w40x25y' "$work/copied.$kind" || fail "the copied $kind lacks the end of the text"
  else
    echo "note: the clipboard offers no text/$kind to other programs"
  fi
done
[ -s "$work/copied.rtf" ] && { grep -q '{\\rtf1' "$work/copied.rtf" || fail "the copied RTF is no RTF document"; }
grep -q '<FONT' "$work/copied-html.txt" && fail "the HTML copy put its markup into the plain text"
# With a selection, both copies hold just the selected line: markup only in the HTML.
xdotool key Down shift+End
for kind in rtf html; do
  key=c; [ $kind = html ] && key=h
  # The copy reaches the clipboard in the program's own time: it takes the clipboard from our mark.
  copied_text xdotool key ctrl+shift+$key >/dev/null || fail "Ctrl+Shift+$key put nothing on the clipboard"
  "$py" "$here/ClipboardReader.py" text/plain > "$work/selected-$kind.txt" || fail "no text on the clipboard"
  [ "$(cat "$work/selected-$kind.txt")" = "$(sed -n 2p "$doc")" ] || fail "the $kind copy's text is not the selected line: $(head -c 200 "$work/selected-$kind.txt")"
  "$py" "$here/ClipboardReader.py" text/$kind > "$work/selected.$kind" || fail "the clipboard offers no text/$kind"
  grep -q 'w1x25y' "$work/selected.$kind" && ! grep -q 'w2x1y' "$work/selected.$kind" ||
    fail "the copied $kind is not the selected line"
done
grep -q '<FONT' "$work/selected.html" || fail "the HTML copy holds no coloured HTML"
# What a GTK program pastes is one document, the coloured text in its body, none nested in it.
for copied in "$work/copied.html" "$work/selected.html"; do
  [ -s "$copied" ] || continue
  for tag in html head body; do
    n=$(grep -o -i "<$tag[ >]" "$copied" | wc -l)
    [ "$n" -eq 1 ] || fail "the copied HTML holds <$tag> $n times: $(head -c 400 "$copied")"
  done
done

# File > Export to HTML and to RTF: the save dialog proposes the file beside the document under one
# name for both, which is never the document's own: doc.html exports as doc-export.html and
# doc-export.rtf (and prints to doc-export.pdf).
for kind in HTML RTF; do
  key=e; ext=html
  [ "$kind" = RTF ] && { key=r; ext=rtf; }
  name=doc-export.$ext
  xdotool key ctrl+shift+$key
  focus_dialog "Export to $kind" || fail "Export to $kind asked nothing"
  grab_screen "$out/memoview-exports-dialog-$ext.png"
  xdotool key Return
  wait_until "$patience" test -s "$work/$name" || fail "the $kind export wrote no $name"
  focus_window
done
grep -q 'w40x25y' "$work/doc-export.html" || fail "the exported HTML lacks the text"
grep -q '{\\rtf1' "$work/doc-export.rtf" && grep -q 'tail40' "$work/doc-export.rtf" || fail "the exported RTF lacks the text"
grep -q '<FONT' "$doc" && fail "the export wrote over the document"

# Print preview: the pages as printed, turned with Page Down.
xdotool key ctrl+shift+p
wait_window "Print preview - page 1 of" || fail "the print preview did not open"
preview=$(xdotool search --onlyvisible --name "^Print preview" | head -1)
wait_for 'window_painted "$preview"' && settled "$preview" || fail "the print preview is never drawn"
xwd -id "$preview" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$out/memoview-exports-preview-1.png"
pages=$(xdotool getwindowname "$preview" | sed 's/.* of //')
if [ "$pages" -gt 1 ]; then
  xdotool key --window "$preview" Next
  wait_window "Print preview - page 2 of" || fail "Page Down did not turn the page"
  settled "$preview" || fail "the second page is never drawn still"
  xwd -id "$preview" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$out/memoview-exports-preview-2.png"
fi
xdotool key --window "$preview" Escape
wait_for '! xwininfo -id "$preview" 2>/dev/null | grep -q IsViewable' || fail "Escape left the print preview open"
focus_window

# File > Print to the file printer: the long lines wrap, nothing is cut.
xdotool key --window "$win" ctrl+p
focus_dialog Print || fail "the print dialog did not open"
xdotool key --window "$dialog" alt+p
wait_until "$patience" pdfinfo "$work/doc-export.pdf" >/dev/null 2>&1 || fail "printing wrote no whole PDF"
printed=$(pdftotext "$work/doc-export.pdf" - | tr -d ' \n\f')
for i in $(seq 1 40); do
  for w in 1 13 25; do
    printf '%s' "$printed" | grep -q "w${i}x${w}y" || fail "the printed pages lack w${i}x${w}y"
  done
  printf '%s' "$printed" | grep -q "tail$i</p>" || fail "the printed pages lack the end of line $i"
done
[ "$(pdfinfo "$work/doc-export.pdf" | sed -n 's/^Pages: *//p')" = "$pages" ] || fail "the preview counted other pages than were printed"
# Printing again asks under the same title, not under the name the first job took.
rm -f "$work/doc-export.pdf"
xdotool key --window "$win" ctrl+p
focus_dialog Print || fail "the print dialog, opened again, is not titled Print"
xdotool key --window "$dialog" alt+p
wait_until "$patience" pdfinfo "$work/doc-export.pdf" >/dev/null 2>&1 || fail "printing again wrote no whole PDF"
echo "screens: $out/memoview-exports-found.png $out/memoview-exports-preview-1.png $out/memoview-exports-dialog-html.png"
