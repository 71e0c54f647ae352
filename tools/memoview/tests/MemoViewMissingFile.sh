#!/bin/sh
# A print or a screenshot of a file that does not exist fails: a message naming the file, exit
# status 1, and no PDF or picture written.
# Usage: MemoViewMissingFile.sh MEMOVIEW OUTDIR
set -u
memoview=$1
work=$2/memoview-missing-file
rm -rf "$work"
mkdir -p "$work"
missing=$work/no-such-file.txt
for option in --print --screenshot; do
  output=$work/output$option
  said=$(VISTRA_BACKEND=headless "$memoview" "$missing" $option "$output" 2>&1)
  status=$?
  [ $status -eq 1 ] || { echo "$option of a missing file ended with $status: $said"; exit 1; }
  echo "$said" | grep -qF "memoview: cannot read $missing" || { echo "$option said: $said"; exit 1; }
  [ ! -e "$output" ] || { echo "$option of a missing file wrote $output"; exit 1; }
done
echo "refused"
