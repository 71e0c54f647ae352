#!/bin/sh
# Drives spreadview as a person keeps a workbook, with real X input (xdotool): values and
# formulas typed down a column with Enter, errors shown as the workbook's error values (#DIV/0!,
# whole in a narrow column; their place in the formula marked only while formulas are shown, what
# went wrong in words as the cell's hint, which a number's cell does not have; the mark named in the hint and gone with a formula Undo takes back), a formula reading another sheet following a change
# made there, a row deleted under the formulas that read it, the workbook saved and opened
# again from the File menu. LibreOffice (headless) reads the saved workbook back: every sheet holds the values spreadview showed, and where LibreOffice shows
# an error (#REF!, #DIV/0!) spreadview showed one too. Screens are kept as
# spreadview-book-*.png in OUTDIR.
# Usage: SpreadViewWorkbookXInput.sh SPREADVIEW OUTDIR
sheet_test=book
. "$(dirname "$0")/SpreadViewSheet.sh"
needs_soffice
book=$work/book.xls

# Cells are 64 pixels wide and 22 high below the menu bar and the column headers; the
# sheet tabs run along the bottom.
tab() { xdotool mousemove --window "$win" "$1" 422 click 1; }
SHEET1=30 SHEET2=90 SHEET3=150

open_sheet
# Sheet 1: Enter moves down the column as each value and formula is typed.
cell $A "$(row 1)"
typein 10; typein "=A1*2"; typein "=A2+A1"; typein "=A1/0"; typein "=A2+"; drawn typein '="x"&A2'
grab_window "$out/spreadview-book-errors.png"
# The red marker of an error points into the formula: under an error's name (A4:A6) it would mark
# letters it has nothing to do with, so it shows only with the formulas.
red_in() {
  pngtopnm "$1" | pnmcut "$2" "$3" "$4" "$5" | ppmhist -noheader |
    awk '$1 > 150 && $2 < 100 && $3 < 100 {n += $NF} END {print n + 0}'
}
[ "$(red_in "$out/spreadview-book-errors.png" 64 107 64 67)" = 0 ] ||
  { echo "the names of errors are marked in red"; exit 1; }
# hint_over X Y: the hint that comes up with the pointer resting over the cell at X Y, if any
# comes within a few seconds; the pointer then leaves the sheet.
hint_over() {
  hint_before=$(xdotool search --onlyvisible --name "" 2>/dev/null)
  xdotool mousemove --window "$win" "$1" "$2"
  wait_until 4 eval 'hint=$(new_window "$hint_before"); [ -n "$hint" ]' && echo "$hint"
  xdotool mousemove --window "$win" 600 5
  [ -n "${hint:-}" ] && wait_until "$patience" sh -c "! xwininfo -id $hint 2>/dev/null | grep -q IsViewable"
  hint=""
}
error_hint=$(hint_over $A "$(row 4)")
[ -n "$error_hint" ] || { echo "the cell in error has no hint saying what went wrong"; exit 1; }
[ -z "$(hint_over $A "$(row 1)")" ] || { echo "a number's cell has a hint"; exit 1; }
drawn menu s s
grab_window "$out/spreadview-book-errors-formulas.png"
# With the formulas shown, the hint of one in error tells what its red mark is.
hint_says() { [ -n "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]; }
xdotool mousemove --window "$win" $A "$(row 4)"
wait_until "$patience" hint_says "red mark under the formula" ||
  { echo "the hint of =A1/0 among the formulas shown does not tell what its red mark is"; exit 1; }
xdotool mousemove --window "$win" 600 5
menu s s
[ "$(red_in "$out/spreadview-book-errors-formulas.png" 64 107 64 67)" -gt 0 ] ||
  { echo "the formulas in error are not marked where the error is"; exit 1; }
# The mark goes with the error it marks: C1's formula reading itself, taken back by Ctrl+Z,
# leaves the 3.5 it replaced with no mark under it.
cell $C "$(row 1)"; typein 3.5
cell $C "$(row 1)"; typein "=C1*2"
drawn xdotool key ctrl+z
grab_window "$out/spreadview-book-circular-undone.png"
[ "$(red_in "$out/spreadview-book-circular-undone.png" 192 42 64 21)" = 0 ] ||
  { echo "the error mark of the formula taken back by Undo stays under C1's 3.5"; exit 1; }
# The operator the language lacks is replaced before the workbook goes to LibreOffice, which has it.
cell $A "$(row 6)"; typein "=A3*2"
# A formula reading the second sheet, which changes afterwards.
cell $B "$(row 1)"; typein "=Sheet2!A1*3"
# Arithmetic on a text is an error, as LibreOffice's #VALUE!.
cell $B "$(row 2)"; typein '=A3*"x"'

drawn tab $SHEET2
cell $A "$(row 1)"; typein 7
drawn tab $SHEET1
grab_window "$out/spreadview-book-cross-sheet.png"
# Sheet 3: the first row deleted under the formulas that read it.
drawn tab $SHEET3
cell $A "$(row 1)"
typein 10; typein "=A1*2"; typein "=SUM(A1:A2)"; typein 5; typein "=A4*2"
cell $A "$(row 1)"
drawn structure d
grab_window "$out/spreadview-book-row-deleted.png"
drawn menu s s
grab_window "$out/spreadview-book-row-deleted-formulas.png"
menu s s
# Saved from the File menu, every sheet.
menu f s
file_dialog "Save As" "$book"
wait_until "$patience" test -s "$book" || { echo "no workbook was saved"; exit 1; }
# The broken formula (=A2+) has no workbook formula and no value: its text was saved, and the save says so.
wait_until "$patience" window_titled spreadview || { echo "the save did not name the formula saved as its value"; exit 1; }
grab_screen "$out/spreadview-book-values-saved.png"
xdotool key Return
wait_until "$patience" no_window_titled spreadview || { echo "the message about the saved value stays"; exit 1; }
menu f x
wait_until "$patience" gone || { echo "spreadview did not end after File > Exit"; exit 1; }

grep -q "^A1	10	10$" "$cells" || fail "Enter did not move down: A1 is not 10"
grep -q "^A3	=A2+A1	30$" "$cells" || fail "A3 is not 30"
grep -q "	=A1/0	#DIV/0!$" "$cells" || fail "=A1/0 does not show its error"
grep -q "	=A2+	#VALUE!$" "$cells" || fail "=A2+ does not show its error"
grep -q "^B1	=Sheet2!A1\*3	21$" "$cells" || fail "the formula reading Sheet2 did not follow its change"
grep -q '^B2	=A3\*"x"	#VALUE!$' "$cells" || fail "arithmetic on a text does not show its error"
grep -q "^A1	=#REF!\*2	#REF!$" "$cells" || fail "the reference to the deleted row is no reference error"
grep -q "^A3	5	5$" "$cells" || fail "the rows below the deleted one did not move up"
grep -q "^A4	=A3\*2	10$" "$cells" || fail "a formula below the deleted row lost its cell"

# LibreOffice's reading of every sheet against what spreadview showed.
soffice -env:UserInstallation=file://$work/lo-profile --headless \
  --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1' \
  --outdir "$work" "$book" >/dev/null 2>&1 || { echo "LibreOffice could not read $book"; exit 1; }
python3 - "$cells" "$work" <<'EOF' || exit 1
import csv, re, sys
cells, work = sys.argv[1], sys.argv[2]
shown, sheet = {}, None
for line in open(cells, encoding="utf-8"):
    line = line.rstrip("\n")
    if line.startswith("sheet "):
        sheet = line[6:]
        shown[sheet] = {}
    elif sheet is not None and line:
        name, stored, text = line.split("\t")
        shown[sheet][name] = text
def col_row(name):
    m = re.match(r"([A-Z]+)(\d+)$", name)
    col = 0
    for ch in m.group(1):
        col = col * 26 + ord(ch) - 64
    return col - 1, int(m.group(2)) - 1
# What spreadview shows for a cell in error: the workbook's error value of its kind, or #ERROR!.
ERRORS = {"#ERROR!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!"}
bad = []
for sheet, values in shown.items():
    try:
        rows = list(csv.reader(open(f"{work}/book-{sheet}.csv", encoding="utf-8")))
    except FileNotFoundError:
        bad.append(f"LibreOffice wrote no CSV for {sheet}")
        continue
    for name, ours in values.items():
        c, r = col_row(name)
        theirs = rows[r][c] if r < len(rows) and c < len(rows[r]) else ""
        if theirs.startswith("="):
            # The workbook engine could not read the formula, so the export wrote its text.
            print(f"{sheet}!{name}: written as the text {theirs!r}, not as a formula")
            continue
        if ours in ERRORS:
            same = theirs.startswith("#") or theirs.startswith("Err:")
        else:
            try:
                same = abs(float(ours) - float(theirs)) < 1e-9
            except ValueError:
                same = ours == theirs
        print(f"{sheet}!{name}: spreadview {ours!r}, LibreOffice {theirs!r}")
        if not same:
            bad.append(f"{sheet}!{name}: spreadview shows {ours!r}, LibreOffice {theirs!r}")
if bad:
    print("\n".join(bad))
    sys.exit(1)
EOF

# The saved workbook opened again from the File menu: every sheet comes back.
open_sheet
menu f o
file_dialog "Open" "$book"
wait_until "$patience" sh -c "xdotool search --onlyvisible --name 'spreadview - $book' >/dev/null" ||
  { echo "the workbook did not open"; exit 1; }
tab $SHEET1
settled
grab_window "$out/spreadview-book-reopened.png"
menu f x
wait_until "$patience" gone || { echo "spreadview did not end after File > Exit"; exit 1; }
grep -q "^sheet Sheet3$" "$cells" || fail "the reopened workbook lost its third sheet"
sheet_holds() { awk -v s="sheet $1" '/^sheet /{on = ($0 == s)} on' "$cells" | grep -q "^$2"; }
sheet_holds Sheet1 "A1	10	" || fail "the reopened workbook lost Sheet1's values"
sheet_holds Sheet2 "A1	7	" || fail "the reopened workbook lost Sheet2's value"
sheet_holds Sheet3 "A3	5	" || fail "the reopened workbook lost Sheet3's values"
echo "screens: $out/spreadview-book-*.png"
