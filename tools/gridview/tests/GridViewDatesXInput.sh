#!/bin/sh
# Drives gridview --dates with real X input (xdotool, keys only). The When cell's editor edits the
# date and the time of day: F2 opens it, Alt+Down drops its calendar, Right and Enter pick the next
# day, a year typed at the end of the date moves on to the hour, an hour typed after a space and then
# raised by Up changes the time, and Enter stores both. The Day cell's date editor moves on to the next
# field by itself once a typed digit has changed one; a year-first date opens on its day and keeps
# its form; a day its month lacks is refused visibly and not stored. A file whose dates are written
# day first, which the grid's sort and save read so in the month-first locale, has its dates opened
# on the day they stand for, kept by F2 and Enter, and a day picked or stepped written day first;
# so has a column whose dates tell no order of their own (02/01/2025) beside one that tells day
# first (26/12/2024), as the file comes from one place. In a day-first column of dates alone, a
# time typed after the date is kept and a date typed into an empty cell takes the column's shape
# with no clock time. Ctrl+S writes the file after each step.
# The screens are kept as gridview-dates-<step>.png.
# Usage: GridViewDatesXInput.sh GRIDVIEW OUTDIR
set -u
gridview=$1
out=$2
. "$(dirname "$0")/../../XDisplayTest.sh"
. "$(dirname "$0")/GridViewSteps.sh"
needs_display
csv=$out/gridview-dates.csv
printf 'When,Day\n3/5/2024 2:30 PM,3/5/2024\n3/6/2024 9:15 AM,3/6/2024\n2024-03-01 10:30,2024-03-01\n' > "$csv"
start_window "gridview - $csv" "$gridview" "$csv" --dates
shot() { grab_screen "$out/gridview-dates-$1.png"; }
keys() { xdotool key "$@"; }
# The calendar: the program's other visible window.
popup() { for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do [ "$w" != "$win" ] && echo "$w"; done | head -1; }
# calendar_opens: Alt+Down, then waits until the calendar shows.
calendar_opens() {
  xdotool key alt+Down
  wait_until "$patience" test -n "$(popup)" || fail "Alt+Down dropped no calendar"
}
# calendar_takes KEYS...: the keys in the open calendar, the last of which closes it; waits until it has gone.
calendar_takes() {
  keys "$@"
  wait_until "$patience" test -z "$(popup)" || fail "the keys $* left the calendar open"
}
focus_window
# The When column spans x 65..295 of the window, Day from 297; rows are 22 high, under File's menu bar.
menu_bar=20
when=97
day=330
row1=$((34 + menu_bar))
row3=$((row1 + 44))
row2=$((row1 + 22))

# The grid opens on row 1's When cell. F2 opens its editor on the month.
edit "$when" "$row1"
shot when-open
# Alt+Down drops the calendar; Right moves to the next day and Enter takes it.
calendar_opens
shot when-calendar
calendar_takes Right Return
# End goes to the year; a new year typed moves on to the hour by itself.
keys End 2 0 2 5
# The hour typed after a space (a digit straight after the year would be its fifth, refused),
# then on to the minutes, Left back to it, Up raises it by one.
keys space 1 5 Left Up
shot when-time
keys Return
save '^3/6/2025 4:30 PM,' || fail "the date-and-time editor did not store the picked day and the new time"
shot when-stored

# The Day cell: the month typed moves on to the day, the day to the year; Enter stores.
edit "$day" "$row1" Right
keys 4 2 0
shot day-typed
keys Return
save '^3/6/2025 4:30 PM,4/20/2024$' || fail "the date editor did not move on after the month and the day"
# Its calendar shows week numbers.
edit "$day" "$row1"
calendar_opens
shot day-calendar
calendar_takes Down Return
keys Return
save '^3/6/2025 4:30 PM,4/27/2024$' || fail "the date editor's calendar did not pick a week later"

# Row 3 holds its dates year first, as files often do: the Day editor opens on that day, Enter
# without a change keeps the cell's text, and a day picked in the calendar is written year first.
edit "$day" "$row3" ctrl+End
shot year-first-open
keys Return
save '^2024-03-01 10:30,2024-03-01$' || fail "Enter without a change did not keep the year-first date"
edit "$day" "$row3"
calendar_opens
shot year-first-calendar
calendar_takes Right Return
keys Return
save '^2024-03-01 10:30,2024-03-02$' || fail "the calendar did not open on the cell's day, or the day was not written year first"
# A day its month lacks is refused where it was typed: 2024-02-30 typed over 2024-03-02 leaves
# the editor open on Enter, the 30 marked, and stores neither that nor 2024-02-02, a date nobody
# typed; Esc leaves the cell as it was.
edit "$day" "$row3"
keys Home 2 0 2 4 minus 0 2 minus 3 0
keys Return
refused_shown() {
  xwd -id "$win" -silent | xwdtopnm 2>/dev/null | pnmcut "$day" $((row3 - 8)) 100 16 | ppmhist -noheader |
    awk '$1 == 255 && $2 == 0 && $3 == 0 && $5 > 50 { found = 1 } END { exit !found }'
}
wait_for refused_shown || { shot day-refused; fail "the refused day is not marked, or Enter closed the editor"; }
shot day-refused
keys Escape
wait_for '! cell_is_white $day $row3' || fail "Esc did not close the refused date's editor"
save '^2024-03-01 10:30,2024-03-02$' || fail "a date with a refused day was stored"
# Saving while the refused day shows takes the editor away and keeps the cell's own date whole.
edit "$day" "$row3"
keys Home 2 0 2 4 minus 0 2 minus 3 0
wait_for refused_shown || fail "the refused day is not marked the second time"
save '^2024-03-01 10:30,2024-03-02$' || fail "a save while a refused day showed stored another date"
# From the time part of row 3's When editor (a date typed year first as the cell shows it, its day last, moves on to the hour), Alt+Down
# drops the calendar all the same; the day picked there keeps the time and the year-first form.
edit "$when" "$row3" Left
keys 2 0 2 5 minus 0 3 minus 0 2
calendar_opens
shot time-calendar
calendar_takes Right Return
keys Return
save '^2025-03-03 10:30,2024-03-02$' || fail "Alt+Down from the time part did not drop the calendar"

# A file written day first: 25/12/2024 tells the grid so, and 03/04/2025 is 3 April.
kill "$pid"
wait "$pid" 2>/dev/null
csv=$out/gridview-dates-day-first.csv
printf 'When,Day\n25/12/2024 09:30,25/12/2024\n03/04/2025 14:05,03/04/2025\n' > "$csv"
start_window "gridview - $csv" "$gridview" "$csv" --dates
focus_window
# F2 and Enter keep the date and time as the cell wrote them.
edit "$when" "$row1"
shot day-first-when-open
keys Return
save '^25/12/2024 09:30,25/12/2024$' || fail "F2 and Enter replaced the day-first date and time"
# The calendar opens on 3 April, and the day after it is written day first.
edit "$day" "$row2" Down Right
calendar_opens
shot day-first-calendar
calendar_takes Right Return
keys Return
save '^03/04/2025 14:05,04/04/2025$' || fail "the day picked after 3 April was not written 04/04/2025"
# The date-and-time editor opens on its day: Up steps it, and the time stays.
edit "$when" "$row2" Left
keys Up
shot day-first-when-stepped
keys Return
save '^04/04/2025 14:05,04/04/2025$' || fail "the day after 3 April 14:05 was not written 04/04/2025 14:05"
edit "$day" "$row1" Up Right
calendar_opens
shot day-first-december
calendar_takes Right Return
keys Return
save '^25/12/2024 09:30,26/12/2024$' || fail "the day picked after 25 December was not written 26/12/2024"
# A file whose Due column tells day first (26/12/2024) and whose paid dates tell nothing: the file
# comes from one place, so the Day editor on 02/01/2025 opens its calendar on 2 January, and the
# day after it is written day first.
kill "$pid"
wait "$pid" 2>/dev/null
csv=$out/gridview-dates-told-beside.csv
printf 'Name,Due,Day\na,26/12/2024,02/01/2025\nb,03/01/2025,03/01/2025\nc,15/02/2025,01/05/2027\n' > "$csv"
start_window "gridview - $csv" "$gridview" "$csv" --dates
focus_window
# Name and Due are 64 wide from x 65: Day begins at 195.
paid=235
edit "$paid" "$row1" Right Right
calendar_opens
shot told-beside-calendar
calendar_takes Right Return
keys Return
save '^a,26/12/2024,03/01/2025$' || fail "the day picked after 2 January was not written 03/01/2025"
# A day-first file whose When cells hold dates alone: a date and a time typed as the column shows
# them keep the time, and a date typed into an empty When cell is written as the column's other
# cells are, with no time of the edit.
kill "$pid"
wait "$pid" 2>/dev/null
csv=$out/gridview-dates-date-only.csv
printf 'When,Day\n25/12/2024,25/12/2024\n31/01/2025,31/01/2025\n,15/02/2025\n' > "$csv"
start_window "gridview - $csv" "$gridview" "$csv" --dates
focus_window
edit "$when" "$row2" Down
keys 1 6 slash 0 3 slash 2 0 2 5 space 1 4 colon 3 0
shot date-only-time-typed
keys Return
save '^16/03/2025 14:30,31/01/2025$' || fail "the time typed after a date-only cell's date was not kept"
edit "$when" "$row3" Down
keys 0 2 slash 0 3 slash 2 0 2 5
keys Return
save '^02/03/2025,15/02/2025$' || fail "the date typed into an empty cell was not written as the column's dates are"
echo "screens: $out/gridview-dates-*.png"
