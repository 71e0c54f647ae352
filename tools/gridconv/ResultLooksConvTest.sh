#!/bin/sh
# A formula typed over typed values shows its result as LibreOffice Calc shows the same cells
# typed there: a date, a time, a date and time, a percentage or a plain number of the same value.
# gridconv's fixed-width text holds what the grid shows; Calc's cells are typed through its UNO
# interface (TypedInLibreOffice.py). The patterns may differ (2026-12-15 here, 12/15/26 there).
# Usage: ResultLooksConvTest.sh GRIDCONV WORKDIR
# Without LibreOffice and python3-uno the test is skipped (77), or fails under CI.
set -eu
gridconv=$1
work=$2
if ! command -v soffice >/dev/null 2>&1 || ! /usr/bin/python3 -c "import uno" 2>/dev/null; then
    echo "needs LibreOffice (soffice) and python3-uno"
    [ "${CI:-}" = "true" ] && exit 1
    exit 77
fi
rm -rf "$work"
mkdir -p "$work"
cat > "$work/typed.csv" <<'CSV'
2026-12-14,=A1+1
9:00,=A2+A3
16:30,=A2+1
17787.25,=A4*A5
10%,=A5*A4
,=TODAY()
,=NOW()
,=TODAY()+1
1000,=A10/A9
535.943996,=A1-A1
2026-12-14 10:30,=A11+1
,=A2*24
,=A5*2
,=A5+A5
,=A11-A1
,=A1+A2
,=TODAY()-A1
,=A4/A5
CSV
"$gridconv" "$work/typed.csv" "$work/typed.fixed"
/usr/bin/python3 "$(dirname "$0")/TypedInLibreOffice.py" "$work/lo-profile" "vistra_looks_$$" "$work/typed.csv" \
    > "$work/calc.csv"
/usr/bin/python3 - "$work/typed.fixed" "$work/calc.csv" <<'PY'
import re, sys
fixed = open(sys.argv[1], encoding="utf-8").read().splitlines()
calc = [line.split(",", 1)[1] for line in open(sys.argv[2], encoding="utf-8").read().splitlines()]
# The second column starts where the first line's second field does.
start = re.match(r"\S+\s+", fixed[0]).end()
ours = [line[start:].strip() for line in fixed]

def kind(text):
    """What a shown text is: its look and, for a plain number or a percentage, its value."""
    if text.endswith("%"):
        return ("percentage", round(float(text[:-1].replace(",", "")), 9))
    dated = re.search(r"\d{4}-\d\d-\d\d|\d+/\d+/\d+", text)
    timed = ":" in text
    if dated and timed:
        return ("date and time",)
    if dated:
        return ("date",)
    if timed:
        return ("time",)
    return ("number", round(float(text.replace(",", "")), 9))

wrong = [(k + 1, o, c) for k, (o, c) in enumerate(zip(ours, calc)) if kind(o) != kind(c)]
if len(ours) != len(calc) or wrong:
    for row, o, c in wrong:
        print("B%d shows %r here and %r in LibreOffice" % (row, o, c))
    sys.exit(1)
PY
