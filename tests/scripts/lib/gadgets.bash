# Finding the program's gadgets by their names, for the scripted tests that drive it as a user
# would. Sourced after xvfb.bash, whose $home and wait_for it uses.
#
# The program keeps a map of its named gadgets in the file VELLUMORE_GADGET_MAP names (see
# src/platform/gadgets/gadget_map.h): one line per gadget shown, with tab-separated fields
#     path  x  y  width  height  state  text
# rewritten whenever one of them is shown, hidden, moved, resized, enabled or disabled. A gadget is
# named by its path, "main/toolbar/settings" (the main window's toolbar's settings item),
# "lessonBrowser/ok", "lessonBrowser/lessons/row3", "main/drumEditor" (a panel of the main window),
# "main/menu/options/help" (an item of the open menu "Optionen"), "messageBox/ok",
# "openRequester". Tests wait for a state of the map, never for a time.

export VELLUMORE_GADGET_MAP="$home/gadgets.map"

# The map's line of the gadget $1, when it is shown.
gadget_line() {
    awk -F'\t' -v path="$1" '$1 == path { print; exit }' "$VELLUMORE_GADGET_MAP" 2>/dev/null
}
gadget_field() { gadget_line "$1" | cut -f"$2"; }

gadget_shown() { [ -n "$(gadget_line "$1")" ]; }
gadget_gone() { ! gadget_shown "$1"; }
gadget_enabled() { [[ "$(gadget_field "$1" 6)" == enabled* ]]; }
# The toolbar item $1 is shown pressed.
gadget_pressed() { [[ "$(gadget_field "$1" 6)" == *pressed* ]]; }
# The window $1 is shown and active (it has the keyboard).
window_active() { [[ "$(gadget_field "$1" 6)" == *active* ]]; }

# The program started (start_program), its main window mapped and active; `main` holds the
# window's id.
start_program_until_active() {
    start_program "$1"
    main="$(main_window)"
    [ -n "$main" ] || fail "no main window was mapped"
    wait_for 30 window_active main || fail "the main window did not become active"
}

# The dialog $1 is gone, and no window but the main window $main is shown (xvfb.bash's
# dialog_gone).
dialog_closed() { gadget_gone "$1" && dialog_gone; }

# The path of the row of list $1 whose text is $2, when that row is shown.
list_row() {
    awk -F'\t' -v rows="$1/row" -v text="$2" \
        'index($1, rows) == 1 && $7 == text { print $1; exit }' "$VELLUMORE_GADGET_MAP" 2>/dev/null
}

# The centre of gadget $1 on the screen, "x y".
gadget_centre() { gadget_line "$1" | awk -F'\t' '{ print $2 + int($4 / 2), $3 + int($5 / 2) }'; }

# Waits up to 10 seconds for gadget $1 to be shown and enabled; the test fails when it is not.
await_usable() { wait_for 10 gadget_enabled "$1" || fail "gadget $1 was not shown and enabled"; }

# A click on gadget $1 as a hand makes it: the pointer moves there, rests, and the button is held
# briefly.
click_gadget() {
    await_usable "$1"
    # shellcheck disable=SC2046  # "x y"
    xdotool mousemove $(gadget_centre "$1")
    sleep 0.3
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
}

# A quick click on gadget $1: the pointer jumps there and the button goes down and up at once.
quick_click_gadget() {
    await_usable "$1"
    # shellcheck disable=SC2046
    xdotool mousemove $(gadget_centre "$1") click 1
}
