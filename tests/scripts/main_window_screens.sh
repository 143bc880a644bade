#!/usr/bin/env bash
# Pictures of the main window with each mode panel shown, at its minimum size and as large as the
# screen, taken under an X server of its own. They are written into <build>/main_window_screens
# for review; those at the minimum size are compared with the reviewed pictures in
# tests/mainwindow/screens (copy new ones there after reviewing them).
# Usage: main_window_screens.sh <program> <build folder>
set -uo pipefail
build="$2"
here="$(cd "$(dirname "$0")" && pwd)"
tests="$build/tests/test_mainwindow"
out="$build/main_window_screens"

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

[ -x "$tests" ] || fail "no test program $tests"

# An X server on a display number that it picks itself (-displayfd), so parallel runs never clash.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.2; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"

rm -rf "$out"
mkdir -p "$out"
QT_QPA_PLATFORM=xcb VELLUMORE_SCREENS_OUT="$out" VELLUMORE_SCREENS_REFERENCE="$here/../mainwindow/screens" \
    "$tests" --gtest_filter='MainWindow.Screens*:MainWindow.NoTextIsCut*' || fail "the main window's pictures differ (see $out)"
echo "pictures in $out"
