#!/usr/bin/env bash
# A dialog keeps the keyboard until it is closed, under an X server of its own with a window
# manager (openbox), which activates any window a click lands on. While the lesson browser, the
# settings dialog and the information page are open over the main window, a click on the main
# window's menu bar and one on its toolbar must leave the dialog the active window, and Escape must
# still close it. Gadgets are found by their names in the program's gadget map (lib/gadgets.bash),
# and each step waits for the state the one before leads to.
# Usage: dialogs_keep_the_keyboard.sh <program> <build folder>
set -uo pipefail
program="$1"
build="$2"
source "$(dirname "$0")/lib/xvfb.bash"
source "$(dirname "$0")/lib/gadgets.bash"

# A click on the point "x y" of the screen as a hand makes it.
click_at() {
    # shellcheck disable=SC2086  # "x y"
    xdotool mousemove $1
    sleep 0.3
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
}

# With the dialog $1 open: a click on the main window's menu bar and one on its toolbar's close
# item (both disabled while the dialog is open), then Escape.
clicks_on_the_main_window() {
    local dialog="$1" where point
    wait_for 10 window_active "$dialog" || fail "the $dialog did not become active"
    for where in main/menu/file main/toolbar/close; do
        point="$(gadget_centre "$where")"
        [ -n "$point" ] || fail "no $where on the screen"
        click_at "$point"
        sleep 0.5  # the window manager's activation of the clicked window, if any, comes first
        wait_for 5 window_active "$dialog" ||
            fail "after a click on $where the $dialog is not the active window: $(grep -E "^(main|$dialog)	" "$VELLUMORE_GADGET_MAP" | cut -f1,6 | tr '\n' ' ')"
        gadget_shown "$dialog" || fail "a click on $where closed the $dialog"
    done
    xdotool key Escape
    wait_for 10 dialog_closed "$dialog" || fail "Escape did not close the $dialog after the clicks on the main window"
    wait_for 10 window_active main || fail "the main window did not become active after the $dialog"
    echo "the $dialog kept the keyboard"
}

start_xvfb
start_program_until_active "$program"

click_gadget main/toolbar/practice
wait_for 10 gadget_shown lessonBrowser || fail "the toolbar's Practice rhythm opened no lesson browser"
clicks_on_the_main_window lessonBrowser

click_gadget main/toolbar/settings
wait_for 10 gadget_shown settings || fail "the gear opened no settings dialog"
clicks_on_the_main_window settings

click_gadget main/menu/options
wait_for 5 gadget_shown main/menu/options/info || fail "the options menu did not open"
click_gadget main/menu/options/info
wait_for 10 gadget_shown info || fail "the menu showed no information page"
clicks_on_the_main_window info

close_and_expect_clean_exit "$build/send_wm_delete" "$main"
echo "dialogs keep the keyboard: passed"
