#!/bin/sh
# An XML file of the file's own names edited by real X keys (xdotool) and saved with Ctrl+S: the
# field names head the columns and the first record is a row to edit like the others; each field
# goes under its name's heading wherever its record holds it, a field only a later record has
# under a heading of its own; the list, the records and the fields keep their names, a cell
# emptied keeps the cells after it in their columns, and gridview reads the saved file back as it
# was shown. The screen is kept as
# gridview-xml.png.
# Usage: GridViewXmlXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
xml=$out/gridview-people.xml
# The second record holds its fields in another order, the third one a field the others lack.
printf '<?xml version="1.0" encoding="UTF-8"?>\n<people>\n<person><name>Avery</name><city>Lisbon</city><age>31</age></person>\n<person><age>45</age><name>Blake</name><city>Oslo</city></person>\n<person><name>Casey</name><phone>555</phone></person>\n</people>\n' > "$xml"
start_window "gridview - $xml" "$gridview" "$xml"
focus_window
# The cursor starts on the first record, below the field names: its city emptied, and the
# second record's age typed over.
xdotool key Right
drawn xdotool key Delete
xdotool key Down Right
xdotool type --delay 30 "46"
drawn xdotool key Return
grab_window "$out/gridview-xml.png"
xdotool key ctrl+s
wait_for 'grep -q "46" "$xml"' || true
saved=$(tr -d '\r' < "$xml")
expected='<?xml version="1.0" encoding="UTF-8" ?>
<people>
<person>
<name>Avery</name>
<city></city>
<age>31</age>
<phone></phone>
</person>
<person>
<name>Blake</name>
<city>Oslo</city>
<age>46</age>
<phone></phone>
</person>
<person>
<name>Casey</name>
<city></city>
<age></age>
<phone>555</phone>
</person>
</people>'
if [ "$saved" != "$expected" ]; then
  echo "the saved file does not keep the names and places the file had:"; cat "$xml"; exit 1
fi
echo "screen: $out/gridview-xml.png"
