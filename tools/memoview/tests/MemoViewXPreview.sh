#!/bin/sh
# memoview's print preview shows the pages the printer makes: over lines whose length lies near
# a printed row's width, File > Print Preview (Ctrl+Shift+P) counts as many pages as the PDF that
# --print writes (pdfinfo), and its last page (End) is the PDF's last. The wheel and the Next and
# Previous buttons turn its pages. Zoomed in (+) from the whole page it shows the page's top left;
# zoomed in again (+), Left and Down move over the page whichever
# button has the keyboard (the keyboard stays where it was), and a scroll bar shows along the
# bottom whose thumb, dragged, moves across the page. A line selected in the text (Ctrl+G 5,
# Home, Shift+End) shows on no page, as on paper. The screens are kept as
# memoview-preview-*.png.
# Usage: MemoViewXPreview.sh MEMOVIEW OUTDIR
memo_test=preview
. "$(dirname "$0")/MemoViewWindow.sh"
command -v pdfinfo >/dev/null 2>&1 || { echo "needs pdfinfo"; [ "${CI:-}" = "true" ] && exit 1; exit 77; }
doc=$work/rows.txt
# Lines of 150 to 250 characters: whether each takes 2, 3 or 4 printed rows hangs on the
# exact width of a character on paper.
awk 'BEGIN { for (i = 0; i < 300; i++) { n = 150 + (i * 7) % 101; s = ""; while (length(s) < n) s = s "word" i " "; print substr(s, 1, n) } }' > "$doc"
"$memoview" "$doc" --print "$work/printed.pdf" || { echo "--print failed"; exit 1; }
printed=$(pdfinfo "$work/printed.pdf" | sed -n 's/^Pages: *//p')
open_memo "$doc"
focus_window
xdotool key ctrl+shift+p
wait_until "$patience" sh -c "xdotool search --onlyvisible --name '^Print preview - page 1 of' >/dev/null 2>&1" ||
  fail "the print preview did not open"
preview=$(xdotool search --onlyvisible --name "^Print preview" | head -1)
wait_for 'window_painted "$preview"' && settled "$preview" || fail "the print preview is never drawn"
xwd -id "$preview" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$out/memoview-preview-first.png"
shown=$(xdotool getwindowname "$preview" | sed 's/.* of //')
[ "$shown" = "$printed" ] || fail "the preview counts $shown pages, the printed document has $printed"
# The mouse turns pages: the wheel a page a notch, and the Next and Previous buttons.
page_shown() { xdotool getwindowname "$preview" | grep -q "page $1 of"; }
turn() {
  xdotool mousemove --window "$preview" "$1" "$2" click "$3"
  wait_until "$patience" page_shown "$4" || fail "$5 did not show page $4: $(xdotool getwindowname "$preview")"
}
turn 260 400 5 2 "the wheel down"
turn 260 400 4 1 "the wheel up"
turn 180 20 1 2 "the Next button"
settled "$preview" || fail "the next page is never drawn still"
xwd -id "$preview" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$out/memoview-preview-next.png"
turn 60 20 1 1 "the Previous button"
xdotool key --window "$preview" End
wait_until "$patience" sh -c "xdotool getwindowname $preview | grep -q 'page $printed of'" || fail "End did not show the last page"
settled "$preview" || fail "the last page is never drawn still"
xwd -id "$preview" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$out/memoview-preview-last.png"
# Zoomed in, the arrow keys move over the page and leave the keyboard on its button.
xdotool key --window "$preview" Home
wait_until "$patience" page_shown 1 || fail "Home did not show the first page"
focus_window "$preview"
# part_picture Y H: a fingerprint of the preview's rows Y to Y + H (0 to 38: the buttons' row).
part_picture() { xwd -id "$preview" -silent 2>/dev/null | xwdtopnm 2>/dev/null | pnmcut 0 "$1" 0 "$2" | md5sum; }
window_rect "$preview"
# Enlarged from the whole page, the view starts at the page's top left, where the text starts:
# Up and Left have nowhere to go.
xdotool key plus
settled "$preview" || fail "the zoomed page is never drawn still"
page=$(part_picture 40 $((rh - 60)))
xdotool key Up Left
settled "$preview"
[ "$(part_picture 40 $((rh - 60)))" = "$page" ] || fail "enlarged from the whole page, the view is not at the page's top left"
xwd -id "$preview" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$out/memoview-preview-zoomed-top.png"
xdotool key plus
settled "$preview" || fail "the zoomed page is never drawn still"
buttons=$(part_picture 0 39)
for key in Left Down; do
  page=$(part_picture 40 $((rh - 60)))
  xdotool key $key
  wait_for '[ "$(part_picture 40 $((rh - 60)))" != "$page" ]' || fail "$key did not move over the enlarged page"
  settled "$preview"
  [ "$(part_picture 0 39)" = "$buttons" ] || fail "$key moved the keyboard between the buttons"
done
xwd -id "$preview" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$out/memoview-preview-zoomed.png"
# The page's left edge is in sight after enough Left; the bar's thumb then starts at its left
# arrow, and dragging it right moves the view right over the page.
xdotool key Left Left Left Left Left Left Left Left Left Left Left Left
settled "$preview"
page=$(part_picture 40 $((rh - 60)))
xdotool mousemove --window "$preview" 40 $((rh - 8)) mousedown 1
xdotool mousemove --window "$preview" 120 $((rh - 8))
xdotool mousemove --window "$preview" 200 $((rh - 8)) mouseup 1
wait_for '[ "$(part_picture 40 $((rh - 60)))" != "$page" ]' || fail "dragging along the bottom edge did not move over the page: no scroll bar"
xwd -id "$preview" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$out/memoview-preview-dragged.png"
xdotool key --window "$preview" Escape
wait_for '[ -z "$(xdotool search --onlyvisible --name "^Print preview" 2>/dev/null)" ]' || fail "Escape left the preview open"
# A selection marks where the editing is, not the text: the printed page shows none.
focus_window
xdotool key ctrl+g
focus_dialog "Go to Line" || fail "Ctrl+G asked for no line"
xdotool type --delay 30 5
xdotool key Return
wait_for '[ -z "$(window_named "Go to Line")" ]' || fail "Enter did not close the Go to Line box"
focus_window
xdotool key Home shift+End
choose_menu f v
wait_until "$patience" sh -c "xdotool search --onlyvisible --name '^Print preview - page 1 of' >/dev/null 2>&1" ||
  fail "File > Print Preview did not open the preview"
preview=$(xdotool search --onlyvisible --name "^Print preview" | head -1)
wait_for 'window_painted "$preview"' && settled "$preview" || fail "the preview of the selected text is never drawn"
xwd -id "$preview" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$out/memoview-preview-selected.png"
# Pixels of the selection's colour (blue well above red) below the buttons' row.
window_rect "$preview"
blue=$(pngtopnm "$out/memoview-preview-selected.png" | pnmcut 0 40 0 $((rh - 60)) | ppmhist -noheader |
  awk '$3 > $1 + 60 { n += $5 } END { print n + 0 }')
[ "$blue" -lt 10 ] || fail "the previewed page shows the selection ($blue pixels of it)"
xdotool key --window "$preview" Escape
echo "pages: $printed; screens: $out/memoview-preview-first.png $out/memoview-preview-last.png"
