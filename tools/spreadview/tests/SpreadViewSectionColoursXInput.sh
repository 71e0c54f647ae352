#!/bin/sh
# spreadview shows a number in the colour the section of its cell's format names ([Red] for
# negatives) while the value is of that section, with real X input (xdotool): a negative and a
# formula's negative result show red, 5 typed over the negative shows black and so does the
# formula's result, -20 typed into a cell of no format shows black, and a cell whose own font is
# red stays red. File > Save writes each cell's own font: python3-xlrd reads black (or the
# automatic colour) for all but the red-font cell. The screens are kept as
# spreadview-sectioncolours-read.png and spreadview-sectioncolours-typed.png in OUTDIR.
# Usage: SpreadViewSectionColoursXInput.sh SPREADVIEW OUTDIR
sheet_test=sectioncolours
. "$(dirname "$0")/SpreadViewSheet.sh"
needs_python_xls
book=$work/red.xls

/usr/bin/python3 - "$book" <<'PY'
import sys, xlwt
book = xlwt.Workbook()
sheet = book.add_sheet("Red")
form = "#,##0.00;[Red]-#,##0.00"
sheet.write(0, 0, -20, xlwt.easyxf(num_format_str=form))
sheet.write(1, 0, xlwt.Formula("A1*2"), xlwt.easyxf(num_format_str=form))
sheet.write(2, 0, 20, xlwt.easyxf("font: colour red", num_format_str=form))
book.save(sys.argv[1])
PY

# The file's rows are lower than a new workbook's: the y of a row's middle.
file_row() { echo $(( 30 + 19 * $1 )); }
# red_in SCREEN ROW: whether the screen shows red text in column A of ROW (its smoothed edges
# paler, black text's grey).
red_in() {
  pngtopnm "$1" | pnmcut 85 $(( $(file_row "$2") - 7 )) 78 14 | ppmhist -noheader |
    awk '$1 >= 200 && $2 < 80 && $3 < 80 { found = 1 } END { exit !found }'
}

open_sheet "$book"
# The current cell shows in the selection's colours: it is moved away from the cells looked at.
cell $E "$(file_row 5)"
settled
grab_window "$out/spreadview-sectioncolours-read.png"
shot=$out/spreadview-sectioncolours-read.png
red_in "$shot" 1 || fail "the negative in A1 does not show red"
red_in "$shot" 2 || fail "the formula's negative result in A2 does not show red"
red_in "$shot" 3 || fail "the red-font positive in A3 does not show red"

cell 120 "$(file_row 1)"; typein "5"
# (A text to type that begins with "-" would be an option to xdotool.)
cell 290 "$(file_row 1)"; xdotool key minus; typein "20"
cell $E "$(file_row 5)"
wait_until "$patience" window_titled "spreadview - $book \\*" || fail "the typed values did not mark the workbook changed"
settled
grab_window "$out/spreadview-sectioncolours-typed.png"
shot=$out/spreadview-sectioncolours-typed.png
red_in "$shot" 1 && fail "5 typed over the negative shows red"
red_in "$shot" 2 && fail "the formula's result, now positive, shows red"
red_in "$shot" 3 || fail "the red-font positive in A3 no longer shows red"
menu f s
wait_until "$patience" window_titled "spreadview - $book" || fail "File > Save did not save the workbook"
menu f x
wait_until "$patience" gone || fail "spreadview did not end after File > Exit"

grep -q "^A1	5.00	5.00$" "$cells" || fail "A1 does not hold 5"
grep -q "^C1	-20	-20$" "$cells" || fail "C1 does not hold -20"
saved=$(/usr/bin/python3 - "$book" <<'PY'
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
def colour(r, c):
    font = book.font_list[book.xf_list[sheet.cell(r, c).xf_index].font_index]
    rgb = book.colour_map.get(font.colour_index)
    return "%02X%02X%02X" % rgb if rgb else "-"
print(" ".join("%s=%s" % (name, colour(r, c)) for name, r, c in (("A1", 0, 0), ("A2", 1, 0), ("A3", 2, 0), ("C1", 0, 2))))
PY
)
# The automatic colour (-) is black too.
expected="A1=000000 A2=000000 A3=FF0000 C1=000000"
[ "$(echo "$saved" | sed 's/=-/=000000/g')" = "$expected" ] || { echo "xlrd reads the fonts as $saved, not $expected"; exit 1; }
