# Steps shared by the developer programs' tests on a real display: sourced by
# each test script, which drives its program with xdotool afterwards.

# How many seconds a step waits for what it expects (a window, the focus, a file
# written, a title) before the test fails: generous, for a busy two-core machine
# with other tests beside it. Every wait returns as soon as it sees what it waits for.
patience=30

# xdotool reads the text it types and the names it searches for in the locale's encoding: in the
# C locale a fresh system starts in, it refuses every character outside ASCII. It reads them as
# UTF-8 here, whatever the locale; the programs under test keep the test's own locale, and take
# what is typed as UTF-8 in any. No call waits for good: a --sync waits until the window manager
# has done what was asked, which a busy one may never do for a window that has just gone.
xdotool() { LC_ALL=C.UTF-8 timeout 120 xdotool "$@"; }

# Without a display or the tools the test is skipped (77), or fails under CI.
# Runs the script again ("$@" its arguments) on a session bus of its own, on which the
# accessibility bus its windows are read through starts: a question's text is read as a screen
# reader reads it. What the bus says of the services it starts is no part of the test's output.
on_own_session_bus() {
  if [ -z "${ON_OWN_SESSION_BUS:-}" ]; then
    if ! command -v dbus-run-session >/dev/null 2>&1 ||
       ! /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null; then
      echo "needs dbus-run-session and python3-gi with Atspi"
      [ "${CI:-}" = "true" ] && exit 1
      exit 77
    fi
    ON_OWN_SESSION_BUS=1 exec dbus-run-session -- "$0" "$@" 3>&1 4>&2 >/dev/null 2>&1
  fi
  exec 1>&3 2>&4 3>&- 4>&-
}

needs_display() {
  missing=""
  for tool in xdotool xwd xwdtopnm pnmtopng scrot xclip; do command -v $tool >/dev/null 2>&1 || missing="$missing $tool"; done
  if [ -z "${DISPLAY:-}" ] || [ -n "$missing" ]; then
    echo "needs a display and:$missing"
    [ "${CI:-}" = "true" ] && exit 1
    exit 77
  fi
}

# Scripts that start a small GTK program of their own (a drag source or drop target) need
# Python's GTK 3 binding; sets py to the interpreter.
needs_python_gtk() {
  py=/usr/bin/python3
  if ! "$py" -c 'import gi; gi.require_version("Gtk", "3.0")' 2>/dev/null; then
    echo "needs python3-gi with GTK 3"
    [ "${CI:-}" = "true" ] && exit 1
    exit 77
  fi
}

# Scripts that write workbooks with python3-xlwt and read them with python3-xlrd need both.
needs_python_xls() {
  if ! /usr/bin/python3 -c "import xlrd, xlwt" 2>/dev/null; then
    echo "needs python3-xlrd and python3-xlwt"
    [ "${CI:-}" = "true" ] && exit 1
    exit 77
  fi
}

# first_column_kinds FILE ROWS: the first ROWS cells of the first column of the workbook FILE as
# python3-xlrd reads them, a line each: the cell's type (2 a number, 3 a date), its number to ten
# decimals (0 for a text) and its number format.
first_column_kinds() {
  /usr/bin/python3 - "$1" "$2" <<'PY'
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
for row in range(int(sys.argv[2])):
    cell = sheet.cell(row, 0)
    print("%d %.10f %s" % (cell.ctype, cell.value if cell.ctype in (2, 3) else 0,
                           book.format_map[book.xf_list[cell.xf_index].format_key].format_str))
PY
}

# needs_soffice: LibreOffice, the independent program that writes or reads a test's workbook.
needs_soffice() {
  if ! command -v soffice >/dev/null 2>&1; then
    echo "needs LibreOffice (soffice)"
    [ "${CI:-}" = "true" ] && exit 1
    exit 77
  fi
}

# start_window_manager: runs openbox on the display until the script ends (before start_window),
# for tests of what a desktop's focus handling gives a window; skipped (77) without it.
start_window_manager() {
  command -v openbox >/dev/null 2>&1 || { echo "needs openbox"; [ "${CI:-}" = "true" ] && exit 1; exit 77; }
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  trap 'kill $wm 2>/dev/null' EXIT
  wait_until "$patience" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window' || true
  # openbox names itself on the root window before it takes over the windows mapped: a window
  # mapped in that gap can stay unmapped for good. A window of another program shown through
  # it proves it ready; a probe lost in the gap is given up after a while and another tried.
  wait_until "$patience" window_manager_shows_a_probe ||
    { echo "the window manager showed no window"; exit 1; }
}

# window_manager_shows_a_probe: maps a small window of another program (xlogo) and tells
# whether the window manager showed it within a few seconds; the probe ends either way.
window_manager_shows_a_probe() {
  xlogo -name wmprobe -geometry 16x16+0+0 >/dev/null 2>&1 &
  probe=$!
  shown=1
  wait_until 3 sh -c 'for w in $(xdotool search --classname "^wmprobe$" 2>/dev/null); do
    xwininfo -id "$w" 2>/dev/null | grep -q "Map State: IsViewable" && exit 0; done; exit 1' && shown=0
  kill "$probe" 2>/dev/null
  wait "$probe" 2>/dev/null
  return "$shown"
}

# start_file_drag_source SCRIPT FILE: after start_window, starts another program's window
# (a python3-gi script titled "file drag source") that drags FILE out; it ends with the script,
# and sw is set to its window once it shows. What the source says of its drags goes to
# drag_log, for drag_file.
start_file_drag_source() {
  drag_log=$(mktemp)
  "$py" "$1" "$2" 800 100 > "$drag_log" &
  source=$!
  trap 'kill $pid $source ${wm:-} 2>/dev/null; rm -f "$drag_log"' EXIT
  wait_until "$patience" sh -c 'xdotool search --name "file drag source" >/dev/null 2>&1'
  sw=$(xdotool search --name "file drag source" | head -1)
  [ -n "$sw" ] || { echo "the file drag source did not appear"; exit 1; }
}

# drag_file X Y: drags the source's file with the real pointer onto $win at X Y, as a hand does:
# presses on the source and moves until the source has begun a drag, then moves over $win in
# steps until it takes the drag, and lets go there.
drag_file() {
  drags_before=$(grep -c "drag begun" "$drag_log")
  xdotool mousemove --window "$sw" 120 70 mousedown 1
  for step in 8 20 40; do xdotool mousemove --window "$sw" $((120 + step)) 70; done
  wait_for '[ "$(grep -c "drag begun" "$drag_log")" -gt "$drags_before" ]' ||
    { echo "pressing and moving on the file drag source began no drag"; exit 1; }
  accepted_before=$(grep -c "drag accepted" "$drag_log")
  for step in 3 2 1 0; do xdotool mousemove --window "$win" $(($1 + step * 10)) "$2"; done
  wait_for '[ "$(grep -c "drag accepted" "$drag_log")" -gt "$accepted_before" ]' ||
    { echo "the window under the pointer did not take the dragged file"; exit 1; }
  xdotool mouseup 1
}

# start_window TITLE PROGRAM ARGS...: starts the program, ended when the script
# ends, and sets win to its window once one titled TITLE is shown (mapped and viewable) and
# painted: a window mapped on a busy machine can stay one black box for a while, and a picture
# taken then is no "before" to compare with.
start_window() {
  title=$1
  shift
  "$@" &
  pid=$!
  trap 'kill $pid ${wm:-} 2>/dev/null' EXIT
  wait_until "$patience" window_viewable "$title" || { echo "the window \"$title\" did not show"; exit 1; }
  wait_until "$patience" window_painted "$win" || { echo "the window \"$title\" was never painted"; exit 1; }
}

# window_viewable TITLE: sets win to a window whose title holds TITLE and that is viewable
# (mapped, and its parents too); fails when there is none.
window_viewable() {
  for candidate in $(xdotool search --name "$1" 2>/dev/null); do
    if xwininfo -id "$candidate" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      win=$candidate
      return 0
    fi
  done
  return 1
}

# start_composite_manager: runs xcompmgr until the script ends and waits until it has taken the
# screen's compositing (owns _NET_WM_CM_S0), so that a program started afterwards makes its
# layered windows for it at once; skipped (77) without it.
start_composite_manager() {
  command -v xcompmgr >/dev/null 2>&1 || { echo "needs xcompmgr"; [ "${CI:-}" = "true" ] && exit 1; exit 77; }
  xcompmgr &
  cm=$!
  wait_until "$patience" composite_manager_running || { echo "xcompmgr did not take the screen"; exit 1; }
}
composite_manager_running() {
  /usr/bin/python3 - <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XGetSelectionOwner.restype = ctypes.c_ulong
x.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
display = x.XOpenDisplay(None)
sys.exit(0 if display and x.XGetSelectionOwner(display, x.XInternAtom(display, b"_NET_WM_CM_S0", 0)) else 1)
PY
}

# grab_window FILE: the window's picture as PNG.
grab_window() { xwd -id "$win" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$1"; }

# grab_screen FILE: the whole screen as PNG, popups included, read from the
# screen in one piece. "xwd -root" is not used: once windows use a visual other
# than the root's (GTK picks a GL-capable one on Xvfb), it pieces the picture
# together window by window and shows some popups as black boxes.
grab_screen() { scrot -o "$1"; }

# colours_in FILE X Y W H: how many distinct colours the rectangle of a PNG holds
# (one for a blank or black box).
colours_in() { pngtopnm "$1" | pnmcut "$2" "$3" "$4" "$5" | ppmhist -noheader | wc -l; }

# new_window BEFORE: the largest visible window that is not in the list BEFORE (the output of
# "xdotool search --onlyvisible --name ''" taken earlier): a hint or balloon that has come up.
new_window() {
  for w in $(xdotool search --onlyvisible --name "" 2>/dev/null); do
    echo "$1" | grep -qx "$w" && continue
    eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)"
    echo "$((WIDTH * HEIGHT)) $w"
  done | sort -n | tail -1 | cut -d' ' -f2
}

# window_rect WINDOW: sets rx, ry, rw and rh to WINDOW's place and size on the screen.
window_rect() {
  eval "$(xdotool getwindowgeometry --shell "$1" | sed -n 's/^X=/rx=/p; s/^Y=/ry=/p; s/^WIDTH=/rw=/p; s/^HEIGHT=/rh=/p')"
}

# reads_as_text FILE X Y W H "R G B": whether the rectangle of a PNG shows text on the background
# R G B, as a person reads it: that colour is the rectangle's commonest, and at least 15 of its
# pixels are dark and grey (text; a blue or red icon does not count). A box drawn black, or a
# window never painted, fails.
reads_as_text() {
  pngtopnm "$1" | pnmcut "$2" "$3" "$4" "$5" | ppmhist -noheader | awk -v bg="$6" '
    NR == 1 { background = ($1 " " $2 " " $3) == bg }
    { hi = $1; lo = $1; for (i = 2; i <= 3; i++) { if ($i > hi) hi = $i; if ($i < lo) lo = $i } }
    $4 < 110 && hi - lo < 40 { dark += $5 }
    END { exit !(background && dark >= 15) }'
}

# window_origin: sets wx and wy to the screen position of $win's client area.
window_origin() { eval "$(xdotool getwindowgeometry --shell "$win" | sed -n 's/^X=/wx=/p; s/^Y=/wy=/p')"; }

# wait_until SECONDS COMMAND...: runs COMMAND every tenth of a second until it
# succeeds or SECONDS have passed; fails in the second case. Timers that show a
# hint or a balloon fire late on a loaded machine, so tests wait for the effect
# instead of sleeping a fixed time. COMMAND may wait in turn: each wait keeps its own deadline.
wait_until() {
  local deadline
  deadline=$(( $(date +%s) + $1 ))
  shift
  until "$@"; do
    [ "$(date +%s)" -ge "$deadline" ] && return 1
    sleep 0.1
  done
}

# wait_for 'CODE': waits with the shared patience until the shell code CODE succeeds; the code
# may use the script's own functions and variables, and the variables it sets stay set. The
# positional parameters ($1 ...) inside it are not the caller's.
wait_for() { wait_until "$patience" eval "$1"; }

# focus_window [WINDOW]: gives WINDOW ($win by default) the keyboard focus and waits until
# it has it. On a loaded machine keys sent before that reach nobody; the test fails plainly
# instead.
focus_window() {
  target=${1:-$win}
  wait_until "$patience" focus_taken "$target" || { echo "the window $target never got the keyboard focus"; exit 1; }
}

# focus_taken WINDOW: WINDOW has the keyboard focus; when it has not, it is asked for once more,
# since a busy window manager may drop an activation rather than carry it out late.
focus_taken() {
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
  xdotool windowactivate "$1" 2>/dev/null || xdotool windowfocus "$1" 2>/dev/null
  sleep 0.2
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}

# open_menu LETTER: opens the menu bar's menu by Alt+LETTER and waits until its popup shows,
# painted (keys sent before that reach the window under it); sets menu to the popup.
open_menu() {
  menu_windows_before=$(xdotool search --onlyvisible --name "" 2>/dev/null)
  xdotool key "alt+$1"
  wait_for 'menu=$(new_window "$menu_windows_before"); [ -n "$menu" ] && window_painted "$menu"' ||
    { echo "Alt+$1 opened no menu"; exit 1; }
}

# close_menu [KEY]: closes the open menu by KEY (Escape by default) and waits until it has gone.
close_menu() {
  xdotool key "${1:-Escape}"
  wait_for '! xwininfo -id "$menu" 2>/dev/null | grep -q "Map State: IsViewable"' ||
    { echo "${1:-Escape} left the menu open"; exit 1; }
}

# window_painted WINDOW: WINDOW shows more than one colour (a window not yet drawn is one flat box).
window_painted() { [ "$(xwd -id "$1" -silent 2>/dev/null | xwdtopnm 2>/dev/null | ppmhist -noheader | wc -l)" -gt 1 ]; }

# click_for_keys X Y: clicks $win at X Y and waits until the click has given it the keyboard.
click_for_keys() {
  xdotool mousemove --window "$win" "$1" "$2" click 1
  wait_for '[ "$(xdotool getwindowfocus)" = "$win" ]' || { echo "a click on the window did not give it the keyboard"; exit 1; }
}

# choose_menu LETTER KEY: opens the menu bar's menu by Alt+LETTER, waits until its popup shows,
# and chooses the item by KEY.
choose_menu() {
  open_menu "$1"
  xdotool key "$2"
}

# focus_dialog TITLE: waits until a window titled exactly TITLE shows, painted, and gives it the
# keyboard; sets dialog to it. Fails when none comes within the shared patience. A key sent to a
# box before it has drawn itself can reach no button.
focus_dialog() {
  dialog_title=$1
  wait_for 'dialog=$(xdotool search --onlyvisible --name "^$dialog_title\$" 2>/dev/null | head -1); [ -n "$dialog" ] && window_painted "$dialog"' ||
    return 1
  focus_window "$dialog"
}

# window_picture [WINDOW]: a fingerprint of WINDOW's ($win by default) picture as it is now.
window_picture() { xwd -id "${1:-$win}" -silent 2>/dev/null | md5sum; }

# redrawn_since PICTURE [WINDOW]: waits until WINDOW's ($win by default) picture is no longer
# PICTURE (taken with window_picture before a step) and has then settled: the step's effect drawn
# whole, not half way. Fails when that does not come within the shared patience.
redrawn_since() {
  redrawn_target=${2:-$win}
  redrawn_before=$1
  wait_for '[ "$(window_picture "$redrawn_target")" != "$redrawn_before" ]' && settled "$redrawn_target"
}

# drawn COMMAND...: runs COMMAND (keys or clicks for $win) and waits until the window shows its
# effect drawn whole, before a picture is taken of it; the test fails when the window does not change.
drawn() {
  drawn_before=$(window_picture)
  "$@"
  redrawn_since "$drawn_before" || { echo "the window did not change after: $*"; exit 1; }
}

# settled [WINDOW]: waits until WINDOW's ($win by default) picture looks the same twice running.
settled() {
  settled_target=${1:-$win}
  settled_last=$(window_picture "$settled_target")
  wait_for 'settled_now=$(window_picture "$settled_target"); [ "$settled_now" = "$settled_last" ] || { settled_last=$settled_now; false; }'
}

# window_titled TITLE: a window titled exactly TITLE is on the screen.
window_titled() { [ -n "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ]; }
no_window_titled() { ! window_titled "$1"; }

# file_dialog TITLE NAME: answers the file dialog titled TITLE with the file NAME and Enter,
# and waits until the dialog has gone. The save dialog's name field has the focus; an open
# dialog (titled "Open ...") types into its location field (Ctrl+L).
# The dialog goes the moment it takes Return, so one still there long after did not take it: a
# Return that comes while the field's completion list closes is dropped by the toolkit
# ("gtk_widget_event: assertion ... failed"), or picks the list's row under the pointer. A
# person then answers the dialog again, and so does this.
file_dialog() {
  for answer in first again; do
    focus_dialog "$1" || { [ $answer = again ] && no_window_titled "$1" && return 0; echo "no \"$1\" dialog"; exit 1; }
    case $1 in Open*) xdotool key ctrl+l ;; esac
    xdotool key ctrl+a
    type_in_field "$2"
    xdotool key Return
    wait_until 10 no_window_titled "$1" && return 0
    echo "the \"$1\" dialog did not take Return ($answer answer)"
  done
  wait_until "$patience" no_window_titled "$1" || { echo "the \"$1\" dialog stays"; exit 1; }
}

# type_in_field TEXT [HOLDS]: types TEXT into the text field that has the keyboard and checks
# that the field then holds HOLDS (TEXT by default), read back through the clipboard. A field
# holding anything else fails the test at once, naming what it holds: typing it again would hide
# a program that loses or repeats keys.
type_in_field() {
  typed_text=$1
  field_holds=${2:-$1}
  xdotool type --delay 20 "$typed_text"
  field_read=$(field_text) || { echo "the field's text could not be read back"; exit 1; }
  [ "$field_read" = "$field_holds" ] && return 0
  echo "the field holds \"$field_read\", not \"$field_holds\""
  exit 1
}

# field_text: the text of the text field that has the keyboard, all of it selected (Ctrl+A) and
# copied (Ctrl+C); fails when no copy comes within the shared patience.
field_text() { copied_text xdotool key ctrl+a ctrl+c; }

# copied_text COMMAND...: runs COMMAND (keys that copy) and prints the clipboard's text once the
# copy has taken the clipboard (empty when it offers no plain text); fails when no copy comes within
# the shared patience. The clipboard first holds a mark of ours, so a copy not made yet is not
# taken for the program's.
copied_text() {
  printf '%s' '(not copied yet)' | xclip -selection clipboard >/dev/null 2>&1
  wait_for '[ "$(clipboard_text)" = "(not copied yet)" ]' || return 1
  "$@"
  wait_for '[ "$(clipboard_text)" != "(not copied yet)" ]' || return 1
  clipboard_text
}

# clipboard_text: the clipboard's text; a program that does not answer within 5 s gives none.
clipboard_text() { timeout 5 xclip -o -selection clipboard 2>/dev/null; }

# close_window [WINDOW]: asks WINDOW ($win by default) to close as a window manager does for
# Alt+F4 or the title bar's close button (WM_DELETE_WINDOW); the displays of the tests run no
# window manager that would turn the keys into that request.
close_window() {
  /usr/bin/python3 - "${1:-$win}" <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
display = x.XOpenDisplay(None)
window = int(sys.argv[1])
e = Event()
e.xclient.type = 33  # ClientMessage
e.xclient.window = window
e.xclient.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
e.xclient.format = 32
e.xclient.l[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(display, window, 0, 0, ctypes.byref(e))
# A round trip, not a flush: the server has taken the request before this
# client goes. Flushed and gone at once, the request was now and then lost on
# a loaded machine, and the window never heard it.
x.XSync(display, 0)
PY
}
