# Shared parts of the scripted tests that run under an X server of their own. Sourced, not run.
#
# Sourcing it makes $home, a temporary folder that is removed on exit together with the X server,
# its window manager and the program if they still run. It holds the server's log and, once the program is started,
# the program's output; start_program uses it as the program's home folder.

home="$(mktemp -d)"
xvfb_pid=""
wm_pid=""
app_pid=""

# Ends the test as failed; the program's output, if it was started, follows the message.
fail() {
    echo "FAIL: $*"
    if [ -n "$app_pid" ] || [ -e "$home/program.log" ]; then
        echo "--- program output ---"
        grep -v '^ALSA lib' "$home/program.log" 2>/dev/null | tail -40
    fi
    exit 1
}

cleanup() {
    [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null && kill -9 "$app_pid" 2>/dev/null
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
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

# An X server on a display number that it picks itself (-displayfd), so parallel runs never clash;
# DISPLAY is set to it once it answers. A small window manager (openbox) runs on it, as on a
# user's desktop: it gives the focus to the window that is mapped or left when a dialog closes.
# With --bare no window manager runs, as on a kiosk or a bare remote display: no close boxes, and
# nothing but the program itself moves the focus.
start_xvfb() {
    local bare=""
    if [ "${1:-}" = "--bare" ]; then
        bare=1
    elif [ -n "${1:-}" ]; then
        fail "start_xvfb: unknown option $1"
    fi
    exec 3> "$home/display"
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp > "$home/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec 3>&-
    wait_for 20 test -s "$home/display" || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$home/display")"
    wait_for 20 xdpyinfo > /dev/null || fail "X server $DISPLAY does not answer"
    [ -n "$bare" ] && return 0
    # A server that just ended on the same display number elsewhere can still hold its address for
    # a moment, so a window manager that could not connect is started again.
    local attempt
    for attempt in 1 2 3 4 5; do
        openbox --config-file /etc/xdg/openbox/rc.xml > "$home/openbox.log" 2>&1 &
        wm_pid=$!
        wait_for 20 window_manager_starting && window_manager_runs && return 0
        wait "$wm_pid" 2>/dev/null
        wm_pid=""
        kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb on $DISPLAY ended"
        sleep 1
    done
    fail "openbox did not start on $DISPLAY: $(tail -n3 "$home/openbox.log") $(tail -n3 "$home/xvfb.log")"
}

# The window manager has announced itself, or has ended.
window_manager_starting() {
    window_manager_runs || ! kill -0 "$wm_pid" 2>/dev/null
}

# A window manager has announced itself on the root window.
window_manager_runs() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}

# Starts the program $1 as a new user would: $home as the home folder, empty, and no folder
# settings of our own. Its output goes to $home/program.log; its process id is $app_pid.
start_program() {
    (
        export HOME="$home"
        unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_MUSIC_DIR
        export QT_QPA_PLATFORM=xcb
        exec "$1" > "$home/program.log" 2>&1
    ) &
    app_pid=$!
}

# The program's first visible window (its main window), waiting up to 30 seconds for it.
main_window() {
    timeout 30 xdotool search --sync --onlyvisible --pid "$app_pid" 2>/dev/null | head -n1
}

# The program's visible windows, the main window first (it was mapped first).
windows() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null; }
# The one visible window besides the main window $main (a dialog), if there is one.
dialog() { windows | grep -vx "$main" | head -n1; }
dialog_shown() { [ -n "$(dialog)" ]; }
dialog_gone() { [ -z "$(dialog)" ]; }

# Closes the window $2 as a window manager's close box does (WM_DELETE_WINDOW, sent by the helper
# program $1) and expects the program to end by itself with exit code 0.
close_and_expect_clean_exit() {
    "$1" "$2" || fail "could not send WM_DELETE_WINDOW"
    for _ in $(seq 1 100); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.2
    done
    kill -0 "$app_pid" 2>/dev/null && fail "the program did not end after the close request"
    local code
    wait "$app_pid"
    code=$?
    app_pid=""
    [ "$code" -eq 0 ] || fail "exit code $code"
}
