# Shared parts of the scripted tests that play through sound servers: the settings file, a JACK
# server of the test's own, the learner at the MIDI keyboard (midi_tapper), the first lesson's
# run, and a watch on the status line and the message boxes. Sourced after xvfb.bash and
# gadgets.bash, with $build set to the build folder.

data="$home/.local/share/Corvantis/VellumoreGrande"
jack_pid=""
tapper_pid=""
tapper_log=""
watch_pid=""

# The value of a key in the settings file, and a new value for it (the key is added to the MIDI
# section when the file has none yet), in the file's own line ends.
setting() { grep -m1 -i "^$1=" "$data/VellumoreGrande.Ini" | cut -d= -f2 | tr -d '\r'; }
set_setting() {
    local ini="$data/VellumoreGrande.Ini" cr=""
    grep -q $'\r$' "$ini" && cr=$'\r'
    if grep -qi "^$1=" "$ini"; then
        sed -i "s|^$1=.*\$|$1=$2$cr|I" "$ini"
    else
        sed -i "s|^\[MIDI\]\r\?\$|&\n$1=$2$cr|" "$ini"
    fi
    [ "$(setting "$1")" = "$2" ] || fail "could not set $1 in the settings file"
}

# The JACK server of the test is named $1 (made unique with the test's process id); the program
# never starts one, and finds no PulseAudio server unless the test names one.
use_own_jack_server() {
    export JACK_DEFAULT_SERVER="$1-$$"
    export JACK_NO_START_SERVER=1
    export JACK_NO_AUDIO_RESERVATION=1
    export PULSE_SERVER="${PULSE_SERVER:-unix:/nonexistent/vellumore-$$}"
}

# A JACK server with the dummy driver under the name $JACK_DEFAULT_SERVER, cycles of $1 frames
# (1024 when not given: without realtime scheduling, a server on a busy machine runs late far less
# often with long cycles than with short ones). Its process id is $jack_pid.
start_jack() {
    jackd -n "$JACK_DEFAULT_SERVER" --no-realtime -t 5000 -d dummy -r 48000 -p "${1:-1024}" >> "$home/jackd.log" 2>&1 &
    jack_pid=$!
    wait_for 30 jack_lsp > /dev/null || fail "the JACK server did not start: $(tail -n3 "$home/jackd.log")"
}

# The learner at the MIDI keyboard, started anew (its log: $tapper_log), listening on the JACK
# server; it plays the notes of the bar at the settings' accent note, latency and tone channel.
start_tapper() {
    tapper_log="$home/tapper-$(date +%s%N).log"
    "$build/midi_tapper" "$(setting Metronom1)" "$(setting msec)" "$(setting MidiKanal)" > "$tapper_log" 2>&1 &
    tapper_pid=$!
    wait_for 10 grep -q '^listening' "$tapper_log" || { tapper_report; fail "the tapper did not start"; }
}
stop_tapper() {
    [ -n "$tapper_pid" ] && kill "$tapper_pid" 2> /dev/null && wait "$tapper_pid" 2> /dev/null
    tapper_pid=""
}
# The tapper's report, for a failure.
tapper_report() {
    echo "--- tapper ---"
    cat "$tapper_log" 2> /dev/null
    echo "the JACK server ran late $(grep -c 'XRun' "$home/jackd.log") times; load average $(cut -d' ' -f1-3 /proc/loadavg)"
}

# Ends the program, the tapper and the JACK server, each waited for: a server stopped while its
# clients still run may end without taking its name out of JACK's registry.
stop_jack() {
    if [ -n "$app_pid" ] && kill "$app_pid" 2> /dev/null; then
        wait_for 10 sh -c "! kill -0 $app_pid" || kill -9 "$app_pid" 2> /dev/null
        wait "$app_pid" 2> /dev/null
    fi
    app_pid=""
    stop_tapper
    [ -n "$jack_pid" ] && kill -CONT "$jack_pid" 2> /dev/null && kill "$jack_pid" 2> /dev/null && wait "$jack_pid" 2> /dev/null
    jack_pid=""
}

# The program $1 started as a learner at a MIDI keyboard has it: the first start installs the
# shipped files and is closed; then the program plays into the learner's ear and listens to its
# keyboard, both on the JACK server, with an echo of every tap (so that a key's tap is heard too),
# and is started again with the learner there. With --watch the status line and the message boxes
# are watched from the second start on (watch_status). $main is the main window.
start_program_with_learner() {
    start_program "$1"
    wait_for 30 test -e "$data/VellumoreGrande.Ini" || fail "the first start installed nothing"
    main="$(main_window)"
    [ -n "$main" ] || fail "no main window was mapped"
    wait_for 30 window_active main || fail "the main window did not become active"
    close_and_expect_clean_exit "$build/send_wm_delete" "$main"
    set_setting SignalOut 1
    set_setting SignalIn 1
    set_setting TastaturTonAn 1
    set_setting MidiOutDevice "tapper-listener:in 0"
    set_setting MidiInDevice "tapper-keyboard:out 0"
    start_tapper
    # The map the first start left behind goes, so that only the second start's is read.
    rm -f "$VELLUMORE_GADGET_MAP"
    start_program "$1"
    [ "${2:-}" = "--watch" ] && watch_status
    main="$(main_window)"
    [ -n "$main" ] || fail "no main window was mapped on the second start"
    wait_for 30 window_active main || fail "the main window did not become active on the second start"
}

# The program's MIDI output plays into the learner's ear, its input listens to its keyboard.
plays_into_tapper() {
    jack_lsp -c 2> /dev/null | grep -A1 -x "VellumoreGrande:VellumoreGrande Output" | grep -q tapper-listener
}
listens_to_tapper() {
    jack_lsp -c 2> /dev/null | grep -A1 -x "VellumoreGrande:VellumoreGrande Input" | grep -q tapper-keyboard
}

# The first lesson opened from the lesson browser and its page confirmed: the run starts, with the
# main window active.
start_first_lesson() {
    click_gadget main/toolbar/practice
    wait_for 10 gadget_shown lessonBrowser || fail "the toolbar's Practice rhythm opened no lesson browser"
    local first_lesson="• Viertel, Halbe und Ganze (4/4)"
    first_lesson_listed() { [ -n "$(list_row lessonBrowser/lessons "$first_lesson")" ]; }
    wait_for 10 first_lesson_listed || fail "the first lesson is not in the list"
    click_gadget "$(list_row lessonBrowser/lessons "$first_lesson")"
    first_lesson_previewed() { grep -qF "Viertel, Halbe und Ganze (4/4)" "$data/Lektion.html" 2> /dev/null; }
    wait_for 10 first_lesson_previewed || fail "the first lesson is not previewed"
    click_gadget lessonBrowser/ok
    wait_for 10 gadget_shown info || fail "OK showed no lesson page"
    wait_for 10 gadget_gone lessonBrowser || fail "OK left the lesson browser open"
    click_gadget info/ok
    wait_for 10 dialog_closed info || fail "OK did not close the lesson page"
    wait_for 10 window_active main || fail "the main window did not become active after the lesson page"
}

# The run closed with the toolbar's close item; its result page shown, then closed with its OK.
# Given the label of one of the page's values ("erarbeitete Takte"), the page is read before it
# closes: the line is shown, and the number of that value is left in $result_value.
close_run() {
    local mark="$home/close.mark"
    touch "$mark"
    click_gadget main/toolbar/close
    wait_for 10 gadget_shown info || fail "closing the run showed no result page"
    if [ -n "${1:-}" ]; then
        local page="$data/Bewertung.html"
        wait_for 5 test "$page" -nt "$mark" || fail "the result page was not written"
        grep -o "$1: [^<]*" "$page"
        result_value="$(grep -o "$1: [0-9]*" "$page" | grep -o "[0-9]*$")"
    fi
    click_gadget info/ok
    wait_for 10 dialog_closed info || fail "OK did not close the result page"
}

# The text the program shows for the English text $1 in its language (German, the shipped setting),
# each "[*]" replaced by $2.
shown_text() {
    local source
    source="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)"
    grep -a -m1 -F "$1=" "$source/data/deutsch.ini" | cut -d= -f2- | tr -d '\r' | iconv -f latin1 -t utf-8 |
        sed "s/\[\*\]/$2/g"
}

# Notes, in the background, each new text of the main window's status line (in $home/status.log)
# and each message box shown (in $home/boxes.log).
watch_status() {
    (
        last=""
        while :; do
            text="$(gadget_field main/status 7)"
            if [ "$text" != "$last" ]; then
                [ -n "$text" ] && echo "$text" >> "$home/status.log"
                last="$text"
            fi
            gadget_shown messageBox && echo "$(gadget_field messageBox 7)" >> "$home/boxes.log"
            sleep 0.05
        done
    ) &
    watch_pid=$!
    touch "$home/status.log" "$home/boxes.log"
}
stop_watch() {
    [ -n "$watch_pid" ] && kill "$watch_pid" 2> /dev/null && wait "$watch_pid" 2> /dev/null
    watch_pid=""
}
# The bar pictures have loaded in the background (which says where it is in the status line, over
# whatever was there, while nothing is open).
pictures_loaded() { grep -qxF "additional pattern added! " "$home/status.log"; }
# How often the status line came to show the text $1.
times_shown() { grep -cxF "$1" "$home/status.log"; }
no_message_box() { [ ! -s "$home/boxes.log" ] && gadget_gone messageBox; }
