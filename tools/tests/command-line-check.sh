#!/bin/sh
# A desktop program from a terminal: --help prints the usage and ends at once; without
# a display, or with one that cannot be opened, it says so and ends (1) instead of
# running unseen; an unknown argument ends it with the usage (2).
# Usage: command-line-check.sh PROGRAM NAME (NAME as the program names itself)
set -u
program=$1
name=$2
out=$(mktemp)
trap 'rm -f "$out"' EXIT
fail() { echo "$1"; cat "$out"; exit 1; }
# run EXPECTED-STATUS TEXT-EXPECTED ARGS...: within 20 seconds, or it hangs.
run() {
  expected=$1 text=$2
  shift 2
  env -u DISPLAY -u WAYLAND_DISPLAY -u VISTRA_BACKEND timeout 20 "$@" >"$out" 2>&1
  status=$?
  [ $status -ne 124 ] || fail "$* did not end"
  [ $status -eq "$expected" ] || fail "$* ended with $status, not $expected"
  grep -q "$text" "$out" || fail "$* did not say \"$text\""
}
run 0 "usage: $name" "$program" --help
run 1 "$name: no display.*DISPLAY is not set" "$program"
run 1 "cannot open the display \":1999\"" env DISPLAY=:1999 "$program"
run 2 "$name: unknown argument \"--bogus\"" "$program" --bogus
echo "ok"
