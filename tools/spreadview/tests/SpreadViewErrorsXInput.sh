#!/bin/sh
# How spreadview tells a person about formulas in error, with real X input (xdotool): the hint
# over a formula holding a token the formulas do not have names it and the character it stands
# at; Sheet > Show formulas draws every formula from the left of its cell, whatever it computes,
# and a formula's error mark lies under its own characters; Ctrl+S saves =AND(1;0) as a logical
# (python3-xlrd reads it) and the box after the save names the cell whose SQRT another
# spreadsheet computes otherwise; Delete sheet asks first, naming the #REF! that the formulas
# reading the sheet will show, and Yes deletes it, the hint over such a formula naming the sheet
# deleted at once and the save keeping the reference error; all in the C locale. The screens are kept as
# spreadview-errors-*.png in OUTDIR; the save's box and the question are looked at there.
# Usage: SpreadViewErrorsXInput.sh SPREADVIEW OUTDIR
sheet_test=errors
. "$(dirname "$0")/SpreadViewSheet.sh"
needs_python_xls
# The program runs in the C locale a fresh system starts in: the § typed and the workbook's
# name reach it, and go back to the file, as the UTF-8 they are all the same.
export LC_ALL=C
book=$work/errors-§.xls

# Sheet1's B1 reads Data's A1.
/usr/bin/python3 - "$book" <<'PY'
import sys, xlwt
book = xlwt.Workbook()
first = book.add_sheet("Sheet1")
book.add_sheet("Data").write(0, 0, 5)
first.write(0, 1, xlwt.Formula("Data!A1*2"))
book.save(sys.argv[1])
PY

open_sheet "$book"
# Column A: two formulas in error, a truth value, a number, a text and a division by zero.
for formula in "=SQRT(-1)" "=1+2§" "=AND(1;0)" "=1+2" '="abc"' "=1/0"; do typein "$formula"; done
hint_says() { [ -n "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]; }
xdotool mousemove --window "$win" $A "$(row 2)"
wait_until "$patience" hint_says "^#VALUE! Invalid token '§' at character 5\$" ||
  fail "no hint \"#VALUE! Invalid token '§' at character 5\" over =1+2§"
grab_screen "$out/spreadview-errors-hint.png"
xdotool mousemove --window "$win" $A 300

# Formulas shown: in each row of column A the formula's first dark pixel stands at one x, and
# the red error mark of A1, A2 and A6 lies between the formula's first and last pixels. The
# current cell is moved out of column A, whose frame would be taken for text.
xdotool key Right Right
before=$(window_picture)
menu s s
redrawn_since "$before" || fail "Sheet > Show formulas changed nothing"
settled "$win"
grab_window "$out/spreadview-errors-formulas.png"
# Each line: the row, the x of the formula's first and last dark pixels, the x range of its red mark.
placed=$(/usr/bin/python3 - "$out/spreadview-errors-formulas.png" <<'PY'
import subprocess, sys
data = subprocess.run(["pngtopnm", sys.argv[1]], capture_output=True, check=True).stdout
fields, at = [], 0
while len(fields) < 4:
    while data[at:at + 1].isspace(): at += 1
    start = at
    while not data[at:at + 1].isspace(): at += 1
    fields.append(data[start:at])
width, height = int(fields[1]), int(fields[2])
pixels = data[at + 1:]
def rgb(x, y):
    k = 3 * (y * width + x)
    return pixels[k], pixels[k + 1], pixels[k + 2]
# Column A lies between the row numbers (the window's first pixel columns that are not white over
# most of its lower half) and the next such column, its grid line.
lower = range(height // 2, height)
lines = [x for x in range(width) if sum(rgb(x, y) != (255, 255, 255) for y in lower) > len(lower) * 0.8]
runs = []
for x in lines:
    if runs and runs[-1][1] == x - 1: runs[-1][1] = x
    else: runs.append([x, x])
left = next(end for start, end in runs if end - start > 10)
right = next(x for x in lines if x > left)
# Text lines: runs of pixel rows with dark pixels in column A; the first is the column's letter.
def dark(r, g, b): return r < 110 and g < 110 and b < 110
def red(r, g, b): return r > 180 and g < 90 and b < 90
texts, run = [], None
for y in range(height):
    xs = [x for x in range(left + 1, right) if dark(*rgb(x, y))]
    if xs:
        run = run or [y, y, min(xs), max(xs)]
        run[1], run[2], run[3] = y, min(run[2], min(xs)), max(run[3], max(xs))
    elif run:
        texts.append(run)
        run = None
# Below the column heading's upper edge (a line of one colour across the column), inside the
# cells' edges: the column's letter, then the formulas of rows 1 to 6.
heading = next(y for y in range(height) if len({rgb(x, y) for x in range(left + 1, right)}) == 1 and
               rgb(left + 1, y) != (255, 255, 255))
texts = [t for t in texts if t[0] > heading and t[2] > left + 2 and t[3] < right - 2][1:8]
for number, (top, bottom, first, last) in enumerate(texts[:6], 1):
    below = texts[number][0] if number < len(texts) else bottom + 12
    marks = [x for y in range(top, below) for x in range(left + 1, right) if red(*rgb(x, y))]
    print(number, first, last, "%d-%d" % (min(marks), max(marks)) if marks else "none")
PY
)
[ "$(echo "$placed" | wc -l)" = 6 ] && [ "$(echo "$placed" | cut -d' ' -f2 | sort -u | wc -l)" = 1 ] ||
  fail "with Show formulas the formulas do not all start at one x (row, first and last x, error mark):
$placed"
echo "$placed" | while read -r line first last mark; do
  case $line in 1 | 2 | 6) ;; *) continue ;; esac
  [ "$mark" != none ] || { echo "row $line: no error mark"; exit 1; }
  from=${mark%-*} to=${mark#*-}
  [ "$from" -ge "$first" ] && [ "$to" -le $(( last + 8 )) ] ||
    { echo "row $line: the error mark ($mark) is not under the formula ($first-$last)"; exit 1; }
done || fail "an error mark lies away from its formula:
$placed"
menu s s

# Saved: the box names A1, whose SQRT another spreadsheet computes otherwise (and A2, kept as
# its text). A1 keeps its #VALUE!, A2 its text, A3 is the logical FALSE, A6 #DIV/0!.
xdotool key ctrl+s
box spreadview Return saved
wait_until "$patience" window_titled "spreadview - $book" || fail "Ctrl+S did not save the workbook"
saved=$(/usr/bin/python3 - "$book" <<'PY'
import sys, xlrd
sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
print(" ".join("%d:%r" % (sheet.cell(r, 0).ctype, sheet.cell(r, 0).value) for r in range(6)))
PY
)
[ "$saved" = "5:15 1:'=1+2§' 4:0 2:3.0 1:'abc' 5:7" ] || fail "column A reads back as $saved"

# Data is read by Sheet1's B1: deleting it asks first (the question is kept as a screen); No keeps it.
drawn xdotool key ctrl+Next
menu s t
box "Delete sheet" alt+n question
menu s t
box "Delete sheet" alt+y
# Yes deletes it: Sheet1's B1 (the file's columns are wider than a new sheet's) shows #REF!, its
# hint naming the sheet deleted at once.
xdotool mousemove --window "$win" 205 "$(row 1)"
wait_until "$patience" hint_says "^#REF! Invalid cell reference: the formula names the sheet Data, which was deleted\$" ||
  fail "no hint naming the deleted sheet Data over B1 right after the deletion"
grab_screen "$out/spreadview-errors-deleted.png"
# Saved (the box names A1 again), B1 holds the reference error.
xdotool key ctrl+s
box spreadview Return
wait_until "$patience" window_titled "spreadview - $book" || fail "Ctrl+S did not save the workbook after the deletion"
b1=$(/usr/bin/python3 - "$book" <<'PY'
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1])
cell = book.sheet_by_index(0).cell(0, 1)
print(book.nsheets, xlrd.error_text_from_code.get(cell.value) if cell.ctype == xlrd.XL_CELL_ERROR else cell.value)
PY
)
[ "$b1" = "1 #REF!" ] || fail "saved after Data was deleted, B1 reads back as $b1 (sheets, value)"
menu f x
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"
grep -q "^B1	=Data!#REF!\*2	#REF!$" "$cells" || fail "B1 does not show #REF! after Data was deleted"
exit 0
