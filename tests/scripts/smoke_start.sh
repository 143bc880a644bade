#!/usr/bin/env bash
# Starts the real program as a new user would (empty home folder) under an X server of its own,
# checks that the first start creates the data folder, the user folder, the bar folder and the
# settings file and shows the main window, then closes the window as a window manager's close box
# does (WM_DELETE_WINDOW) and expects exit code 0.
# Usage: smoke_start.sh <program> <build folder>
set -uo pipefail
program="$1"
build="$2"
source "$(dirname "$0")/lib/xvfb.bash"

start_xvfb
start_program "$program"

data="$home/.local/share/Corvantis/VellumoreGrande"
for path in "$data" "$home/Music/Vellumore" "$home/Music/Vellumore/Takte" "$data/VellumoreGrande.Ini"; do
    wait_for 30 test -e "$path" || fail "missing after start: $path"
done
grep -q '^LastStart=[0-9]' "$data/VellumoreGrande.Ini" || fail "LastStart was not written"

window="$(main_window)"
[ -n "$window" ] || fail "no main window was mapped"
title="$(xdotool getwindowname "$window")"
echo "main window $window: $title"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended on its own"

close_and_expect_clean_exit "$build/send_wm_delete" "$window"
