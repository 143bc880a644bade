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

server="vellumore-advance-$$"
export JACK_DEFAULT_SERVER="$server"
export JACK_NO_START_SERVER=1
export JACK_NO_AUDIO_RESERVATION=1
jack_pid=""
tapper_pid=""

stop_tapper() {
    [ -n "$tapper_pid" ] && kill "$tapper_pid" 2>/dev/null && wait "$tapper_pid" 2>/dev/null
    tapper_pid=""
}
stop_jack() {
    # The program and the tapper first, then the server, each waited for: a server stopped while
    # its clients still run may end without taking its name out of JACK's registry.
    if [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null; then
        wait_for 10 sh -c "! kill -0 $app_pid" || kill -9 "$app_pid" 2>/dev/null
        wait "$app_pid" 2>/dev/null
    fi
    app_pid=""
    stop_tapper
    [ -n "$jack_pid" ] && kill "$jack_pid" 2>/dev/null && wait "$jack_pid" 2>/dev/null
}
trap 'stop_jack; cleanup' EXIT

# The value of a key in the settings file, and a new value for it (the key is added to the MIDI
# section when the file has none yet), in the file's own line ends.
setting() { grep -m1 -i "^$1=" "$data/VellumoreGrande.Ini" | cut -d= -f2 | tr -d '\r'; }
set_setting() {
    local ini="$data/VellumoreGrande.Ini" cr=""
    grep -q $'\r$' "$ini" && cr=$'\r'
    if grep -qi "^$1=" "$ini"; then
        sed -i "s|^$1=.*\$|$1=$2$cr|I" "$ini"
    else
        sed -i "s|^\[MIDI\]\r\?\$|&\n$1=$2$cr|" "$ini"
    fi
    [ "$(setting "$1")" = "$2" ] || fail "could not set $1 in the settings file"
}

# The tapper's report, for a failure.
tapper_report() {
    echo "--- tapper ---"
    cat "$home/tapper.log" 2>/dev/null
    echo "the JACK server ran late $(grep -c 'XRun' "$home/jackd.log") times; load average $(cut -d' ' -f1-3 /proc/loadavg)"
}

start_xvfb

# Cycles of 21 ms: without realtime scheduling, a server on a busy machine runs late far less
# often with them than with short ones.
jackd -n "$server" --no-realtime -t 5000 -d dummy -r 48000 -p 1024 > "$home/jackd.log" 2>&1 &
jack_pid=$!
wait_for 30 jack_lsp > /dev/null || fail "the JACK server did not start: $(tail -n3 "$home/jackd.log")"

# The first start installs the shipped files; the program then plays through MIDI.
data="$home/.local/share/Corvantis/VellumoreGrande"
start_program "$program"
wait_for 30 test -e "$data/VellumoreGrande.Ini" || fail "the first start installed nothing"
main="$(main_window)"
[ -n "$main" ] || fail "no main window was mapped"
wait_for 30 window_active main || fail "the main window did not become active"
close_and_expect_clean_exit "$build/send_wm_delete" "$main"
# Through MIDI both ways: the program plays into the tapper's listener and listens to its
# keyboard, with an echo of every tap (so that a key's tap is heard too).
set_setting SignalOut 1
set_setting SignalIn 1
set_setting TastaturTonAn 1
set_setting MidiOutDevice "tapper-listener:in 0"
set_setting MidiInDevice "tapper-keyboard:out 0"
"$build/midi_tapper" "$(setting Metronom1)" "$(setting msec)" "$(setting MidiKanal)" > "$home/tapper.log" 2>&1 &
tapper_pid=$!
wait_for 10 grep -q '^listening' "$home/tapper.log" || { tapper_report; fail "the tapper did not start"; }

# The map the first start left behind goes, so that only the second start's is read.
rm -f "$VELLUMORE_GADGET_MAP"
start_program "$program"
main="$(main_window)"
[ -n "$main" ] || fail "no main window was mapped on the second start"
wait_for 30 window_active main || fail "the main window did not become active on the second start"
start_mark="$home/start.mark"
touch "$start_mark"

click_gadget main/toolbar/practice
wait_for 10 gadget_shown lessonBrowser || fail "the toolbar's Practice rhythm opened no lesson browser"
first_lesson="• Viertel, Halbe und Ganze (4/4)"
first_lesson_listed() { [ -n "$(list_row lessonBrowser/lessons "$first_lesson")" ]; }
wait_for 10 first_lesson_listed || fail "the first lesson is not in the list"
click_gadget "$(list_row lessonBrowser/lessons "$first_lesson")"
first_lesson_previewed() { grep -qF "Viertel, Halbe und Ganze (4/4)" "$data/Lektion.html" 2>/dev/null; }
wait_for 10 first_lesson_previewed || fail "the first lesson is not previewed"
click_gadget lessonBrowser/ok
wait_for 10 gadget_shown info || fail "OK showed no lesson page"
wait_for 10 gadget_gone lessonBrowser || fail "OK left the lesson browser open"
click_gadget info/ok
wait_for 10 dialog_closed info || fail "OK did not close the lesson page"
wait_for 10 window_active main || fail "the main window did not become active after the lesson page"
# The rhythm as tones (the toolbar's note item), from the next bar on.
click_gadget main/toolbar/tones
wait_for 10 gadget_pressed main/toolbar/tones || fail "the note item did not switch the tones on"

# The tapper listens and taps until it hears the next step begin.
tapper_done() { grep -q '^the step changed' "$home/tapper.log" || ! kill -0 "$app_pid" || ! kill -0 "$tapper_pid"; }
wait_for 180 tapper_done
kill -0 "$app_pid" 2>/dev/null || { tapper_report; fail "the program ended during the run"; }
kill -0 "$tapper_pid" 2>/dev/null || { tapper_report; fail "the tapper ended during the run"; }
grep -q '^bar ' "$home/tapper.log" || { tapper_report; fail "no bar was heard with its tones"; }
grep -q '^the step changed' "$home/tapper.log" || echo "no change of the step was heard after $(grep -c '^bar ' "$home/tapper.log") tapped bars"

# A key of the keyboard, at no particular time: the run takes it as a tap and echoes it.
xdotool keydown a
sleep 0.03
xdotool keyup a
wait_for 10 grep -q '^echo of note' "$home/tapper.log" || { tapper_report; fail "a key tapped in the run was not echoed"; }

# Closing: the result page counts the first bar, the two of the step change and the close.
click_gadget main/toolbar/close
wait_for 10 gadget_shown info || fail "closing the run showed no result page"
result="$data/Bewertung.html"
wait_for 5 test "$result" -nt "$start_mark" || fail "the result page was not written"
grep -o "erarbeitete Takte: [0-9]*" "$result"
bars="$(grep -o "erarbeitete Takte: [0-9]*" "$result" | grep -o "[0-9]*$")"
[ "${bars:-0}" -ge 4 ] || { tapper_report; fail "the result page counts $bars bars: no step change"; }
click_gadget info/ok
wait_for 10 dialog_closed info || fail "OK did not close the result page"
close_and_expect_clean_exit "$build/send_wm_delete" "$main"
# The keyboard stays plugged in until the program has ended, as a learner's does.
stop_tapper
cat "$home/tapper.log"
echo "the JACK server ran late $(grep -c 'XRun' "$home/jackd.log") times; load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "first lesson to its next step: passed"
