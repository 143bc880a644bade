#!/usr/bin/env bash
# The first click on the main window after a dialog over it has closed: the settings dialog is
# opened with the toolbar's gear, closed with its OK, and half a second later, as a user clicks
# on, a single quick click on the gear must open it again, five times in a row. Run as a user's
# desktop runs it, with a window manager that hands the focus back to the main window when the
# dialog goes. Gadgets are found by their names in the program's gadget map (lib/gadgets.bash).
# Usage: toolbar_after_dialog.sh <program> <build folder>
set -uo pipefail
program="$1"
build="$2"
source "$(dirname "$0")/lib/xvfb.bash"
source "$(dirname "$0")/lib/gadgets.bash"

start_xvfb
start_program_until_active "$program"

quick_click_gadget main/toolbar/settings
wait_for 10 gadget_shown settings || fail "the gear opened no settings dialog"
for round in 1 2 3 4 5; do
    quick_click_gadget settings/ok
    wait_for 10 gadget_gone settings || fail "OK did not close the settings dialog (round $round)"
    sleep 0.5  # the user's pause before the next click, not a wait for the program
    quick_click_gadget main/toolbar/settings
    wait_for 3 gadget_shown settings || fail "the first click on the gear after the dialog closed was lost (round $round)"
done
quick_click_gadget settings/ok
wait_for 10 gadget_gone settings || fail "OK did not close the settings dialog"
close_and_expect_clean_exit "$build/send_wm_delete" "$main"
echo "toolbar after a dialog: passed"
