# What the kept-workbook tests share: a workbook's features, each as LibreOffice and python3-xlrd
# read it, compared between the workbook a save should give and the one it gave. Sourced with
# $work set and kept_here naming this folder; needs LibreOffice and python3-xlrd.
kept_profile=$work/kept-profile

# features FILE...: "FILE<TAB>READER FEATURE<TAB>VALUE" for each feature of each workbook, as
# LibreOffice (one run for all) and python3-xlrd read it.
features() {
  /usr/bin/python3 "$kept_here/KeptWorkbookOffice.py" \
    "soffice -env:UserInstallation=file://$kept_profile --headless" describe "$@" | sed 's/\t/\toffice /'
  /usr/bin/python3 "$kept_here/KeptWorkbookXlrd.py" describe "$@" | sed 's/\t/\txlrd /'
}

# office_edit IN OUT OPERATION...: IN as LibreOffice changes it by the operations (KeptWorkbookOffice.py).
office_edit() {
  /usr/bin/python3 "$kept_here/KeptWorkbookOffice.py" \
    "soffice -env:UserInstallation=file://$kept_profile --headless" edit "$@"
}

# kept_table PATH EXPECTED ACTUAL FEATURES [IGNORED]: a row "PATH<TAB>FEATURE<TAB>kept|changed|lost"
# for each feature EXPECTED has in the FEATURES file (lines from features()), then a count of each;
# features matching the extended regular expression IGNORED are left out (a cell the edit typed).
# Returns non-zero when one is not kept.
kept_table() {
  awk -F '\t' -v path="$1" -v expected="$2" -v actual="$3" -v ignored="${5:-^$}" '
    $2 ~ ignored { next }
    $1 == expected { want[$2] = $3; order[++n] = $2 }
    $1 == actual { got[$2] = $3; has[$2] = 1 }
    END {
      for (i = 1; i <= n; ++i) {
        f = order[i]
        state = !(f in has) ? "lost" : got[f] == want[f] ? "kept" : "changed"
        ++count[state]
        printf "%s\t%s\t%s", path, f, state
        if (state == "changed") printf "\t(%s, not %s)", got[f], want[f]
        printf "\n"
      }
      printf "%s: %d kept, %d changed, %d lost\n", path, count["kept"], count["changed"], count["lost"]
      if (n == 0) printf "%s: %s has no features\n", path, expected
      exit n == 0 || count["changed"] + count["lost"] > 0
    }' "$4"
}

# edited_features FEATURES AS_READ EDITED CHANGE...: lines "EDITED<TAB>FEATURE<TAB>VALUE" of what
# a person's edits of AS_READ are to give: the features FEATURES holds of AS_READ, each CHANGE
# ("READER FEATURE<TAB>VALUE") in place of the one it names.
edited_features() {
  features_file=$1 as_read=$2 edited=$3
  shift 3
  printf '%s\n' "$@" | awk -F '\t' -v as_read="$as_read" -v edited="$edited" '
    NR == FNR { change[$1] = $2; next }
    $1 == as_read { print edited "\t" $2 "\t" ($2 in change ? change[$2] : $3) }' - "$features_file"
}

# A person's Page Setup, the same in every program: fill_page_setup takes the Page Setup window
# open ($dialog, of XDisplayTest.sh) through its keys (left margin 30 mm, right 15 mm, the columns
# fitted to the page's width, a header, a footer), keeps a screen of it in $work and closes it by
# OK. page_setup_features FEATURES AS_READ EDITED [CHANGE...] gives what it and US Letter
# (print_on_letter) are to leave of AS_READ (edited_features), as LibreOffice reads it: the
# landscape sheet on Letter, the other margins, the page number after the footer, the pages
# fitted in place of a scale (which the sheet keeps for when fitting is turned off), each CHANGE
# given, and every other feature as read.
fill_page_setup() {
  for field in "l 30" "r 15" "h Edited header" "o Edited footer"; do
    xdotool key --window "$dialog" "alt+${field%% *}" ctrl+a
    xdotool type --delay 20 "${field#* }"
  done
  xdotool key --window "$dialog" alt+f
  settled "$dialog"
  grab_screen "$work/page-setup.png"
  xdotool key Return
  wait_until "$patience" no_window_titled "Page Setup" || { echo "OK did not close the Page Setup window"; exit 1; }
}
page_setup_features() {
  margins=$(awk -F '\t' -v f="$2" '$1 == f && $2 == "office print margins" { split($3, m, " "); print m[3], m[4] }' "$1")
  features_file=$1 as_read=$2 edited=$3
  shift 3
  edited_features "$features_file" "$as_read" "$edited" "office print margins	30 15 $margins" \
    "office print header	Edited header" "office print footer	Edited footer 1" "office print fit	1 0" \
    "office print scale	100" "office print paper	279x216" "$@"
}

# print_on_letter: the print dialog, just opened, given US Letter on its Page Setup tab (past Only
# print and Scale; the print system's 141st paper, its list opened by Space) and printed by Alt+P to a file, output.pdf in the
# folder the program runs in; a screen of the paper chosen is kept in $work.
print_on_letter() {
  dialog=""
  wait_for 'dialog=$(xdotool search --onlyvisible --name "^Print$" 2>/dev/null | head -1); [ -n "$dialog" ]' ||
    { echo "File > Print opened no print dialog"; exit 1; }
  wait_for 'window_painted "$dialog"' && settled "$dialog" || { echo "the print dialog is never drawn whole"; exit 1; }
  focus_window "$dialog"
  before=$(window_picture "$dialog")
  xdotool key --window "$dialog" ctrl+Page_Down
  redrawn_since "$before" "$dialog" && settled "$dialog" || { echo "Ctrl+Page Down did not show the Page Setup tab"; exit 1; }
  xdotool key --window "$dialog" Tab Tab Tab
  settled "$dialog"
  xdotool key --window "$dialog" space
  sleep 1
  xdotool key Home
  for i in $(seq 140); do xdotool key Down; done
  xdotool key Return
  settled "$dialog"
  grab_screen "$work/letter.png"
  xdotool key --window "$dialog" ctrl+Page_Up
  settled "$dialog"
  xdotool key --window "$dialog" alt+p
  wait_for '[ -s output.pdf ]' || { echo "printing to a file wrote no PDF"; exit 1; }
}
