#!/usr/bin/env bash
# The first click on the main window after a dialog over it has closed: the settings dialog is
# opened with the toolbar's gear, closed with its OK, and at once a single quick click on the gear
# must open it again, five times in a row. Run as a user's desktop runs it, with a window manager
# that hands the focus back to the main window when the dialog goes.
# Usage: toolbar_after_dialog.sh <program> <build folder>
set -uo pipefail
program="$1"
build="$2"
source "$(dirname "$0")/lib/xvfb.bash"

# A quick click: the pointer jumps there and the button goes down and up at once.
quick_click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
# The gear, the settings item of the toolbar; the OK button of the settings dialog.
gear() { quick_click "$main" 672 49; }
ok() { quick_click "$1" 449 434; }

start_xvfb
start_program "$program"
main="$(main_window)"
[ -n "$main" ] || fail "no main window was mapped"
sleep 1

gear
wait_for 10 dialog_shown || fail "the gear opened no settings dialog"
for round in 1 2 3 4 5; do
    ok "$(dialog)"
    wait_for 10 dialog_gone || fail "OK did not close the settings dialog (round $round)"
    sleep 0.5
    gear
    wait_for 3 dialog_shown || fail "the first click on the gear after the dialog closed was lost (round $round)"
done
ok "$(dialog)"
wait_for 10 dialog_gone || fail "OK did not close the settings dialog"
close_and_expect_clean_exit "$build/send_wm_delete" "$main"
echo "toolbar after a dialog: passed"
