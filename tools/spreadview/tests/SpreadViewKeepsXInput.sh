#!/bin/sh
# What spreadview keeps for a person, with real X input (xdotool): F2 opens a cell with the
# caret after its text; a text typed over a number stands left, in the number's font; Show formulas,
# checked in the menu while on, leaves the Undo history alone; a row inserted is one step Undo takes back,
# and the new row looks as its neighbour (fonts and alignment read back by python3-xlrd); a
# workbook that fails while its sheets are read leaves the one shown as it was, its file and its changes; a save with data
# pushed below the last row a .xls workbook has says so, row as shown, writes nothing and keeps
# the cells; a new workbook's Save As starts in the person's documents folder, an opened one's
# in its folder, one left by a
# file that could not be read proposes that file's name and folder, and a whole name typed with
# .xls before a proposed ".xls" is saved once with it; workbook cells typed over and given back by
# Undo show and save their values in their number formats again. The workbooks
# are written with python3-xlwt. The screens are kept as spreadview-keeps-*.png in OUTDIR.
# Usage: SpreadViewKeepsXInput.sh SPREADVIEW OUTDIR
sheet_test=keeps
. "$(dirname "$0")/SpreadViewSheet.sh"
needs_python_xls
book=$work/kept.xls
broken=$work/broken.xls

# kept.xls: two rows in Times New Roman, a number in C1, and the last row a .xls sheet has. broken.xls: a
# workbook whose second sheet declares merged areas that overlap, which no grid can hold.
/usr/bin/python3 - "$book" "$broken" <<'PY'
import sys, xlwt
times = xlwt.easyxf("font: name Times New Roman, height 240")
book = xlwt.Workbook()
sheet = book.add_sheet("Kept")
sheet.write(0, 0, "kept", times)
sheet.write(1, 0, "two", times)
sheet.write(0, 2, 5)
sheet.write(65535, 0, "end")
book.save(sys.argv[1])
book = xlwt.Workbook()
book.add_sheet("Fine").write(0, 0, "fine")
sheet = book.add_sheet("Overlapping")
sheet.merge(0, 1, 0, 1)
sheet.merge(1, 2, 1, 2)
book.save(sys.argv[2])
PY

open_sheet "$book"
# F2 on A1 adds to its text.
xdotool key F2; typein " on"
# A text typed over the number stands to the left, as texts do.
xdotool key ctrl+Home Right Right; typein "word"
# A3 typed, formulas shown and hidden: Undo still takes A3 back. While formulas are shown the
# Sheet menu's item is checked: its strip left of the captions holds a mark it has not otherwise.
# check_strip NAME: the number of colours in that strip of the Sheet menu, kept as NAME.png.
check_strip() {
  open_menu s
  xwd -id "$menu" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$out/spreadview-keeps-$1.png"
  close_menu
  colours_in "$out/spreadview-keeps-$1.png" 0 0 17 0
}
xdotool key ctrl+Home Down Down; typein "gone"
unchecked=$(check_strip menu-plain)
menu s s
checked=$(check_strip menu-formulas)
menu s s
[ "$checked" -gt "$unchecked" ] || fail "Show formulas is not checked in the Sheet menu while formulas are shown"
[ "$(check_strip menu-plain-again)" = "$unchecked" ] || fail "Show formulas stays checked after formulas are hidden again"
xdotool key ctrl+z
# A row inserted above "two", taken back by Undo and inserted again: once in all.
xdotool key ctrl+Home Right; typein "b"
xdotool key ctrl+Home Down
structure r
menu e u
structure r
typein "new"
# Another workbook that fails while its sheets are read: told, and the one shown stays.
menu f o
box "Unsaved changes" alt+d
file_dialog "Open" "$broken"
box spreadview Return broken
wait_until "$patience" window_titled "spreadview - $book \*" || fail "the workbook's file or its changes were forgotten"
# The row inserted pushed "end" below the last row a .xls workbook has: Ctrl+S says so, writes
# nothing and keeps the cells; with an empty row deleted above it the workbook saves.
before=$(md5sum < "$book")
xdotool key ctrl+s
box spreadview Return rows
[ "$(md5sum < "$book")" = "$before" ] || fail "the refused save wrote the workbook"
xdotool key ctrl+End Up
structure d
xdotool key ctrl+s
wait_until "$patience" window_titled "spreadview - $book" || fail "Ctrl+S did not save the workbook"
grab_screen "$out/spreadview-keeps-saved.png"
menu f x
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"

grep -q "^A1	kept on	kept on$" "$cells" || fail "F2 did not leave the caret after A1's text"
grep -q "	gone	" "$cells" && fail "Show formulas cleared the steps Undo takes"
grep -q "^A2	new	new$" "$cells" || fail "the row was not inserted above \"two\" once"
grep -q "^A3	two	two$" "$cells" || fail "\"two\" did not move down one row"
grep -q "^A65536	end	end$" "$cells" || fail "the workbook's last row did not move down with the row inserted"

saved=$(/usr/bin/python3 - "$book" <<'PY'
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
for row in (1, 2):
    cell = sheet.cell(row, 0)
    font = book.font_list[book.xf_list[cell.xf_index].font_index]
    print(cell.value, font.name, font.height // 20)
word = sheet.cell(0, 2)
# A text under the general alignment (0) stands left as under the left one (1).
print(word.value, {0: "left", 1: "left", 3: "right"}.get(book.xf_list[word.xf_index].alignment.hor_align, "other"),
      book.font_list[book.xf_list[word.xf_index].font_index].name)
PY
)
[ "$saved" = "$(printf 'new Times New Roman 12\ntwo Times New Roman 12\nword left Arial')" ] ||
  fail "the inserted row does not look as its neighbour, or the text typed over a number is not on the left in the number's font: $saved"

# A new workbook's first Save As starts in the person's documents folder: a bare name lands there.
home=$work/home
mkdir -p "$home/.config" "$home/Papers"
echo 'XDG_DOCUMENTS_DIR="$HOME/Papers"' > "$home/.config/user-dirs.dirs"
start_window "spreadview - workbook" env HOME="$home" XDG_CONFIG_HOME="$home/.config" "$spreadview"
focus_window
typein 1
xdotool key ctrl+s
file_dialog "Save As" "fresh.xls"
wait_until "$patience" window_titled "spreadview - $home/Papers/fresh.xls" || fail "Save As of a new workbook did not start in the documents folder"
menu f x
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"
# The saved sheets end where their cells do, not where the room to type into does: xlrd, blank
# cells read too, sees one cell on the first sheet and nothing on the others.
extent=$(/usr/bin/python3 -c "import sys, xlrd; print([(s.nrows, s.ncols) for s in xlrd.open_workbook(sys.argv[1], formatting_info=True).sheets()])" "$home/Papers/fresh.xls")
[ "$extent" = "[(1, 1), (0, 0), (0, 0)]" ] || fail "the new workbook's sheets were saved with a used range of blanks: $extent"

# A workbook opened by a name relative to the folder spreadview started in: Save As starts in
# the workbook's folder, not the one spreadview started in, so a bare name lands beside it. The
# title names the workbook by its whole path, as it does after a save.
start_window "spreadview - $home/Papers/fresh.xls" \
  sh -c "cd '$home' && exec env HOME='$home' XDG_CONFIG_HOME='$home/.config' '$spreadview' Papers/fresh.xls"
focus_window
menu f a
file_dialog "Save As" "beside.xls"
wait_until "$patience" window_titled "spreadview - $home/Papers/beside.xls" ||
  fail "Save As of a workbook opened as Papers/fresh.xls did not start in its folder"
menu f x
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"

# A workbook that could not be read (here: none by that name yet) leaves a new one; its first
# Save As proposes the name asked for, in its folder: Return alone saves it there.
start_window "spreadview - workbook" env HOME="$home" XDG_CONFIG_HOME="$home/.config" "$spreadview" "$work/planned.xls"
box spreadview Return
typein 2
xdotool key ctrl+s
focus_dialog "Save As" || fail "Ctrl+S opened no Save As dialog"
grab_screen "$out/spreadview-keeps-proposed.png"
xdotool key Return
wait_until "$patience" window_titled "spreadview - $work/planned.xls" ||
  fail "Save As did not propose the name of the workbook that could not be read, in its folder"
menu f x
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"
# A workbook asked for as ".xls" proposes that name, the caret before it: a whole name typed there
# with the extension is saved once with it, and the title names the file written.
start_window "spreadview - workbook" env HOME="$home" XDG_CONFIG_HOME="$home/.config" "$spreadview" "$work/.xls"
box spreadview Return
typein 3
xdotool key ctrl+s
focus_dialog "Save As" || fail "Ctrl+S opened no Save As dialog"
type_in_field "$work/g1out.xls" "$work/g1out.xls.xls"
grab_screen "$out/spreadview-keeps-typed-before.png"
xdotool key Return
wait_until "$patience" window_titled "spreadview - $work/g1out.xls" && [ -e "$work/g1out.xls" ] && [ ! -e "$work/g1out.xls.xls" ] ||
  fail "a name typed with .xls before the proposed .xls was not saved once with it: $(ls "$work")"
menu f x
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"

# A workbook's formatted cells typed over, then Ctrl+Z for each: they show their values in their
# formats again, and Ctrl+S saves them so (python3-xlrd reads the numbers and formats back).
formatted=$work/formatted.xls
/usr/bin/python3 - "$formatted" <<'PY'
import sys, xlwt
book = xlwt.Workbook()
sheet = book.add_sheet("Times")
sheet.write(0, 0, 83.45 / 86400, xlwt.easyxf(num_format_str="mm:ss.0"))
sheet.write(1, 0, 45000, xlwt.easyxf(num_format_str="dd/mm/yyyy"))
book.save(sys.argv[1])
PY
open_sheet "$formatted"
typein 7; typein 8
drawn xdotool key ctrl+z ctrl+z
grab_window "$out/spreadview-keeps-formats-undone.png"
xdotool key ctrl+s
wait_until "$patience" window_titled "spreadview - $formatted" || fail "Ctrl+S did not save the formatted cells"
menu f x
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"
saved=$(/usr/bin/python3 - "$formatted" <<'PY'
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
for row in (0, 1):
    cell = sheet.cell(row, 0)
    print(round(cell.value * 86400, 3), book.format_map[book.xf_list[cell.xf_index].format_key].format_str)
PY
)
[ "$saved" = "$(printf '83.45 mm:ss.0\n3888000000.0 dd/mm/yyyy')" ] ||
  fail "the cells given back by Undo were saved as: $saved"
echo "screens: $out/spreadview-keeps-*.png"
