#!/usr/bin/env bash
# Starts the real program as a new user would (empty home folder) under an X server of its own,
# checks that the first start creates the data folder, the user folder, the bar folder and the
# settings file and shows the main window, then closes the window as a window manager's close box
# does (WM_DELETE_WINDOW) and expects exit code 0.
# Usage: smoke_start.sh <program> <build folder>
set -uo pipefail
program="$1"
build="$2"
sender="$build/send_wm_delete"

home="$(mktemp -d)"
xvfb_pid=""
app_pid=""
fail() {
    echo "FAIL: $*"
    echo "--- program output ---"
    cat "$home/program.log" 2>/dev/null | grep -v '^ALSA lib' | tail -40
    exit 1
}
cleanup() {
    [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null && kill -9 "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$home"
}
trap cleanup EXIT

# Waits up to $1 seconds for the command that follows to succeed.
wait_for() {
    local limit=$(( $(date +%s) + $1 )); shift
    until "$@" 2>/dev/null; do
        [ "$(date +%s)" -ge "$limit" ] && return 1
        sleep 0.2
    done
}

# An X server on a display number that it picks itself (-displayfd), so parallel runs never clash.
exec 3> "$home/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp > "$home/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
wait_for 20 test -s "$home/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$home/display")"
wait_for 20 xdpyinfo > /dev/null || fail "X server $DISPLAY does not answer"

# A new user: nothing in the home folder, no folder settings of our own.
(
    export HOME="$home"
    unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_MUSIC_DIR
    export QT_QPA_PLATFORM=xcb
    exec "$program" > "$home/program.log" 2>&1
) &
app_pid=$!

data="$home/.local/share/Corvantis/VellumoreGrande"
for path in "$data" "$home/Music/Vellumore" "$home/Music/Vellumore/Takte" "$data/VellumoreGrande.Ini"; do
    wait_for 30 test -e "$path" || fail "missing after start: $path"
done
grep -q '^LastStart=[0-9]' "$data/VellumoreGrande.Ini" || fail "LastStart was not written"

window="$(timeout 30 xdotool search --sync --onlyvisible --pid "$app_pid" 2>/dev/null | head -n1)"
[ -n "$window" ] || fail "no main window was mapped"
title="$(xdotool getwindowname "$window")"
echo "main window $window: $title"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended on its own"

"$sender" "$window" || fail "could not send WM_DELETE_WINDOW"

# The program must end by itself, with exit code 0.
for _ in $(seq 1 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.2
done
kill -0 "$app_pid" 2>/dev/null && fail "the program did not end after the close request"
wait "$app_pid"
code=$?
app_pid=""
[ "$code" -eq 0 ] || fail "exit code $code"
