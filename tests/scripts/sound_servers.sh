#!/usr/bin/env bash
# Sound servers that go away and come back: the tests of test_sound that start a JACK server and a
# PulseAudio server of their own, kill, end or stop them, and start them again
# (tests/sound/sound_servers_test.cpp). This script gives them a folder of their own for the
# PulseAudio server's runtime files and sockets. Called with the program path and the build folder.
set -u
build="$2"
tests="$build/tests/test_sound"
folder="$(mktemp -d)"
mkdir -p "$folder/runtime"
trap 'rm -rf "$folder"' EXIT

export XDG_RUNTIME_DIR="$folder"
export PULSE_RUNTIME_PATH="$folder/runtime"
export PULSE_STATE_PATH="$folder/state"
export PULSE_CONFIG_PATH="$folder/config"
export HOME="$folder"
export JACK_NO_START_SERVER=1
export JACK_NO_AUDIO_RESERVATION=1

VELLUMORE_SERVER_TEST=1 "$tests" --gtest_filter="${FILTER:-JackServerLife.*:PulseServerLife.*}"
