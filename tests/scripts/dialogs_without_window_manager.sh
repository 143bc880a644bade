#!/usr/bin/env bash
# The first click after a dialog has closed, on an X server without a window manager (a kiosk, a
# bare remote display): no close boxes, and nothing but the program itself gives the focus back
# to the window under a dialog that goes. After each dialog (settings dialog, lesson browser,
# lesson page, result page, information page, manual, both file requesters, a message box) is
# closed, with its OK button or with Escape, a single quick click on the main window's toolbar
# follows at once, and every such click must act: each opens the next dialog. The message box
# comes from a MIDI input that cannot be opened, on a JACK server of the test's own; it closes
# over the settings dialog, whose OK button must act next.
# Usage: dialogs_without_window_manager.sh <program> <build folder>
set -uo pipefail
program="$1"
build="$2"
source "$(dirname "$0")/lib/xvfb.bash"

# A quick click: the pointer jumps there and the button goes down and up at once.
quick_click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

# Toolbar items of the main window, x of their centres (the language is German at a first start).
EXIT=32 PRACTICE=88 DRUMS=203 EXPORT=259 GEAR=672 LOAD=729 SAVE=786
# The OK buttons of the settings dialog, the lesson browser and the info window.
settings_ok() { quick_click "$1" 449 434; }
browser_ok() { quick_click "$1" 750 422; }
info_ok() { quick_click "$1" 550 422; }
# "Optionen" in the menu bar; its items "Info ..." (row 0) and "Hilfe" (row 3).
options_item() {
    quick_click "$main" 169 10
    wait_for 5 dialog_shown || fail "the options menu did not open"
    quick_click "$(dialog)" 40 $(( 10 + 22 * $1 ))
}
escape() { xdotool key Escape; }

# The window $1 is no longer shown.
gone() { ! windows | grep -qx "$1"; }
# A dialog is shown that is not the window $1.
other_dialog() { local d; d="$(windows | grep -vx "$main" | grep -vx "$1" | head -n1)"; [ -n "$d" ]; }

clicks=0
# The dialog shown now is closed by the command that follows ($1 names it); once it is gone and
# $pause seconds (0.3 unless set) have passed, one click on the toolbar item at x = $2 must open
# the next dialog.
close_then_click() {
    local what="$1" item="$2"
    shift 2
    "$@"
    wait_for 10 dialog_gone || fail "the $what did not close"
    sleep "${pause:-0.3}"
    quick_click "$main" "$item" 49
    clicks=$((clicks + 1))
    wait_for 10 dialog_shown || fail "the first click on the toolbar after the $what closed was lost"
    echo "after the $what: the click acted"
}

# A JACK server with one MIDI source and no port that the stored (empty) input name matches:
# the settings dialog's MIDI input page then reports "NO MIDI IN POSSIBLE".
server="vellumore-bare-$$"
export JACK_DEFAULT_SERVER="$server" JACK_NO_START_SERVER=1 JACK_NO_AUDIO_RESERVATION=1
jack_pid=""
source_pid=""
stop_jack() {
    [ -n "$source_pid" ] && kill "$source_pid" 2>/dev/null && wait "$source_pid" 2>/dev/null
    [ -n "$jack_pid" ] && kill "$jack_pid" 2>/dev/null && wait "$jack_pid" 2>/dev/null
    cleanup
}
trap stop_jack EXIT
# The server answers, or has ended.
jack_starting() { jack_lsp > /dev/null 2>&1 || ! kill -0 "$jack_pid" 2>/dev/null; }
# JACK allows a few servers on a machine at a time; while other tests hold them all, a new one
# ends at once ("Too many servers already active"), so it is started again a little later.
for _ in $(seq 1 10); do
    jackd -n "$server" --no-realtime -t 5000 -d dummy -r 48000 -p 256 > "$home/jackd.log" 2>&1 &
    jack_pid=$!
    wait_for 60 jack_starting && jack_lsp > /dev/null 2>&1 && break
    kill "$jack_pid" 2>/dev/null
    wait "$jack_pid" 2>/dev/null
    jack_pid=""
    sleep 3
done
[ -n "$jack_pid" ] || fail "the JACK server did not start: $(grep -v -e Copyright -e jackdmp -e WARRANTY -e "free software" -e COPYING "$home/jackd.log" | tail -n5)"
jack_midiseq source 48000 0 60 2000 > /dev/null 2>&1 &
source_pid=$!
wait_for 10 sh -c 'jack_lsp -t | grep -q "midi"' || fail "no MIDI source on the JACK server"

start_xvfb --bare
window_manager_runs && fail "a window manager runs on $DISPLAY"
start_program "$program"
main="$(main_window)"
[ -n "$main" ] || fail "no main window was mapped"
sleep 1

quick_click "$main" "$GEAR" 49
wait_for 10 dialog_shown || fail "the gear opened no settings dialog"

close_then_click "settings dialog (OK)" "$PRACTICE" settings_ok "$(dialog)"
close_then_click "lesson browser (Escape)" "$GEAR" escape
close_then_click "settings dialog (Escape)" "$PRACTICE" escape

# A lesson: the browser's OK shows its page, whose OK starts the run 300 ms later; the toolbar's
# close item ends the run and shows the result page.
browser="$(dialog)"
browser_ok "$browser"
wait_for 10 other_dialog "$browser" || fail "the lesson browser's OK showed no lesson page"
wait_for 10 gone "$browser" || fail "the lesson browser stayed open"
pause=1 close_then_click "lesson page (OK)" "$EXIT" info_ok "$(dialog)"
close_then_click "result page (Escape)" "$GEAR" escape

# The information page and the manual come from the menu.
settings_ok "$(dialog)"
wait_for 10 dialog_gone || fail "the settings dialog did not close"
options_item 0
wait_for 10 dialog_shown || fail "the menu showed no information page"
close_then_click "information page (OK)" "$GEAR" info_ok "$(dialog)"
escape
wait_for 10 dialog_gone || fail "the settings dialog did not close"
options_item 3
wait_for 10 dialog_shown || fail "the menu showed no manual"
close_then_click "manual (Escape)" "$GEAR" escape

# The settings dialog's MIDI input page polls the input, which cannot be opened: a message box
# over the dialog. Once it is closed, the dialog's OK button must act at the first click.
settings="$(dialog)"
quick_click "$settings" 95 31
wait_for 10 other_dialog "$settings" || fail "no message box about the MIDI input"
box="$(windows | grep -vx "$main" | grep -vx "$settings" | head -n1)"
xdotool key Return
wait_for 10 gone "$box" || fail "the message box did not close"
sleep 0.3
settings_ok "$settings"
clicks=$((clicks + 1))
wait_for 10 dialog_gone || fail "the first click on the settings dialog after the message box closed was lost"
echo "after the message box: the click acted"

# The export panel asks for a lesson at once, and again with the toolbar's open item. Its close
# item leaves it; only then is the drum editor's item enabled, whose save and open items ask
# through both requesters.
sleep 0.3
quick_click "$main" "$EXPORT" 49
wait_for 10 dialog_shown || fail "the export item opened no requester"
close_then_click "open requester (Escape)" "$LOAD" escape
escape
wait_for 10 dialog_gone || fail "the open requester did not close"
sleep 0.3
quick_click "$main" "$EXIT" 49
clicks=$((clicks + 1))
sleep 1
quick_click "$main" "$DRUMS" 49
sleep 1
quick_click "$main" "$SAVE" 49
wait_for 10 dialog_shown || fail "the first click on the toolbar after the open requester closed was lost (no drum editor)"
echo "after the open requester: the click acted"
close_then_click "save requester (Escape)" "$LOAD" escape
close_then_click "open requester (Escape)" "$SAVE" escape
escape
wait_for 10 dialog_gone || fail "the save requester did not close"

close_and_expect_clean_exit "$build/send_wm_delete" "$main"
echo "dialogs without a window manager: $clicks of $clicks first clicks acted"
