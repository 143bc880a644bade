#!/usr/bin/env bash
# The JACK server stopped (SIGSTOP) while a run is closed, under an X server of its own, with the
# program playing and listening through MIDI on that server (the learner is midi_tapper): closing
# the run disconnects the program's MIDI ports, which waits for the server. The window goes on
# answering: the run's close shows its result page and the result page's OK closes it while the
# server is still stopped (the test prints how long each took and lets the server go on only
# after both), the status line says that the server does not answer, and no message box comes.
# Once the server goes on, a new run plays into the learner again.
# Usage: jack_server_stopped.sh <program> <build folder>
set -uo pipefail
program="$1"
build="$2"
source "$(dirname "$0")/lib/xvfb.bash"
source "$(dirname "$0")/lib/gadgets.bash"
source "$(dirname "$0")/lib/sound.bash"

use_own_jack_server vellumore-stopped
trap 'stop_watch; stop_jack; cleanup' EXIT

# Milliseconds since the epoch.
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
# Waits up to $1 seconds, looking every 10 ms, for the command that follows to succeed; prints
# the milliseconds it took from $2 (a time of now_ms) or nothing when it did not.
ms_until() {
    local limit=$(( $(now_ms) + $1 * 1000 )) from="$2"
    shift 2
    until "$@" 2> /dev/null; do
        [ "$(now_ms)" -ge "$limit" ] && return 1
        sleep 0.01
    done
    echo $(( $(now_ms) - from ))
}

start_xvfb
start_jack

start_program_with_learner "$program" --watch
wait_for 60 pictures_loaded || fail "the bar pictures did not load"
silent="$(shown_text "The sound server [*] does not answer. The program goes on without waiting for it." JACK)"
[ -n "$silent" ] || fail "no German text for a server that does not answer"

start_first_lesson
wait_for 20 plays_into_tapper || { tapper_report; fail "the program's MIDI output did not connect to the learner"; }
wait_for 20 listens_to_tapper || { tapper_report; fail "the program's MIDI input did not connect to the learner"; }

# The server stopped; the run closed.
kill -STOP "$jack_pid"
quick_click_gadget main/toolbar/close
clicked="$(now_ms)"
shown="$(ms_until 20 "$clicked" gadget_shown info)"
# The result page's OK, a click the window acts on while the server is still stopped.
[ -n "$shown" ] && quick_click_gadget info/ok
clicked="$(now_ms)"
answered=""
[ -n "$shown" ] && answered="$(ms_until 20 "$clicked" gadget_gone info)"
# (The status line may say something else since: the bar pictures load in the background.)
says_silent() { [ "$(times_shown "$silent")" -ge 1 ]; }
[ -n "$answered" ] && ms_until 20 "$clicked" says_silent > /dev/null
said="$?"
kill -CONT "$jack_pid"
echo "while the JACK server was stopped: the run's close showed the result page ${shown:-never} ms after the click, the result page's OK closed it ${answered:-never} ms after the click"
[ -n "$shown" ] || fail "the run's close did not complete while the server was stopped"
[ -n "$answered" ] || fail "the window did not act on a click while the server was stopped"
[ "$said" -eq 0 ] || fail "the status line did not say that the server does not answer: $(tr '\n' '|' < "$home/status.log")"

# The server goes on: what the close asked of it is done (the ports are disconnected), and a new
# run plays into the learner and listens to it again.
closed_ports() { ! plays_into_tapper && ! listens_to_tapper; }
wait_for 20 closed_ports || fail "the closed run's MIDI ports were not disconnected once the server went on"
start_first_lesson
wait_for 30 plays_into_tapper || { tapper_report; fail "the MIDI output did not connect to the learner again"; }
wait_for 30 listens_to_tapper || { tapper_report; fail "the MIDI input did not connect to the learner again"; }
# The same close and click with the server running, for comparison.
quick_click_gadget main/toolbar/close
clicked="$(now_ms)"
shown="$(ms_until 20 "$clicked" gadget_shown info)" || fail "closing the run showed no result page"
quick_click_gadget info/ok
clicked="$(now_ms)"
answered="$(ms_until 20 "$clicked" gadget_gone info)" || fail "OK did not close the result page"
echo "with the server running: the result page ${shown} ms after the click, closed ${answered} ms after the click"

no_message_box || fail "a message box was shown"
echo "the status line said $(times_shown "$silent") times that the server does not answer (once while it was stopped; a busy machine's server may answer late now and then)"
stop_watch
close_and_expect_clean_exit "$build/send_wm_delete" "$main"
echo "JACK server stopped while a run closed: passed"
