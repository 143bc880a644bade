#!/usr/bin/env bash
# The PulseAudio server ended during a run and started again, under an X server of its own, with
# the program's sound going to a PulseAudio server of the test's own (one null sink, heard from
# its monitor with parec). While the server is away the status line says so once, in the
# program's language, and no message box comes; once it is back the same run sounds again by
# itself, and so does a new one.
# Usage: pulse_server_restart.sh <program> <build folder>
set -uo pipefail
program="$1"
build="$2"
source "$(dirname "$0")/lib/xvfb.bash"
source "$(dirname "$0")/lib/gadgets.bash"
source "$(dirname "$0")/lib/sound.bash"

# The server's files in a folder of its own; the program finds it by PULSE_SERVER, and no JACK
# server.
folder="$home/pulse"
mkdir -p "$folder/runtime"
export PULSE_RUNTIME_PATH="$folder/runtime"
export PULSE_STATE_PATH="$folder/state"
export PULSE_CONFIG_PATH="$folder/config"
export PULSE_SERVER="unix:$folder/native"
export PULSE_SINK=tests
export JACK_DEFAULT_SERVER="vellumore-none-$$"
export JACK_NO_START_SERVER=1
pulse_pid=""
recorder_pid=""

start_pulse() {
    XDG_RUNTIME_DIR="$folder" HOME="$folder" pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
        -L "module-null-sink sink_name=tests format=float32le channels=2 rate=44100" \
        -L "module-native-protocol-unix auth-anonymous=1 socket=$folder/native" >> "$folder/server.log" 2>&1 &
    pulse_pid=$!
    wait_for 30 pactl info > /dev/null || fail "the PulseAudio server did not start: $(tail -n3 "$folder/server.log")"
}
stop_pulse() {
    [ -n "$pulse_pid" ] && kill "$pulse_pid" 2> /dev/null && wait "$pulse_pid" 2> /dev/null
    pulse_pid=""
}
# What the sink plays from now on, recorded from its monitor into $1 (16-bit samples).
record_sink() {
    stop_recording
    parec --device=tests.monitor --raw --format=s16le --channels=1 --rate=44100 > "$1" 2> /dev/null &
    recorder_pid=$!
}
stop_recording() {
    [ -n "$recorder_pid" ] && kill "$recorder_pid" 2> /dev/null && wait "$recorder_pid" 2> /dev/null
    recorder_pid=""
}
# The recording $1 holds a sound (a sample louder than a fiftieth of full scale). (The reading
# stops at the first one, which the pipe's failure must not count against.)
sounds() (
    set +o pipefail
    od -An -v -td2 -w2 "$1" 2> /dev/null | awk '$1 > 650 || $1 < -650 { found = 1; exit } END { exit !found }'
)
trap 'stop_watch; stop_recording; [ -n "$app_pid" ] && kill "$app_pid" 2> /dev/null; stop_pulse; cleanup' EXIT

start_xvfb
start_pulse

start_program "$program"
watch_status
wait_for 30 test -e "$data/VellumoreGrande.Ini" || fail "the first start installed nothing"
main="$(main_window)"
[ -n "$main" ] || fail "no main window was mapped"
wait_for 30 window_active main || fail "the main window did not become active"
wait_for 60 pictures_loaded || fail "the bar pictures did not load"
gone="$(shown_text "The sound server [*] has gone. The program connects to it again when it is back." PulseAudio)"
[ -n "$gone" ] || fail "no German text for the server's going"

# A run: its clicks on the sink.
record_sink "$home/before.raw"
start_first_lesson
wait_for 20 sounds "$home/before.raw" || fail "the run's clicks did not reach the server's sink"

# The server ended in mid-run: said once, no message box, the run goes on.
stop_recording
stop_pulse
status_says_gone() { [ "$(times_shown "$gone")" -ge 1 ]; }
wait_for 10 status_says_gone || fail "the status line did not say that the server has gone: $(tr '\n' '|' < "$home/status.log")"
kill -0 "$app_pid" 2> /dev/null || fail "the program ended when the server went"
sleep 2

# The server back: the same run sounds again by itself.
start_pulse
back="$(date +%s%N)"
record_sink "$home/after.raw"
wait_for 20 sounds "$home/after.raw" || fail "the run stayed silent after the server was back"
echo "the run's clicks were on the sink again $(( ($(date +%s%N) - back) / 1000000 )) ms after the server answered"
close_run

# And a new run.
record_sink "$home/new.raw"
start_first_lesson
wait_for 20 sounds "$home/new.raw" || fail "a new run was silent after the server was back"
close_run
stop_recording

no_message_box || fail "a message box was shown"
[ "$(times_shown "$gone")" -eq 1 ] || fail "the status line said $(times_shown "$gone") times that the server has gone"
stop_watch
close_and_expect_clean_exit "$build/send_wm_delete" "$main"
echo "PulseAudio server ended and started again: passed"
