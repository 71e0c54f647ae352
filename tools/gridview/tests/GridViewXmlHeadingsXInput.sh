#!/bin/sh
# Save As .xml of headings an XML name cannot hold, by real X keys (xdotool): File > Save As
# (Alt+F, A) writes the fields under names made of them (a"b as a_b), and a box after the save
# says so, naming the heading's cell and both names, as gridconv warns; a file whose headings are
# names already is saved without a box. The box is read as a screen reader reads it (through the
# accessibility bus of a session bus the test starts for itself) and kept as
# gridview-xmlheadings-box.png.
# Usage: GridViewXmlHeadingsXInput.sh GRIDVIEW OUTDIR
set -u
. "$(dirname "$0")/../../XDisplayTest.sh"
on_own_session_bus "$@"
gridview=$1
out=$2
needs_display
# dialog_text TITLE: the texts of the box titled TITLE that gridview ($pid) shows, on one line.
dialog_text() { timeout 10 /usr/bin/python3 "$(dirname "$0")/DialogText.py" "$pid" "$1" 2>/dev/null | tr '\n' ' '; }
work=$out/gridview-xmlheadings
rm -rf "$work"
mkdir -p "$work"
printf '"a""b",plain\n1,2\n' > "$work/quoted.csv"
printf 'name,town\nAnn,Rome\n' > "$work/plain.csv"

start_window "gridview - $work/quoted.csv" "$gridview" "$work/quoted.csv"
focus_window
choose_menu f a
file_dialog "Save As" "$work/quoted.xml"
focus_dialog gridview || { grab_screen "$out/gridview-xmlheadings-nobox.png"; echo "no box told of the heading renamed"; exit 1; }
grab_screen "$out/gridview-xmlheadings-box.png"
wait_for 'told=$(dialog_text gridview); case $told in *"A1: the heading \"a\"b\" names its field \"a_b\""*) true ;; *) false ;; esac' ||
  { echo "the box does not name the heading renamed: $told"; exit 1; }
xdotool key Return
wait_until "$patience" no_window_titled gridview || { echo "Enter did not close the box"; exit 1; }
grep -q '<a_b>1</a_b>' "$work/quoted.xml" || { echo "the XML written lacks the field a_b:"; cat "$work/quoted.xml"; exit 1; }
close_window
wait_until "$patience" sh -c "! kill -0 $pid 2>/dev/null" || { echo "gridview did not close"; exit 1; }

start_window "gridview - $work/plain.csv" "$gridview" "$work/plain.csv"
focus_window
choose_menu f a
file_dialog "Save As" "$work/plain.xml"
wait_until "$patience" test -s "$work/plain.xml" || { echo "Save As did not write plain.xml"; exit 1; }
sleep 1
no_window_titled gridview || { grab_screen "$out/gridview-xmlheadings-plainbox.png"; echo "a box showed for headings that are names"; exit 1; }
grep -q '<town>Rome</town>' "$work/plain.xml" || { echo "the XML written lacks the field town:"; cat "$work/plain.xml"; exit 1; }
echo "screen: $out/gridview-xmlheadings-box.png"
