#!/usr/bin/env bash
# The first lesson played through to its next step, under an X server of its own, as a learner
# plays it on a MIDI keyboard: lesson 01 chosen in the lesson browser, its page confirmed, the
# rhythm switched on as tones, and the notes of the bar tapped at their times on the beats heard
# from the program. The program plays through its MIDI output and listens on its MIDI input, both
# on a JACK server with the dummy driver, where the learner is the helper program midi_tapper
# (tests/helpers/midi_tapper.cpp): it hears the clicks and tones in the server's frames and writes
# each tap at the exact frame it is meant for, which the program takes as the tap's moment, so a
# busy machine moves no tap. After eight repetitions of exact taps the lesson moves on to its next
# step, which starts at once, out of step with the bars before; the tapper hears that and stops.
# Then one key of the computer's keyboard is tapped, at no particular time: the program takes it
# as a tap of the run and echoes it. The result page then counts the bars that the step change
# counts.
# Gadgets are found by their names in the program's gadget map (lib/gadgets.bash), and each step
# waits for the state the one before leads to.
# Usage: first_lesson_advance.sh <program> <build folder>
set -uo pipefail
program="$1"
build="$2"
source "$(dirname "$0")/lib/xvfb.bash"
source "$(dirname "$0")/lib/gadgets.bash"
source "$(dirname "$0")/lib/sound.bash"

use_own_jack_server vellumore-advance
trap 'stop_jack; cleanup' EXIT

start_xvfb

# Cycles of 21 ms (start_jack's).
start_jack

# The program plays and listens through MIDI, to and from the learner.
start_program_with_learner "$program"
start_first_lesson
# The rhythm as tones (the toolbar's note item), from the next bar on.
click_gadget main/toolbar/tones
wait_for 10 gadget_pressed main/toolbar/tones || fail "the note item did not switch the tones on"

# The tapper listens and taps until it hears the next step begin.
tapper_done() { grep -q '^the step changed' "$tapper_log" || ! kill -0 "$app_pid" || ! kill -0 "$tapper_pid"; }
wait_for 180 tapper_done
kill -0 "$app_pid" 2>/dev/null || { tapper_report; fail "the program ended during the run"; }
kill -0 "$tapper_pid" 2>/dev/null || { tapper_report; fail "the tapper ended during the run"; }
grep -q '^bar ' "$tapper_log" || { tapper_report; fail "no bar was heard with its tones"; }
grep -q '^the step changed' "$tapper_log" || echo "no change of the step was heard after $(grep -c '^bar ' "$tapper_log") tapped bars"

# A key of the keyboard, at no particular time: the run takes it as a tap and echoes it.
xdotool keydown a
sleep 0.03
xdotool keyup a
wait_for 10 grep -q '^echo of note' "$tapper_log" || { tapper_report; fail "a key tapped in the run was not echoed"; }

# Closing: the result page counts the first bar, the two of the step change and the close.
close_run "erarbeitete Takte"
[ "${result_value:-0}" -ge 4 ] || { tapper_report; fail "the result page counts $result_value bars: no step change"; }
close_and_expect_clean_exit "$build/send_wm_delete" "$main"
# The keyboard stays plugged in until the program has ended, as a learner's does.
stop_tapper
cat "$tapper_log"
echo "the JACK server ran late $(grep -c 'XRun' "$home/jackd.log") times; load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "first lesson to its next step: passed"
