#!/usr/bin/env bash
# The PulseAudio output on a PulseAudio server of its own: a private runtime folder and socket,
# one null sink. Called with the program path and the build folder; runs the server tests of
# test_sound.
set -u
build="$2"
tests="$build/tests/test_sound"
folder="$(mktemp -d)"
mkdir -p "$folder/runtime"

export XDG_RUNTIME_DIR="$folder"
export PULSE_RUNTIME_PATH="$folder/runtime"
export PULSE_STATE_PATH="$folder/state"
export PULSE_CONFIG_PATH="$folder/config"
export PULSE_SERVER="unix:$folder/native"
export PULSE_SINK=tests
export HOME="$folder"

pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
  -L "module-null-sink sink_name=tests format=float32le channels=2 rate=44100" \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$folder/native" >"$folder/server.log" 2>&1 &
server_pid=$!
stop_server() {
    kill "$server_pid" 2>/dev/null
    wait "$server_pid" 2>/dev/null
    rm -rf "$folder"
}
trap stop_server EXIT

for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
done
if ! pactl info >/dev/null 2>&1; then
    echo "the PulseAudio server did not start:"
    cat "$folder/server.log"
    exit 1
fi

VELLUMORE_PULSE_TEST=1 "$tests" --gtest_filter="${FILTER:-AudioPulse.*}"
