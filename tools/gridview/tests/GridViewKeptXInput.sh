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
# holds them, and every other feature is as read. With --keys, after a row Insert put above the
# prices, a text typed into it, a row Delete took away put back by Ctrl+Z and another row below
# the prices taken away by Delete, each feature is as LibreOffice gives it after the same edits
# (but for validation ranges and array formulas, which do not follow inserted rows), and every
# cell, its looks, the name and the page break python3-xlrd reads are where the rows took them.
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
  # LibreOffice's formulas read names, and its array formula is held as its values: gridview does
  # not compute them, and the save asks first whether they may keep the results stored; Yes saves.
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

# With --keys: Insert on row 2 puts a row above the prices, "inserted" typed into it; Delete on
# row 8 (=Rate*2) is taken back by Ctrl+Z; Delete on row 9 (the empty row 8 as read) takes it
# away, so that the rows from 9 on are where they were read.
rows=$work/libreoffice-rows.xls
cp "$data/kept-libreoffice.xls" "$rows"
written=$(md5sum < "$rows")
start_window "gridview - $rows" "$gridview" "$rows" --keys
focus_window
xdotool key ctrl+Home Down Insert
xdotool type --delay 30 inserted
xdotool key Return ctrl+Home
for k in $(seq 7); do xdotool key Down; done
xdotool key Delete ctrl+z Down Delete
settled "$win"
grab_window "$out/gridview-kept-rows.png"
xdotool key ctrl+s
# The cells changed, the save computes the formulas again and asks first of those reading names.
focus_dialog Warning || { grab_screen "$work/rows-unasked.png"; fail "the save over $rows asked nothing of its formulas"; }
xdotool key alt+y
wait_until "$patience" sh -c "[ \"\$(md5sum < '$rows')\" != '$written' ]" ||
  { grab_screen "$work/rows-unsaved.png"; fail "Ctrl+S did not write $rows"; }
kill "$pid"
office_edit "$data/kept-libreoffice.xls" "$work/libreoffice-rows-expected.xls" "insert-rows 2 1" "set A2 inserted" \
  "delete-rows 9 1"

features "$data/kept-libreoffice.xls" "$data/kept-xlwt.xls" "$work/libreoffice-typed.xls" "$work/xlwt-typed.xls" \
  "$file" "$rows" "$work/libreoffice-rows-expected.xls" > "$work/features.txt"
# What python3-xlrd is to read after the rows moved: the cells of rows 2 to 7 one row down, the
# name of the prices and the page break with them, the rest as read.
awk -F '\t' -v as_read="$data/kept-libreoffice.xls" '
  $1 != as_read || $2 !~ /^xlrd / { next }
  match($2, /[A-H][0-9]+$/) {
    row = substr($2, RSTART + 1) + 0
    if (row == 8) next
    if (row >= 2 && row <= 7) $2 = substr($2, 1, RSTART) (row + 1)
  }
  { print "rows moved\t" $2 "\t" $3 }' "$work/features.txt" |
  sed 's/\(xlrd name Prices\t.*coords=(0, 1, \)1, 4,/\12, 5,/; s/\(xlrd page breaks\trows \)\[4\]/\1[5]/' \
  >> "$work/features.txt"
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
grep -q "^$rows	xlrd cell A2	1 'inserted'\$" "$work/features.txt" || fail "A2 of $rows holds no \"inserted\""
# LibreOffice saving the same edits rounds the default column width it read (2256 to 2254); the
# save keeps it as read, as the cases of a value typed check.
kept_table "gridview, a row inserted and one deleted with the keys" "$work/libreoffice-rows-expected.xls" "$rows" \
  "$work/features.txt" '^xlrd |^office (array formula|validation D2|default column width)$' || status=1
kept_table "gridview, a row inserted and one deleted with the keys" "rows moved" "$rows" "$work/features.txt" \
  "^xlrd [a-z ]*A2\$" || status=1
[ "$status" = 0 ] || fail "gridview's save lost or changed what the workbook read held"
exit 0
