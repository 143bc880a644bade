#!/usr/bin/env bash
# Pictures of the main window with each mode panel shown, at its minimum size and as large as the
# screen, and of the file requester in German and Czech, taken under an X server of its own. They
# are written into <build>/main_window_screens for review; all but the main window's as large as
# the screen are compared with the reviewed pictures in tests/mainwindow/screens (copy new ones
# there after reviewing them).
# Usage: main_window_screens.sh <program> <build folder>
set -uo pipefail
build="$2"
here="$(cd "$(dirname "$0")" && pwd)"
tests="$build/tests/test_mainwindow"
out="$build/main_window_screens"

source "$here/lib/xvfb.bash"

[ -x "$tests" ] || fail "no test program $tests"

start_xvfb

rm -rf "$out"
mkdir -p "$out"
QT_QPA_PLATFORM=xcb VELLUMORE_SCREENS_OUT="$out" VELLUMORE_SCREENS_REFERENCE="$here/../mainwindow/screens" \
    "$tests" --gtest_filter='MainWindow.Screens*:MainWindow.NoTextIsCut*' || fail "the pictures differ or a text is cut (see $out)"
echo "pictures in $out"
