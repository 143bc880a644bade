#!/usr/bin/env bash
# MIDI and audio through RtMidi and libjack on a JACK server with the dummy driver.
# Called with the program path and the build folder; runs the JACK tests of test_sound.
set -u
build="$2"
tests="$build/tests/test_sound"
server="vellumore-test-$$"
log="$(mktemp)"

export JACK_DEFAULT_SERVER="$server"
export JACK_NO_START_SERVER=1
export JACK_NO_AUDIO_RESERVATION=1

jackd -n "$server" --no-realtime -t 5000 -d dummy -r 48000 -p 256 >"$log" 2>&1 &
jack_pid=$!
stop_server() {
    kill "$jack_pid" 2>/dev/null
    wait "$jack_pid" 2>/dev/null
    rm -f "$log"
}
trap stop_server EXIT

for _ in $(seq 100); do
    jack_lsp >/dev/null 2>&1 && break
    kill -0 "$jack_pid" 2>/dev/null || break
    sleep 0.1
done
if ! jack_lsp >/dev/null 2>&1; then
    echo "the JACK server did not start:"
    cat "$log"
    exit 1
fi

VELLUMORE_JACK_TEST=1 "$tests" --gtest_filter="${FILTER:-MidiJack.*:AudioJack.*}"
