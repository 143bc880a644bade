#!/usr/bin/env bash
# The first lesson played through to its next step, under an X server of its own, as a learner
# plays it: lesson 01 chosen in the lesson browser, its page confirmed, the rhythm switched on as
# tones, and the notes of the bar tapped on the keyboard at their times, heard from the program.
# The program plays through a MIDI output on a JACK server with the dummy driver; jack_midi_dump
# reports what it plays. The clicks give the bar's start and its beats, the tones of a bar the
# beats on which its notes begin, and each bar is tapped on the beats of the notes heard in the bar
# before (plus the latency set, as a player who hears the sound that late taps). The echo of every
# key tells how late the keys come, and the next taps come that much sooner. After eight
# repetitions of exact taps the lesson moves on to its next step, which starts at once: its first
# click comes out of step with the bars before. The result page then counts the bars that the step
# change counts. Gadgets are found by their names in the program's gadget map (lib/gadgets.bash),
# and each step waits for the state the one before leads to.
# Usage: first_lesson_advance.sh <program> <build folder>
set -uo pipefail
program="$1"
build="$2"
source "$(dirname "$0")/lib/xvfb.bash"
source "$(dirname "$0")/lib/gadgets.bash"

server="vellumore-advance-$$"
export JACK_DEFAULT_SERVER="$server"
export JACK_NO_START_SERVER=1
export JACK_NO_AUDIO_RESERVATION=1
jack_pid=""
dump_pid=""
tapper_pids=()

stop_jack() {
    local pid
    for pid in "${tapper_pids[@]}"; do kill "$pid" 2>/dev/null; done
    # The program first, then the monitor, then the server, each waited for: a server stopped
    # while its clients still run may end without taking its name out of JACK's registry.
    if [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null; then
        wait_for 10 sh -c "! kill -0 $app_pid" || kill -9 "$app_pid" 2>/dev/null
        wait "$app_pid" 2>/dev/null
    fi
    app_pid=""
    [ -n "$dump_pid" ] && kill "$dump_pid" 2>/dev/null && wait "$dump_pid" 2>/dev/null
    [ -n "$jack_pid" ] && kill "$jack_pid" 2>/dev/null && wait "$jack_pid" 2>/dev/null
}
trap 'stop_jack; cleanup' EXIT

# The value of a key in the settings file.
setting() { grep -m1 -i "^$1=" "$data/VellumoreGrande.Ini" | cut -d= -f2 | tr -d '\r'; }

# Taps the key "a" at each of the given wall-clock times (microseconds).
tap_at() {
    local t d
    for t in "$@"; do
        d=$(( t - ${EPOCHREALTIME/./} ))
        (( d > 0 )) && sleep "$(printf '%d.%06d' $(( d / 1000000 )) $(( d % 1000000 )))"
        xdotool keydown a
        sleep 0.03
        xdotool keyup a
    done
}

start_xvfb

jackd -n "$server" --no-realtime -t 5000 -d dummy -r 48000 -p 256 > "$home/jackd.log" 2>&1 &
jack_pid=$!
wait_for 30 jack_lsp > /dev/null || fail "the JACK server did not start: $(tail -n3 "$home/jackd.log")"

# The first start installs the shipped files; the program then plays through MIDI.
data="$home/.local/share/Corvantis/VellumoreGrande"
start_program "$program"
wait_for 30 test -e "$data/VellumoreGrande.Ini" || fail "the first start installed nothing"
main="$(main_window)"
[ -n "$main" ] || fail "no main window was mapped"
wait_for 30 window_active main || fail "the main window did not become active"
close_and_expect_clean_exit "$build/send_wm_delete" "$main"
# Through MIDI, with an echo of every key, so that the taps are heard beside the clicks.
sed -i -e 's/^SignalOut=[0-9]*/SignalOut=1/' -e 's/^TastaturTonAn=[0-9]*/TastaturTonAn=1/' "$data/VellumoreGrande.Ini"
[ "$(setting SignalOut)" = 1 ] || fail "could not set the MIDI output in the settings file"
latency_us=$(( $(setting msec) * 1000 ))
accent="$(setting Metronom1)"
channel=$(( $(setting MidiKanal) - 1 ))
tone_status="$(printf '9%x' "$channel")"

# What the program plays arrives here, a line an event, as it is played.
mkfifo "$home/midi"
stdbuf -oL jack_midi_dump > "$home/midi" 2> "$home/midi_dump.log" &
dump_pid=$!
exec 4< "$home/midi"
wait_for 10 sh -c 'jack_lsp | grep -q midi-monitor' || fail "jack_midi_dump did not start"

# The map the first start left behind goes, so that only the second start's is read.
rm -f "$VELLUMORE_GADGET_MAP"
start_program "$program"
main="$(main_window)"
[ -n "$main" ] || fail "no main window was mapped on the second start"
wait_for 30 window_active main || fail "the main window did not become active on the second start"
start_mark="$home/start.mark"
touch "$start_mark"

click_gadget main/toolbar/practice
wait_for 10 gadget_shown lessonBrowser || fail "the toolbar's Practice rhythm opened no lesson browser"
first_lesson="• Viertel, Halbe und Ganze (4/4)"
first_lesson_listed() { [ -n "$(list_row lessonBrowser/lessons "$first_lesson")" ]; }
wait_for 10 first_lesson_listed || fail "the first lesson is not in the list"
click_gadget "$(list_row lessonBrowser/lessons "$first_lesson")"
first_lesson_previewed() { grep -qF "Viertel, Halbe und Ganze (4/4)" "$data/Lektion.html" 2>/dev/null; }
wait_for 10 first_lesson_previewed || fail "the first lesson is not previewed"
click_gadget lessonBrowser/ok
wait_for 10 gadget_shown info || fail "OK showed no lesson page"
wait_for 10 gadget_gone lessonBrowser || fail "OK left the lesson browser open"
click_gadget info/ok
wait_for 10 dialog_closed info || fail "OK did not close the lesson page"
wait_for 10 window_active main || fail "the main window did not become active after the lesson page"
# The rhythm as tones (the toolbar's note item), from the next bar on.
click_gadget main/toolbar/tones
wait_for 10 gadget_pressed main/toolbar/tones || fail "the note item did not switch the tones on"

# Listening and tapping. The clicks give the beats: a bar's first click (the accent) its start,
# the clicks of a bar its number of beats (the most heard), the time between accents its length. The tones of a
# bar tell on which beats a note begins (the notes of this lesson all begin on a beat). At every
# accent the taps of the bar after it are scheduled, on the beats that had notes in the bar before.
# A bar that begins out of step is a step change, or a click that came late on a busy machine:
# the bars are measured anew, and a new length or new notes tell that the step changed.
last_accent=""
bar_lengths=()
clicks=0
beats=0
heard=()
note_beats=()
bars_tapped=0
step_changed=0
out_of_step=0
skip=1           # bars whose length is not measured: the first starts while the MIDI port opens
old_period=""
old_notes=""
echoes=0
echo_lateness=0
# A key reaches the program some time after xdotool is started for it (tens of milliseconds, more
# on a busy machine); as a player does, the taps come that much sooner once their echoes tell.
lead_us=30000
bar_echoes=0
bar_lateness=0
mean_bar() {
    local b sum=0
    for b in "${bar_lengths[@]}"; do sum=$(( sum + b )); done
    period=$(( sum / ${#bar_lengths[@]} ))
}
deadline=$(( $(date +%s) + 180 ))
while [ "$(date +%s)" -lt "$deadline" ]; do
    IFS= read -r -t 10 line <&4 || fail "the program played nothing through MIDI for 10 seconds (or it ended)"
    t=${EPOCHREALTIME/./}  # microseconds of the wall clock, taken without a process of its own
    echo "$t $line" >> "$home/midi.log"
    read -r _ status note velocity _ <<< "$line"
    note=$(( 16#${note:-0} ))
    velocity=$(( 16#${velocity:-0} ))
    [ "$velocity" -gt 0 ] || continue
    if [ "$status" = 99 ] && [ "$note" -eq "$accent" ]; then
        if [ -n "$last_accent" ]; then
            bar=$(( t - last_accent ))
            if [ "${#bar_lengths[@]}" -gt 0 ] && (( bar < period * 19 / 20 || bar > period * 21 / 20 )); then
                echo "a bar began out of step after $bars_tapped tapped bars"
                out_of_step=$(( out_of_step + 1 ))
                old_period=$period
                old_notes="${note_beats[*]}"
                for pid in "${tapper_pids[@]}"; do kill "$pid" 2>/dev/null; done
                tapper_pids=()
                bar_lengths=()
                note_beats=()
                skip=1  # a late click also shortens the bar after it
            elif [ "$skip" -gt 0 ]; then
                skip=$(( skip - 1 ))
            else
                bar_lengths+=("$bar")
                mean_bar
            fi
            # A click lost on a busy machine must not take a beat from the bar.
            (( clicks > beats )) && beats=$clicks
            if [ "$skip" -eq 0 ] && [ "${#heard[@]}" -gt 0 ] && [ "$beats" -gt 0 ]; then
                note_beats=()
                last_k=-1
                for o in "${heard[@]}"; do
                    k=$(( (o * beats + bar / 2) / bar ))
                    (( k < beats && k != last_k )) && note_beats+=("$k")
                    last_k=$k
                done
            fi
            if [ -n "$old_period" ] && [ "${#bar_lengths[@]}" -gt 0 ] && [ "${#note_beats[@]}" -gt 0 ]; then
                if (( period * 100 < old_period * 99 || period * 100 > old_period * 101 )) || [ "${note_beats[*]}" != "$old_notes" ]; then
                    echo "the step changed: bars of $(( period / 1000 )) ms with notes on beats ${note_beats[*]}"
                    step_changed=1
                    break
                fi
                old_period=""  # the same bar at the same tempo: a late click, tapping goes on
            fi
        fi
        last_accent=$t
        clicks=1
        heard=()
        if [ "$bar_echoes" -gt 0 ]; then
            lead_us=$(( lead_us + bar_lateness / bar_echoes / 2 ))
            (( lead_us < 0 )) && lead_us=0
            (( lead_us > 600000 )) && lead_us=600000
        fi
        bar_echoes=0
        bar_lateness=0
        if [ "${#bar_lengths[@]}" -gt 0 ] && [ "${#note_beats[@]}" -gt 0 ] && [ -z "$old_period" ]; then
            times=()
            for k in "${note_beats[@]}"; do
                times+=($(( t + period + k * period / beats + latency_us - lead_us )))
            done
            tap_at "${times[@]}" &
            tapper_pids+=($!)
            bars_tapped=$(( bars_tapped + 1 ))
            echo "bar $bars_tapped: $(( period / 1000 )) ms, $beats beats, notes on beats ${note_beats[*]}, keys $(( lead_us / 1000 )) ms sooner"
        fi
    elif [ "$status" = 99 ]; then
        clicks=$(( clicks + 1 ))
    elif [ "$status" = "$tone_status" ] && [ "$velocity" -eq 120 ] && [ "$beats" -gt 0 ] && [ -n "$last_accent" ]; then
        # The echo of a key, at velocity 120: how long after its beat (and the latency) it came.
        beat_us=$(( ${period:-0} / beats ))
        if [ "$beat_us" -gt 0 ]; then
            d=$(( t - last_accent - latency_us ))
            k=$(( (d + beat_us / 2) / beat_us ))
            echo_lateness=$(( echo_lateness + d - k * beat_us ))
            echoes=$(( echoes + 1 ))
            bar_lateness=$(( bar_lateness + d - k * beat_us ))
            bar_echoes=$(( bar_echoes + 1 ))
        fi
    elif [ "$status" = "$tone_status" ] && [ -n "$last_accent" ]; then
        # The rhythm's tones (never at velocity 120).
        heard+=($(( t - last_accent )))
    fi
done
for pid in "${tapper_pids[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
tapper_pids=()
[ "$echoes" -gt 0 ] && echo "$echoes taps echoed on average $(( echo_lateness / echoes / 1000 )) ms after their beats (less the latency)"
[ "$bars_tapped" -gt 0 ] || fail "no bar was heard with its tones; heard first: $(head -n 12 "$home/midi.log")"
[ "$step_changed" = 1 ] || echo "no change of the step was heard after $bars_tapped tapped bars ($out_of_step bars out of step)"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended during the run"

# Closing: the result page counts the first bar, the two of the step change and the close.
click_gadget main/toolbar/close
wait_for 10 gadget_shown info || fail "closing the run showed no result page"
result="$data/Bewertung.html"
wait_for 5 test "$result" -nt "$start_mark" || fail "the result page was not written"
grep -o "erarbeitete Takte: [0-9]*" "$result"
bars="$(grep -o "erarbeitete Takte: [0-9]*" "$result" | grep -o "[0-9]*$")"
[ "${bars:-0}" -ge 4 ] || fail "the result page counts $bars bars: no step change"
click_gadget info/ok
wait_for 10 dialog_closed info || fail "OK did not close the result page"
close_and_expect_clean_exit "$build/send_wm_delete" "$main"
echo "first lesson to its next step: passed"
