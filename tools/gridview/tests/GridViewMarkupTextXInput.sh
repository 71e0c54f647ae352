#!/bin/sh
# A CSV file whose notes begin with tags, by real X input (xdotool): each note shows as the text it
# is ("<p>para</p>" takes more ink than "para"), F2 opens Avery's long note on every line it wraps
# to (the editor reaches over Blake's row) holding all of it, tags and "&" too, and Save As .html
# writes the notes escaped, as text, a link's tags and address included. gridconv writes the same
# page from the file.
# The screen with the editor open is kept as gridview-markuptext.png.
# Usage: GridViewMarkupTextXInput.sh GRIDVIEW GRIDCONV OUTDIR
set -u
gridview=$1
gridconv=$2
out=$3
. "$(dirname "$0")/../../XDisplayTest.sh"
needs_display
work=$out/gridview-markuptext
rm -rf "$work"
mkdir -p "$work"
csv=$work/notes.csv
note='<b>not html</b> & ampersand and a tail of words long enough to wrap past the widest column fitted'
printf 'Name,Note\nAvery,%s\nBlake,<p>para</p>\nCora,para\nDale,<a href="http://x.org/">link</a>\n' "$note" > "$csv"
# The Note cell of grid row ROW (1: Avery, 2: Blake ...): its picture and the pixels of its text.
note_cell() { xwd -id "$win" -silent | xwdtopnm 2>/dev/null | pnmcut 130 $((43 + ($1 - 1) * 22)) 180 18; }
ink() { note_cell "$1" | ppmhist -noheader | awk '$1 < 200 || $2 < 200 || $3 < 200 { dark += $5 } END { print dark + 0 }'; }
start_window "gridview - $csv" "$gridview" "$csv"
settled
focus_window
[ "$(ink 2)" -gt $(( $(ink 3) + 40 )) ] ||
  { echo "<p>para</p> is drawn as markup: $(ink 2) dark pixels beside $(ink 3) of para"; exit 1; }

# The grid opens on Avery's name; Right goes to the note.
blake=$(note_cell 2 | md5sum)
xdotool key Right
drawn xdotool key F2
grab_window "$out/gridview-markuptext.png"
[ "$(note_cell 2 | md5sum)" != "$blake" ] ||
  { echo "the editor shows one line of the long note: Blake's row is not covered by its next line"; exit 1; }
held=$(copied_text xdotool key ctrl+a ctrl+c) || { echo "Ctrl+C in the editor copied nothing"; exit 1; }
[ "$held" = "$note" ] || { echo "the editor holds \"$held\", not the note"; exit 1; }
xdotool key Escape

# contains FILE TEXT...: FILE holds every TEXT.
contains() {
  file=$1
  shift
  for text in "$@"; do grep -qF -- "$text" "$file" || { echo "$file lacks $text:"; cat "$file"; exit 1; }; done
}
escaped='&lt;b&gt;not html&lt;/b&gt; &amp; ampersand'
choose_menu f a
file_dialog "Save As" "$work/gridview.html"
wait_until "$patience" test -s "$work/gridview.html" || { echo "Save As did not write gridview.html"; exit 1; }
contains "$work/gridview.html" "$escaped" '>&lt;p&gt;para&lt;/p&gt;<' '&lt;a href=&quot;http://x.org/&quot;&gt;link&lt;/a&gt;'
VISTRA_BACKEND=headless "$gridconv" "$csv" "$work/gridconv.html" >/dev/null 2>&1 ||
  { echo "gridconv could not convert $csv"; exit 1; }
contains "$work/gridconv.html" "$escaped" '>&lt;p&gt;para&lt;/p&gt;<' '&lt;a href=&quot;http://x.org/&quot;&gt;link&lt;/a&gt;'
echo "screen: $out/gridview-markuptext.png"
