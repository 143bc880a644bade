#!/usr/bin/env bash
# The first click after a dialog has closed, on an X server without a window manager (a kiosk, a
# bare remote display): no close boxes, and nothing but the program itself gives the focus back
# to the window under a dialog that goes. After each dialog (settings dialog, lesson browser,
# lesson page, result page, information page, manual, both file requesters, a message box) is
# closed, with its OK button or with Escape, a single quick click on the main window's toolbar
# follows at once, and every such click must act: each opens the next dialog. The message box
# comes from a MIDI input that cannot be opened, on a JACK server of the test's own; it closes
# over the settings dialog, whose OK button must act next. Gadgets are found by their names in
# the program's gadget map (lib/gadgets.bash), and each step waits for the state the one before
# leads to.
# Usage: dialogs_without_window_manager.sh <program> <build folder>
set -uo pipefail
program="$1"
build="$2"
source "$(dirname "$0")/lib/xvfb.bash"
source "$(dirname "$0")/lib/gadgets.bash"

escape() { xdotool key Escape; }

# An item of the menu bar's "Optionen" ("info": "Info ...", "help": "Hilfe"), chosen with two
# clicks.
options_item() {
    quick_click_gadget main/menu/options
    wait_for 5 gadget_shown "main/menu/options/$1" || fail "the options menu did not open"
    quick_click_gadget "main/menu/options/$1"
}

clicks=0
# The dialog $2 shown now is closed by the command that follows ($1 says which dialog and how);
# once it is gone and $pause seconds (0.3 unless set) have passed, one click on the main
# window's toolbar item $3 must open the dialog $4.
close_then_click() {
    local what="$1" dialog="$2" item="$3" next="$4"
    shift 4
    "$@"
    wait_for 10 dialog_closed "$dialog" || fail "the $what did not close"
    sleep "${pause:-0.3}"  # the user's pause before the next click, not a wait for the program
    quick_click_gadget "main/toolbar/$item"
    clicks=$((clicks + 1))
    wait_for 10 gadget_shown "$next" || fail "the first click on the toolbar after the $what closed was lost"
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
start_program_until_active "$program"

quick_click_gadget main/toolbar/settings
wait_for 10 gadget_shown settings || fail "the gear opened no settings dialog"

close_then_click "settings dialog (OK)" settings practice lessonBrowser quick_click_gadget settings/ok
close_then_click "lesson browser (Escape)" lessonBrowser settings settings escape
close_then_click "settings dialog (Escape)" settings practice lessonBrowser escape

# A lesson: the browser's OK shows its page, whose OK starts the run 300 ms later; the toolbar's
# close item ends the run and shows the result page. Nothing on the screen tells that the run
# has begun, so the learner waits a second before closing it.
quick_click_gadget lessonBrowser/ok
wait_for 10 gadget_shown info || fail "the lesson browser's OK showed no lesson page"
wait_for 10 gadget_gone lessonBrowser || fail "the lesson browser stayed open"
pause=1 close_then_click "lesson page (OK)" info close info quick_click_gadget info/ok
close_then_click "result page (Escape)" info settings settings escape

# The information page and the manual come from the menu.
quick_click_gadget settings/ok
wait_for 10 dialog_closed settings || fail "the settings dialog did not close"
options_item info
wait_for 10 gadget_shown info || fail "the menu showed no information page"
close_then_click "information page (OK)" info settings settings quick_click_gadget info/ok
escape
wait_for 10 dialog_closed settings || fail "the settings dialog did not close"
options_item help
wait_for 10 gadget_shown info || fail "the menu showed no manual"
close_then_click "manual (Escape)" info settings settings escape

# The settings dialog's MIDI input page polls the input, which cannot be opened: a message box
# over the dialog. Once it is closed, the dialog's OK button must act at the first click.
quick_click_gadget settings/pages/midiIn
wait_for 10 gadget_shown messageBox || fail "no message box about the MIDI input"
xdotool key Return
wait_for 10 gadget_gone messageBox || fail "the message box did not close"
gadget_shown settings || fail "the message box took the settings dialog with it"
sleep 0.3  # the user's pause
quick_click_gadget settings/ok
clicks=$((clicks + 1))
wait_for 10 dialog_closed settings || fail "the first click on the settings dialog after the message box closed was lost"
echo "after the message box: the click acted"

# The export panel asks for a lesson at once, and again with the toolbar's open item. Its close
# item leaves it; only then is the drum editor's item enabled, whose save and open items ask
# through both requesters.
sleep 0.3  # the user's pause
quick_click_gadget main/toolbar/export
wait_for 10 gadget_shown openRequester || fail "the export item opened no requester"
gadget_shown main/export || fail "the export item showed no export panel"
close_then_click "open requester (Escape)" openRequester open openRequester escape
escape
wait_for 10 dialog_closed openRequester || fail "the open requester did not close"
sleep 0.3  # the user's pause
quick_click_gadget main/toolbar/close
clicks=$((clicks + 1))
wait_for 10 gadget_gone main/export || fail "the first click on the toolbar after the open requester closed was lost (the export panel stayed)"
quick_click_gadget main/toolbar/drums
wait_for 10 gadget_shown main/drumEditor || fail "the drums item opened no drum editor"
quick_click_gadget main/toolbar/save
wait_for 10 gadget_shown saveRequester || fail "the drum editor's save item opened no requester"
echo "after the open requester: the click acted"
close_then_click "save requester (Escape)" saveRequester open openRequester escape
close_then_click "open requester (Escape)" openRequester save saveRequester escape
escape
wait_for 10 dialog_closed saveRequester || fail "the save requester did not close"

close_and_expect_clean_exit "$build/send_wm_delete" "$main"
echo "dialogs without a window manager: $clicks of $clicks first clicks acted"
