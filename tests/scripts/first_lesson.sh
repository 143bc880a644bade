#!/usr/bin/env bash
# A new user's first lesson, driven under an X server of its own as a person would: the toolbar's
# "Practice rhythm" opens the lesson browser, a lesson is chosen and opened with OK, its page is
# confirmed, a few keys are tapped, the toolbar's close item ends the run, and the result page
# with its grade word is shown. Screenshots of the run and of the result page are left in the
# build folder (first_lesson_run.png, first_lesson_result.png) for a look.
# Usage: first_lesson.sh <program> <build folder>
set -uo pipefail
program="$1"
build="$2"
source "$(dirname "$0")/lib/xvfb.bash"

# A dialog is shown that is not the window $1.
other_dialog() { local d; d="$(dialog)"; [ -n "$d" ] && [ "$d" != "$1" ]; }

# A click as a hand makes it: the pointer moves there, rests, and the button is held briefly.
click() {
    xdotool mousemove --window "$1" "$2" "$3"
    sleep 0.3
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
}

# The toolbar's items are square icons side by side under the menu bar; item n's centre.
toolbar_click() { click "$main" $(( 32 + 57 * $1 )) 50; }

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
sleep 1
start_mark="$home/start.mark"
touch "$start_mark"

# "Practice rhythm" on the toolbar opens the lesson browser.
toolbar_click 1
wait_for 10 dialog_shown || fail "the toolbar's Practice rhythm opened no lesson browser"
browser="$(dialog)"
echo "lesson browser: $(xdotool getwindowname "$browser")"

# The first lesson ("01 ...") previewed, then opened with OK. Lessons of one level are listed in
# the order the folder gives them, which differs from one file system to the next, so the rows
# at the top of the list are tried one after another until the preview shows that lesson.
first_lesson_previewed() { grep -qF "Viertel, Halbe und Ganze (4/4)" "$data/Lektion.html" 2>/dev/null; }
for y in $(seq 64 9 190); do
    click "$browser" 140 "$y"
    sleep 0.5
    first_lesson_previewed && break
done
first_lesson_previewed || fail "the first lesson is not in the list or is not previewed"
click "$browser" 750 422
wait_for 10 other_dialog "$browser" || fail "OK showed no lesson page in place of the lesson browser"
info="$(dialog)"
echo "lesson page: $(xdotool getwindowname "$info")"

# The page confirmed, the run starts; a few taps on the keyboard.
click "$info" 550 422
wait_for 10 dialog_gone || fail "OK did not close the lesson page"
sleep 1
for _ in 1 2 3 4 5 6 7 8; do
    xdotool keydown a
    sleep 0.08
    xdotool keyup a
    sleep 0.45
done
screenshot "$build/first_lesson_run.png"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended during the run"

# The toolbar's close item ends the run and shows the result page.
toolbar_click 0
wait_for 10 dialog_shown || fail "closing the run showed no result page"
sleep 1
screenshot "$build/first_lesson_result.png"
result="$data/Bewertung.html"
[ "$result" -nt "$start_mark" ] || fail "the result page was not written"
grep -q "01 Viertel Halbe Ganze" "$result" || fail "the result page does not name the lesson"
grade="$(grep -o -E 'Spitzenleistung!|Sehr gut!|Gut!|Ganz ordentlich!|Ausreichend|Genügend|Mangelhaft|Ungenügend' "$result" | head -n1)"
[ -n "$grade" ] || fail "the result page holds no grade word"
echo "result page: grade word \"$grade\""

# Its OK closes it; the program goes on until its window is closed, then ends with code 0.
click "$(dialog)" 550 422
wait_for 10 dialog_gone || fail "OK did not close the result page"
close_and_expect_clean_exit "$build/send_wm_delete" "$main"
echo "first lesson: passed"
