#!/bin/sh
# The drop-down example's track bar by real X input (xdotool): focused by Tab from the time picker
# above it, and again after its popup was opened by a click on its button and closed by Escape,
# its face shows the value highlighted (a blank box shows one or two colours). Then the Due date:
# after Ctrl+A a typed date is read whole, and the value beside the field follows the digits typed
# before the field is left. The screens are kept as dropdowndemo-focus-*.png and
# dropdowndemo-due.png for a person to look at.
# Usage: DropDownDemoFocusXInput.sh DROPDOWNDEMO OUTDIR
set -u
demo=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
start_window "^Drop-down$" "$demo"
focus_window
window_origin
# The track bar's face: 190 x 21 at (736, 132) of the form, its button at the right end.
face_x=$((wx + 740)) face_y=$((wy + 136)) face_w=150 face_h=13
# shows_value SHOT: the screen is kept as SHOT once the face holds more than a blank box's colours
# (fails once the shared patience runs out).
shows_value() {
  shot=$1
  wait_for 'grab_screen "$shot"; [ "$(colours_in "$shot" $face_x $face_y $face_w $face_h)" -ge 3 ]'
}

# The time picker above it (at 736, 84), then Tab.
xdotool mousemove $((wx + 760)) $((wy + 94)) click 1 key Tab
shows_value "$out/dropdowndemo-focus-tab.png" || { echo "the track bar focused by Tab shows a blank face"; exit 1; }

# Its button opens the popup; Escape closes it and leaves the face focused.
shown=$(xdotool search --onlyvisible --name "" | wc -l)
xdotool mousemove $((wx + 916)) $((wy + 142)) click 1
wait_until "$patience" sh -c "[ \$(xdotool search --onlyvisible --name '' | wc -l) -gt $shown ]" ||
  { echo "the track bar's button opened no popup"; exit 1; }
xdotool key Escape
shows_value "$out/dropdowndemo-focus-escape.png" || { echo "the track bar after its popup shows a blank face"; exit 1; }

# The Due date (150 x 21 at 16, 258 of the form) and its value beside it (at 176, 258). A click
# past the date's text puts the caret in the year.
due_shot=$out/dropdowndemo-due.png
due_x=$((wx + 120)) due_y=$((wy + 268))
# due_picture X W: a fingerprint of the strip of the form from X, W wide, over the field's row.
due_picture() { grab_screen "$due_shot"; pngtopnm "$due_shot" | pnmcut $((wx + $1)) $((wy + 258)) "$2" 21 | md5sum; }
# settled_change X W BEFORE: waits until the strip (as due_picture) is no longer BEFORE and then
# looks the same twice running; sets strip to that picture.
settled_change() {
  strip_x=$1 strip_w=$2 strip_before=$3
  wait_for 'strip_now=$(due_picture $strip_x $strip_w); [ "$strip_now" != "$strip_before" ]' &&
    wait_for 'strip=$(due_picture $strip_x $strip_w); [ "$strip" = "$strip_now" ] || { strip_now=$strip; false; }'
}
# due_after KEYS...: sends the keys (xdotool commands) and waits until the field and its value
# have changed and settled; sets due to that picture.
due_after() {
  due_before=$(due_picture 16 260)
  xdotool "$@"
  settled_change 16 260 "$due_before" || { echo "the Due date did not change after: $*"; exit 1; }
  due=$strip
}
# Typed from its first field, 1/5/27 is 1/5/2027; Up in the year makes another date.
due_after mousemove $due_x $due_y click 1 key Home type --delay 20 1/5/27 key Tab
typed_from_home=$due
due_after mousemove $due_x $due_y click 1 key Up Tab
# Ctrl+A selects the whole date, and the same keys give the same date.
due_after mousemove $due_x $due_y click 1 key ctrl+a type --delay 20 1/5/27 key Tab
[ "$due" = "$typed_from_home" ] ||
  { echo "1/5/27 typed after Ctrl+A is not the date typed from the first field: $due_shot"; exit 1; }
# Two digits typed into the year wait for more, and the value beside already reads them; Tab,
# which takes them, then changes nothing.
value_before=$(due_picture 176 100)
xdotool mousemove $due_x $due_y click 1 type --delay 20 28
settled_change 176 100 "$value_before" ||
  { echo "the value beside the Due date stays while 28 shows in its year: $due_shot"; exit 1; }
value_typed=$strip
due_after key Tab
[ "$(due_picture 176 100)" = "$value_typed" ] ||
  { echo "Tab changed the Due date's value: the field showed another date than its value: $due_shot"; exit 1; }
echo "screens: $out/dropdowndemo-focus-tab.png $out/dropdowndemo-focus-escape.png $due_shot"
