#!/bin/sh
# The drop-down example's When, a date with its time, by real X keys (xdotool): after Ctrl+A,
# 1/1/10000 refuses its fifth year digit in the year, and the year typed again makes the date
# 1/1/2028 at the same time of day, as 1/1/2028 typed straight does; the fifth digit never goes
# on into the hour. Its time has 12 hours: 22:15 typed is 10:15 PM, and 13:99 AM is refused, the
# time staying as it was. The value beside the field (yyyy-mm-dd hh:nn) is compared, the screens kept as
# dropdowndemo-when-*.png for a person to look at.
# Usage: DropDownDemoWhenXInput.sh DROPDOWNDEMO OUTDIR
set -u
demo=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
start_window "^Drop-down$" "$demo"
focus_window
window_origin
shot=$out/dropdowndemo-when.png
# When (250 x 21 at 16, 204 of the form) with its value beside it (at 272, 204); the Remark
# field (at 16, 320) takes the focus away.
when_x=$((wx + 60)) when_y=$((wy + 214))
remark_x=$((wx + 60)) remark_y=$((wy + 330))
# value_picture: a fingerprint of the value beside When.
value_picture() { grab_screen "$shot"; pngtopnm "$shot" | pnmcut $((wx + 272)) $((wy + 204)) 100 21 | md5sum; }
# typed_whole KEYS...: Ctrl+A in When, the keys typed, and the Remark field clicked; waits until
# the value has changed and settled, and sets value to that picture.
typed_whole() {
  before=$(value_picture)
  xdotool mousemove $when_x $when_y click 1 key ctrl+a type --delay 40 "$1"
  xdotool mousemove $remark_x $remark_y click 1
  wait_for 'now=$(value_picture); [ "$now" != "$before" ]' &&
    wait_for 'value=$(value_picture); [ "$value" = "$now" ] || { now=$value; false; }' ||
    { echo "the value beside When did not change after $1"; exit 1; }
}
typed_whole 1/1/100002028
refused_then_typed=$value
cp "$shot" "$out/dropdowndemo-when-fifth-digit.png"
typed_whole 1/1/2027
typed_whole 1/1/2028
[ "$value" = "$refused_then_typed" ] ||
  { echo "1/1/10000 then 2028 is not 1/1/2028 at the time of day it had: $out/dropdowndemo-when-fifth-digit.png"; exit 1; }
cp "$shot" "$out/dropdowndemo-when-typed.png"

typed_whole "3/5/2027 10:15 PM"
quarter_past_ten_pm=$value
typed_whole "3/5/2027 9:30 AM"
typed_whole "3/5/2027 22:15"
[ "$value" = "$quarter_past_ten_pm" ] ||
  { echo "3/5/2027 22:15 is not 10:15 PM that day: $shot"; exit 1; }
cp "$shot" "$out/dropdowndemo-when-hour-of-day.png"
# 13:99 AM: the date before it lands, the time stays 10:15 PM, and the field shows the refusal.
before=$(value_picture)
xdotool mousemove $when_x $when_y click 1 key ctrl+a type --delay 40 "4/5/2027 13:99 AM"
wait_for 'now=$(value_picture); [ "$now" != "$before" ]' || { echo "4/5/2027 did not land"; exit 1; }
sleep 0.5
grab_screen "$shot"
cp "$shot" "$out/dropdowndemo-when-time-refused.png"
xdotool mousemove $remark_x $remark_y click 1
sleep 0.5
refused=$(value_picture)
typed_whole "3/5/2027 22:15"
typed_whole "4/5/2027 10:15 PM"
[ "$value" = "$refused" ] ||
  { echo "4/5/2027 13:99 AM did not keep the time 10:15 PM: $out/dropdowndemo-when-time-refused.png"; exit 1; }
echo "screens: $out/dropdowndemo-when-fifth-digit.png $out/dropdowndemo-when-typed.png $out/dropdowndemo-when-hour-of-day.png $out/dropdowndemo-when-time-refused.png"
