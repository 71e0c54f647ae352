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
