#!/bin/sh
# Tab-separated files through gridconv, read back by python3's csv with a tab as the separator: a
# .tsv file is read by its tabs though its fields hold commas, and written with tabs.
# Usage: TsvConvTest.sh GRIDCONV WORKDIR
set -u
gridconv=$1
work=$2
py=/usr/bin/python3
rm -rf "$work"
mkdir -p "$work"
fail() { echo "$1"; exit 1; }

printf 'name\thome town\r\nBo\tRome, Italy\r\nAnn, Lee\tOslo\r\n' > "$work/people.tsv"
"$gridconv" "$work/people.tsv" "$work/people.csv" || fail "TSV to CSV failed"
"$py" - "$work/people.csv" <<'PY' || fail "the CSV file does not hold the TSV fields: $(cat "$work/people.csv")"
import csv, sys
rows = list(csv.reader(open(sys.argv[1], newline="")))
sys.exit(0 if rows == [["name", "home town"], ["Bo", "Rome, Italy"], ["Ann, Lee", "Oslo"]] else 1)
PY
"$gridconv" "$work/people.csv" "$work/back.tsv" || fail "CSV to TSV failed"
"$py" - "$work/back.tsv" <<'PY' || fail "the TSV file is not separated by tabs: $(cat "$work/back.tsv")"
import csv, sys
rows = list(csv.reader(open(sys.argv[1], newline=""), delimiter="\t"))
sys.exit(0 if rows == [["name", "home town"], ["Bo", "Rome, Italy"], ["Ann, Lee", "Oslo"]] else 1)
PY
echo ok
