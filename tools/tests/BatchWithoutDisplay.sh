#!/bin/sh
# A screenshot and a print draw without the display even when one is named: the program
# (memoview, gridview) never connects to it. The display here is a socket that only counts
# who connects to it.
# Usage: BatchWithoutDisplay.sh PROGRAM FILE OUTDIR
set -u
program=$1
file=$2
name=$(basename "$program")
work=$3/$name-batch-no-display
rm -rf "$work"
mkdir -p "$work"

# Listens as the X display :N on its abstract socket (the first a client tries) and
# writes one line to the log for each connection, which it closes at once.
/usr/bin/python3 - "$work" <<'EOF' &
import os, socket, sys
work = sys.argv[1]
listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
for number in range(4200, 4400):
    try:
        listener.bind("\0/tmp/.X11-unix/X%d" % number)
        break
    except OSError:
        continue
else:
    sys.exit("no free display number")
listener.listen(16)
listener.settimeout(60)
with open(os.path.join(work, "display.tmp"), "w") as out:
    out.write(":%d\n" % number)
os.rename(os.path.join(work, "display.tmp"), os.path.join(work, "display"))
try:
    while True:
        connection, _ = listener.accept()
        connection.close()
        with open(os.path.join(work, "connections"), "a") as log:
            log.write("connected\n")
except socket.timeout:
    pass
EOF
listener=$!
trap 'kill $listener 2>/dev/null' EXIT
while [ ! -e "$work/display" ]; do
  kill -0 $listener 2>/dev/null || { echo "the counting display did not start"; exit 1; }
  sleep 0.05
done
display=$(cat "$work/display")

for option in --screenshot --print; do
  said=$(env -u VISTRA_BACKEND -u WAYLAND_DISPLAY DISPLAY="$display" "$program" "$file" $option "$work/out$option" 2>&1) ||
    { echo "$name $option failed: $said"; exit 1; }
  [ -s "$work/out$option" ] || { echo "$name $option wrote nothing"; exit 1; }
  [ ! -e "$work/connections" ] || { echo "$name $option connected to the display $display"; exit 1; }
done
echo "drew without the display"
