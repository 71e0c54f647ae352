# Steps shared by the gridview X tests that read gridview's answers from its window title.
# Sourced after tools/XDisplayTest.sh; the steps use the $win and $title that start_window set,
# and the script's $menu_bar.
# click X Y: the left button at grid position (X, Y), then the double-click time waited out.
click() { xdotool mousemove --window "$win" "$1" $(($2 + menu_bar)) click 1; sleep 1; }
title() { xdotool getwindowname "$win"; }
# expect_title ANSWER STEP: within 3 s the title reads "<the start title>: ANSWER"; else the
# test fails, naming STEP.
expect_title() {
  wait_until "$patience" sh -c "[ \"\$(xdotool getwindowname $win)\" = \"$title: $1\" ]" ||
    { echo "after $2 the title reads \"$(title)\", not \"$title: $1\""; exit 1; }
}
# expect_whole_title TITLE STEP: within 3 s the title reads TITLE; else the test fails, naming STEP.
expect_whole_title() {
  wait_until "$patience" sh -c "[ \"\$(xdotool getwindowname $win)\" = \"$1\" ]" ||
    { echo "after $2 the title reads \"$(title)\", not \"$1\""; exit 1; }
}
# expect_in_title TEXT STEP: within 3 s the title holds TEXT; else the test fails, naming STEP.
expect_in_title() {
  wait_until "$patience" sh -c "xdotool getwindowname $win | grep -qF -- \"$1\"" ||
    { echo "after $2 the title reads \"$(title)\", without \"$1\""; exit 1; }
}
