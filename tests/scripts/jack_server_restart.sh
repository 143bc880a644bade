#!/usr/bin/env bash
# The JACK server killed during a run and started again, under an X server of its own, with the
# program playing and listening through MIDI on that server (the learner is midi_tapper,
# tests/helpers/midi_tapper.cpp) and its sound going to the server too. While the server is away
# the status line says so once, in the program's language, the run goes on and closes with its
# result page, and no message box blames a port. Once the server is back, with the learner at
# the keyboard again, the program has its ports again under their names and connections (the
# sound output by itself, the MIDI ports at the next run), and a new run hears the clicks and
# rates the taps.
# Usage: jack_server_restart.sh <program> <build folder>
set -uo pipefail
program="$1"
build="$2"
source "$(dirname "$0")/lib/xvfb.bash"
source "$(dirname "$0")/lib/gadgets.bash"
source "$(dirname "$0")/lib/sound.bash"

use_own_jack_server vellumore-restart
trap 'stop_watch; stop_jack; cleanup' EXIT

start_xvfb
start_jack

# The program plays and listens through MIDI, to and from the learner.
start_program_with_learner "$program" --watch
wait_for 60 pictures_loaded || fail "the bar pictures did not load"
gone="$(shown_text "The sound server [*] has gone. The program connects to it again when it is back." JACK)"
[ -n "$gone" ] || fail "no German text for the server's going"

# A run, with the program's MIDI output playing into the learner's ear.
start_first_lesson
wait_for 20 plays_into_tapper || { tapper_report; fail "the program's MIDI output did not connect to the learner"; }
jack_lsp -c | grep -A1 -x "VellumoreGrande:out_1" | grep -q "system:playback_1" || fail "the sound output is not connected"

# The server killed in mid-run (the learner's clients go with it).
kill -9 "$jack_pid"
wait "$jack_pid" 2> /dev/null
jack_pid=""
kill -9 "$tapper_pid" 2> /dev/null
wait "$tapper_pid" 2> /dev/null
tapper_pid=""
# (The status line may say something else since: the bar pictures load in the background.)
status_says_gone() { [ "$(times_shown "$gone")" -ge 1 ]; }
wait_for 10 status_says_gone || fail "the status line did not say that the server has gone: $(tr '\n' '|' < "$home/status.log")"
kill -0 "$app_pid" 2> /dev/null || fail "the program ended when the server went"
# The run goes on without sound and closes as ever, its notes and polls to nowhere.
sleep 1
close_run
no_message_box || fail "a message box was shown while the server was away"

# The server back, and the learner with it: the sound output comes back by itself, its ports
# under their names and connected as before.
start_jack
start_tapper
back="$(date +%s%N)"
outputs_back() { jack_lsp -c 2> /dev/null | grep -A1 -x "VellumoreGrande:out_1" | grep -q "system:playback_1"; }
wait_for 20 outputs_back || fail "the program's sound output did not come back with the server: $(jack_lsp 2>&1 | tr '\n' ' ')"
echo "the sound output was back $(( ($(date +%s%N) - back) / 1000000 )) ms after the server answered"

# A new run: the learner hears the clicks on the program's port and taps; the taps are rated.
start_first_lesson
wait_for 20 plays_into_tapper || { tapper_report; fail "the MIDI output did not connect to the learner again"; }
# The rhythm as tones (the toolbar's note item), which tell the learner the bar's notes.
click_gadget main/toolbar/tones
wait_for 10 gadget_pressed main/toolbar/tones || fail "the note item did not switch the tones on"
tapped_bars() { [ "$(grep -c '^bar ' "$tapper_log")" -ge 3 ]; }
wait_for 90 tapped_bars || { tapper_report; fail "the learner heard no clicks or tapped no bars in the new run"; }
close_run "erreichte Leistung"
[ "${result_value:-0}" -gt 0 ] || { tapper_report; fail "the taps of the new run were not rated"; }

no_message_box || fail "a message box was shown"
[ "$(times_shown "$gone")" -eq 1 ] || fail "the status line said $(times_shown "$gone") times that the server has gone"
echo "status line: $(tr '\n' '|' < "$home/status.log")"
stop_watch
close_and_expect_clean_exit "$build/send_wm_delete" "$main"
stop_tapper
cat "$tapper_log"
echo "JACK server killed and started again: passed"
