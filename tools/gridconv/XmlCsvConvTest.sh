#!/bin/sh
# CSV and XML through gridconv, each file read by another program (python3's csv and
# xml.etree): the CSV heading names the XML fields and every row after it is a record; XML back
# to CSV gives the heading and the rows again, each field in the column of its name; XML to XML
# keeps the names of the list and the records. A CSV file is written with a byte-order mark only
# when its text needs one: as the CSV file read, or, for plain ASCII or another format, when a
# cell holds more than ASCII.
# Usage: XmlCsvConvTest.sh GRIDCONV WORKDIR
set -u
gridconv=$1
work=$2
py=/usr/bin/python3
rm -rf "$work"
mkdir -p "$work"
fail() { echo "$1"; exit 1; }

printf 'name,home town,age\r\nAnn,Oslo,3\r\nBo,"Rome, Italy",\r\n"Cy ""C""",,7\r\n' > "$work/people.csv"
"$gridconv" "$work/people.csv" "$work/people.xml" || fail "CSV to XML failed"
"$py" - "$work/people.xml" <<'PY' || fail "the XML file does not hold the CSV rows as named records: $(cat "$work/people.xml")"
import sys, xml.etree.ElementTree as ET
records = [[(f.tag, f.text or "") for f in r] for r in ET.parse(sys.argv[1]).getroot()]
names = ["name", "home_town", "age"]
rows = [["Ann", "Oslo", "3"], ["Bo", "Rome, Italy", ""], ['Cy "C"', "", "7"]]
sys.exit(0 if records == [list(zip(names, row)) for row in rows] else 1)
PY

"$gridconv" "$work/people.xml" "$work/back.csv" || fail "XML to CSV failed"
"$py" - "$work/back.csv" <<'PY' || fail "the CSV file read back from XML is not the heading and rows: $(cat "$work/back.csv")"
import csv, sys
data = open(sys.argv[1], "rb").read()
rows = list(csv.reader(data.decode("ascii").splitlines()))
sys.exit(0 if rows == [["name", "home_town", "age"], ["Ann", "Oslo", "3"], ["Bo", "Rome, Italy", ""],
                       ['Cy "C"', "", "7"]] else 1)
PY

# Records whose fields stand in other orders, one with a field the others lack: each field under
# its name's heading.
printf '<l><r><name>Ann</name><city>Rome</city><age>31</age></r><r><age>45</age><name>Bo</name></r><r><city>Oslo</city><zip>9</zip><name>Cy</name></r></l>' > "$work/order.xml"
"$gridconv" "$work/order.xml" "$work/order.csv" || fail "XML of fields in other orders to CSV failed"
"$py" - "$work/order.csv" <<'PY' || fail "fields are not under the headings of their names: $(cat "$work/order.csv")"
import csv, sys
rows = list(csv.reader(open(sys.argv[1], "rb").read().decode("ascii").splitlines()))
sys.exit(0 if rows == [["name", "city", "age", "zip"], ["Ann", "Rome", "31", ""], ["Bo", "", "45", ""],
                       ["Cy", "Oslo", "", "9"]] else 1)
PY

# XML to XML keeps the names the file gives its list and records, as gridview saves it; the
# records' attributes are read as fields and written as field elements.
printf '<?xml version="1.0"?>\n<people><person id="1"><name>Ann</name></person><person id="2"><name>Bo</name></person></people>\n' > "$work/ext.xml"
"$gridconv" "$work/ext.xml" "$work/ext2.xml" || fail "XML to XML failed"
"$py" - "$work/ext2.xml" <<'PY' || fail "the XML file written from XML is not named as the file read: $(cat "$work/ext2.xml")"
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
records = [(r.tag, [(f.tag, f.text or "") for f in r]) for r in root]
sys.exit(0 if root.tag == "people" and records == [("person", [("id", "1"), ("name", "Ann")]),
                                                   ("person", [("id", "2"), ("name", "Bo")])] else 1)
PY

# A first row of data (a date, a text after an apostrophe) names no field: every row is a
# record of numbered fields, each text as it is, which read back head no column. A text that
# would read as a formula is CDATA, which every reader takes as the text.
printf "2023-03-15,'80s hits,x\r\n\"=(\",b,3\r\n" > "$work/data.csv"
"$gridconv" "$work/data.csv" "$work/data.xml" 2> "$work/data.err" || fail "CSV of data to XML failed"
"$py" - "$work/data.xml" <<'PY' || fail "the XML file does not hold every row as a record: $(cat "$work/data.xml")"
import sys, xml.etree.ElementTree as ET
records = [[(f.tag, f.text or "") for f in r] for r in ET.parse(sys.argv[1]).getroot()]
names = ["FIELD0", "FIELD1", "FIELD2"]
sys.exit(0 if records == [list(zip(names, row)) for row in [["2023-03-15", "'80s hits", "x"], ["=(", "b", "3"]]] else 1)
PY
[ ! -s "$work/data.err" ] || fail "a first row of data is warned of: $(cat "$work/data.err")"
"$gridconv" "$work/data.xml" "$work/data-back.csv" || fail "XML of data to CSV failed"
cmp -s "$work/data.csv" "$work/data-back.csv" || fail "the data read back from XML as: $(cat "$work/data-back.csv")"

# The byte-order mark: (file read, file written, whether the written file starts with it).
mark() { [ "$(head -c 3 "$1" | od -An -tx1 | tr -d ' \n')" = "efbbbf" ]; }
printf 'a,b\r\n' > "$work/ascii.csv"
printf '\357\273\277a,b\r\n' > "$work/marked.csv"
printf 'caf\303\251,b\r\n' > "$work/utf8.csv"
printf 'caf\351,b\r\n' > "$work/latin1.csv"
# Valid UTF-8 beside a byte that is none: read as Latin-1 where it is not, written as Latin-1.
printf 'caf\303\251,\351\r\n' > "$work/mixed.csv"
printf '<l><r><name>caf\303\251</name></r></l>' > "$work/utf8.xml"
for case in ascii.csv:no marked.csv:yes utf8.csv:yes latin1.csv:no mixed.csv:no utf8.xml:yes people.xml:no; do
  in=${case%:*}
  "$gridconv" "$work/$in" "$work/$in-copy.csv" || fail "$in to CSV failed"
  has=no; mark "$work/$in-copy.csv" && has=yes
  [ "$has" = "${case#*:}" ] || fail "$in written as CSV: byte-order mark $has, not ${case#*:}"
done
# Latin-1 stays Latin-1, byte for byte.
cmp -s "$work/latin1.csv" "$work/latin1.csv-copy.csv" || fail "the Latin-1 file was not kept byte for byte"
echo ok
