#!/bin/sh
# A workbook another program wrote, opened in spreadview and saved with Ctrl+S, with real X input
# (xdotool), is the workbook read with the person's edits: everything no grid holds is kept
# feature by feature as LibreOffice and python3-xlrd read it (print setup, names and the formulas
# using them, a chart, a conditional format, validation, protection, hidden lines and sheets, a
# column group, rich text, wrap, indent and shrink, panes, the zoom, the palette, number formats,
# the 1904 dates, exact times, fonts, an array formula, a link and a border). After a value typed
# every feature is as read; after a row inserted above the named range and the conditional format,
# a text typed into it and a sheet renamed, and after a row deleted and a column inserted, each is
# as LibreOffice gives it after the same edits (validation rules and array formulas follow them).
# After a Page Setup (margins, fitting to the page's width, a header and a footer) and a print on
# US Letter the sheet holds them, and every other feature is as read.
# Prints a table of each feature: kept, changed or lost.
# Usage: SpreadViewKeptXInput.sh SPREADVIEW OUTDIR
sheet_test=kept
. "$(dirname "$0")/SpreadViewSheet.sh"
needs_python_xls
needs_soffice
kept_here=$(cd "$(dirname "$0")/../../tests" && pwd)
. "$kept_here/KeptWorkbookTable.sh"
data=$kept_here/data

# saved BOOK: Ctrl+S has written BOOK over and spreadview is left by File > Exit.
saved() {
  written=$1
  unsaved=$(stat -c %i "$written")
  xdotool key ctrl+s
  wait_for '[ "$(stat -c %i "$written")" != "$unsaved" ]' || fail "Ctrl+S did not write $written"
  menu f x
  wait_until "$patience" gone || fail "spreadview did not end after File > Exit"
}
# opened BOOK: spreadview shows BOOK; one whose formulas name what spreadview does not compute
# (LibreOffice's, reading names) says so in a box first, which is answered.
opened() {
  open_sheet "$1"
  case $1 in *libreoffice*) box spreadview Return ;; esac
}
# typed_into BOOK: BOOK opened, "typed" typed into A20 of its first sheet, saved.
typed_into() {
  opened "$1"
  xdotool key ctrl+Home
  for k in $(seq 19); do xdotool key Down; done
  typein typed
  saved "$1"
}

for book in libreoffice xlwt; do
  cp "$data/kept-$book.xls" "$work/$book-typed.xls"
  typed_into "$work/$book-typed.xls"
done
# A row inserted above row 2 of Prices and a text typed into it, the sheet renamed Costs.
cp "$data/kept-libreoffice.xls" "$work/libreoffice-edited.xls"
opened "$work/libreoffice-edited.xls"
xdotool key ctrl+Home Down
structure r
typein inserted
menu s m
focus_dialog "Rename sheet" || fail "Rename sheet asked for no name"
xdotool key ctrl+a; xdotool type --delay 40 Costs; xdotool key Return
wait_until "$patience" no_window_titled "Rename sheet" || fail "the name asked for stays after Enter"
focus_window
saved "$work/libreoffice-edited.xls"
office_edit "$data/kept-libreoffice.xls" "$work/libreoffice-expected.xls" "insert-rows 2 1" "set A2 inserted" \
  "rename Prices Costs"
# Row 2 deleted (the list rule of D2 goes with it, the other rules, the named range and the
# conditional format shrink) and a column inserted left of A (everything moves right).
cp "$data/kept-libreoffice.xls" "$work/libreoffice-deleted.xls"
opened "$work/libreoffice-deleted.xls"
xdotool key ctrl+Home Down
structure d
xdotool key ctrl+Home
structure c
saved "$work/libreoffice-deleted.xls"
office_edit "$data/kept-libreoffice.xls" "$work/libreoffice-deleted-expected.xls" "delete-rows 2 1" "insert-columns 1 1"

# A Page Setup given in File > Page Setup, and the sheet printed on US Letter.
cp "$data/kept-libreoffice.xls" "$work/libreoffice-setup.xls"
cd "$work"
opened "$work/libreoffice-setup.xls"
menu f u
focus_dialog "Page Setup" || fail "File > Page Setup opened no window"
fill_page_setup
focus_window
menu f p
print_on_letter
focus_window
saved "$work/libreoffice-setup.xls"

features "$data/kept-libreoffice.xls" "$data/kept-xlwt.xls" "$work/libreoffice-typed.xls" "$work/xlwt-typed.xls" \
  "$work/libreoffice-edited.xls" "$work/libreoffice-expected.xls" "$work/libreoffice-deleted.xls" \
  "$work/libreoffice-deleted-expected.xls" "$work/libreoffice-setup.xls" > "$work/features.txt"
page_setup_features "$work/features.txt" "$data/kept-libreoffice.xls" "page setup" \
  "office print header and footer of Notes	Edited header | Edited footer 1" \
  "office print header and footer of Hidden	Edited header | Edited footer 1" >> "$work/features.txt"
for book in libreoffice xlwt; do
  grep -q "^$work/$book-typed.xls	xlrd cell A20	1 'typed'\$" "$work/features.txt" || fail "A20 of $book-typed.xls holds no \"typed\""
done
grep -q "^$work/libreoffice-deleted.xls	office validation LIST" "$work/features.txt" &&
  fail "the list rule of the deleted row stays in libreoffice-deleted.xls"
status=0
kept_table "spreadview, a value typed" "$data/kept-libreoffice.xls" "$work/libreoffice-typed.xls" \
  "$work/features.txt" "xlrd [a-z ]*A20\$" || status=1
kept_table "spreadview, a value typed" "$data/kept-xlwt.xls" "$work/xlwt-typed.xls" "$work/features.txt" || status=1
# LibreOffice's own save of the edits rounds the default column width (2256 read, 2254 written):
# that width is compared with the file as read, after a value typed, not with LibreOffice's save.
edited_ignored='^xlrd |^office default column width$'
kept_table "spreadview, a row inserted and a sheet renamed" "$work/libreoffice-expected.xls" \
  "$work/libreoffice-edited.xls" "$work/features.txt" "$edited_ignored" || status=1
kept_table "spreadview, a row deleted and a column inserted" "$work/libreoffice-deleted-expected.xls" \
  "$work/libreoffice-deleted.xls" "$work/features.txt" "$edited_ignored" || status=1
kept_table "spreadview, a Page Setup given" "page setup" "$work/libreoffice-setup.xls" "$work/features.txt" || status=1
[ "$status" = 0 ] || fail "spreadview's save lost or changed what the workbook read held"
exit 0
