#!/usr/bin/env bash
# A new user's first lesson, driven under an X server of its own as a person would: the toolbar's
# "Practice rhythm" opens the lesson browser, a lesson is chosen and opened with OK, its page is
# confirmed, a few keys are tapped, the toolbar's close item ends the run, and the result page
# with its grade word is shown. Gadgets are found by their names in the program's gadget map
# (lib/gadgets.bash), and each step waits for the state the one before leads to. Screenshots of
# the run and of the result page are left in the build folder (first_lesson_run.png,
# first_lesson_result.png) for a look.
# Usage: first_lesson.sh <program> <build folder>
set -uo pipefail
program="$1"
build="$2"
source "$(dirname "$0")/lib/xvfb.bash"
source "$(dirname "$0")/lib/gadgets.bash"

# Only where ImageMagick is installed (the generators' packages); the test does not need them.
screenshot() {
    command -v import > /dev/null && import -window root "$1" 2>/dev/null
    return 0
}

start_xvfb
start_program "$program"

data="$home/.local/share/Corvantis/VellumoreGrande"
wait_for 30 test -e "$data/VellumoreGrande.Ini" || fail "the first start installed nothing"
main="$(main_window)"
[ -n "$main" ] || fail "no main window was mapped"
wait_for 30 window_active main || fail "the main window did not become active"
start_mark="$home/start.mark"
touch "$start_mark"

# "Practice rhythm" on the toolbar opens the lesson browser.
click_gadget main/toolbar/practice
wait_for 10 gadget_shown lessonBrowser || fail "the toolbar's Practice rhythm opened no lesson browser"
echo "lesson browser: $(gadget_field lessonBrowser 7)"

# The first lesson chosen in the list, previewed, then opened with OK.
first_lesson="• Viertel, Halbe und Ganze (4/4)"
first_lesson_listed() { [ -n "$(list_row lessonBrowser/lessons "$first_lesson")" ]; }
wait_for 10 first_lesson_listed || fail "the first lesson is not among the rows the lesson browser shows"
click_gadget "$(list_row lessonBrowser/lessons "$first_lesson")"
first_lesson_previewed() { grep -qF "Viertel, Halbe und Ganze (4/4)" "$data/Lektion.html" 2>/dev/null; }
wait_for 10 first_lesson_previewed || fail "the first lesson is not previewed"
click_gadget lessonBrowser/ok
wait_for 10 gadget_shown info || fail "OK showed no lesson page in place of the lesson browser"
wait_for 10 gadget_gone lessonBrowser || fail "OK left the lesson browser open"
echo "lesson page: $(gadget_field info 7)"

# The page confirmed, the run starts with the main window active again; a few taps on the
# keyboard, at a learner's pace.
click_gadget info/ok
wait_for 10 gadget_gone info || fail "OK did not close the lesson page"
wait_for 10 window_active main || fail "the main window did not become active after the lesson page"
for _ in 1 2 3 4 5 6 7 8; do
    xdotool keydown a
    sleep 0.08
    xdotool keyup a
    sleep 0.45
done
screenshot "$build/first_lesson_run.png"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended during the run"

# The toolbar's close item ends the run and shows the result page.
click_gadget main/toolbar/close
wait_for 10 gadget_shown info || fail "closing the run showed no result page"
result="$data/Bewertung.html"
wait_for 10 test "$result" -nt "$start_mark" || fail "the result page was not written"
screenshot "$build/first_lesson_result.png"
grep -q "01 Viertel Halbe Ganze" "$result" || fail "the result page does not name the lesson"
grade="$(grep -o -E 'Spitzenleistung!|Sehr gut!|Gut!|Ganz ordentlich!|Ausreichend|Genügend|Mangelhaft|Ungenügend' "$result" | head -n1)"
[ -n "$grade" ] || fail "the result page holds no grade word"
echo "result page: grade word \"$grade\""

# Its OK closes it; the program goes on until its window is closed, then ends with code 0.
click_gadget info/ok
wait_for 10 gadget_gone info || fail "OK did not close the result page"
close_and_expect_clean_exit "$build/send_wm_delete" "$main"
echo "first lesson: passed"
