#!/bin/sh
# A workbook another program wrote, its first sheet opened in gridview, a value typed and saved
# with Ctrl+S, with real X input (xdotool), is the workbook read with that value: everything the
# grid does not hold is kept feature by feature as LibreOffice and python3-xlrd read it (its other
# sheets, print setup, names and the formulas using them, a chart, a conditional format,
# validation, protection, hidden lines and sheets, a column group, rich text, wrap, indent and
# shrink, panes, the zoom, the palette, number formats, the 1904 dates, exact times, fonts, an
# array formula, a link and a border). The save asks first only of LibreOffice's formulas that read
# names, which gridview does not compute and which keep the results stored. After a Page Setup
# (margins, fitting to the page's width, a header and a footer) and a print on US Letter the sheet
# holds them, and every other feature is as read.
# Prints a table of each feature: kept, changed or lost.
# Usage: GridViewKeptXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
needs_python_xls
needs_soffice
work=$out/gridview-kept
rm -rf "$work"
mkdir -p "$work"
kept_here=$(cd "$(dirname "$0")/../../tests" && pwd)
. "$kept_here/KeptWorkbookTable.sh"
data=$kept_here/data
fail() { echo "$1"; exit 1; }

for book in libreoffice xlwt; do
  file=$work/$book-typed.xls
  cp "$data/kept-$book.xls" "$file"
  written=$(md5sum < "$file")
  start_window "gridview - $file" "$gridview" "$file"
  focus_window
  # The current cell starts on A1: B8, empty in both workbooks, is 7 rows down and one right.
  xdotool key ctrl+Home Right
  for k in $(seq 7); do xdotool key Down; done
  xdotool type --delay 30 typed
  xdotool key Return
  xdotool key ctrl+s
  # LibreOffice's formulas read names, which gridview does not compute: the save asks first
  # whether they may keep the results stored, and Yes saves.
  if [ "$book" = libreoffice ]; then
    focus_dialog Warning || { grab_screen "$work/$book-unasked.png"; fail "the save over $file asked nothing of Prices!B6 and B7"; }
    grab_screen "$out/gridview-kept-$book-question.png"
    xdotool key alt+y
  fi
  wait_until "$patience" sh -c "[ \"\$(md5sum < '$file')\" != '$written' ]" ||
    { grab_screen "$work/$book-unsaved.png"; fail "Ctrl+S did not write $file"; }
  window_titled Warning && { grab_screen "$work/$book-question.png"; fail "the save over $file asked"; }
  grab_window "$out/gridview-kept-$book.png"
  kill "$pid"
done

# A Page Setup given in File > Page Setup, the sheet printed on US Letter, then Ctrl+S.
file=$work/libreoffice-setup.xls
cp "$data/kept-libreoffice.xls" "$file"
written=$(md5sum < "$file")
cd "$work"
start_window "gridview - $file" "$gridview" "$file"
focus_window
choose_menu f u
focus_dialog "Page Setup" || { grab_screen "$work/setup-none.png"; fail "File > Page Setup opened no window"; }
fill_page_setup
focus_window
open_menu f
xdotool key --window "$win" p
print_on_letter
focus_window
xdotool key ctrl+s
wait_until "$patience" sh -c "[ \"\$(md5sum < '$file')\" != '$written' ]" ||
  { grab_screen "$work/setup-unsaved.png"; fail "Ctrl+S did not write $file"; }
kill "$pid"

features "$data/kept-libreoffice.xls" "$data/kept-xlwt.xls" "$work/libreoffice-typed.xls" "$work/xlwt-typed.xls" \
  "$file" > "$work/features.txt"
page_setup_features "$work/features.txt" "$data/kept-libreoffice.xls" "page setup" >> "$work/features.txt"
for book in libreoffice xlwt; do
  grep -q "^$work/$book-typed.xls	xlrd cell B8	1 'typed'\$" "$work/features.txt" || fail "B8 of $book-typed.xls holds no \"typed\""
done
status=0
kept_table "gridview, a value typed" "$data/kept-libreoffice.xls" "$work/libreoffice-typed.xls" "$work/features.txt" \
  "xlrd [a-z ]*B8\$" || status=1
kept_table "gridview, a value typed" "$data/kept-xlwt.xls" "$work/xlwt-typed.xls" "$work/features.txt" \
  "xlrd [a-z ]*B8\$" || status=1
kept_table "gridview, a Page Setup given" "page setup" "$file" "$work/features.txt" || status=1
[ "$status" = 0 ] || fail "gridview's save lost or changed what the workbook read held"
exit 0
