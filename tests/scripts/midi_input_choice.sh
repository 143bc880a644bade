#!/usr/bin/env bash
# The MIDI input port chosen in the settings dialog, on a JACK server of the test's own with the
# dummy driver: runs the JACK tests of test_actions (tests/actions/test_midi_input_choice.cpp).
# Called with the program path and the build folder.
set -u
build="$2"
tests="$build/tests/test_actions"
server="vellumore-input-choice-$$"
log="$(mktemp)"

export JACK_DEFAULT_SERVER="$server"
export JACK_NO_START_SERVER=1
export JACK_NO_AUDIO_RESERVATION=1
export QT_QPA_PLATFORM=offscreen  # the windows are built without a display

jack_pid=""
stop_server() {
    [ -n "$jack_pid" ] && kill "$jack_pid" 2>/dev/null && wait "$jack_pid" 2>/dev/null
    rm -f "$log"
}
trap stop_server EXIT

# JACK allows a few servers on a machine at a time; while other tests hold them all, a new one
# ends at once ("Too many servers already active"), so it is started again a little later.
for _ in $(seq 1 10); do
    jackd -n "$server" --no-realtime -t 5000 -d dummy -r 48000 -p 256 > "$log" 2>&1 &
    jack_pid=$!
    for _ in $(seq 100); do
        jack_lsp > /dev/null 2>&1 && break
        kill -0 "$jack_pid" 2>/dev/null || break
        sleep 0.1
    done
    jack_lsp > /dev/null 2>&1 && break
    kill "$jack_pid" 2>/dev/null
    wait "$jack_pid" 2>/dev/null
    jack_pid=""
    sleep 3
done
if [ -z "$jack_pid" ]; then
    echo "the JACK server did not start:"
    cat "$log"
    exit 1
fi

VELLUMORE_JACK_TEST=1 "$tests" --gtest_filter='MidiEingangWahl.*'
