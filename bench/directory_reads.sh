#!/usr/bin/env bash
# Directory reads of the whole program in its first seconds after start: the program runs
# offscreen in a home folder of its own, without a sound server, with [bars] bars under the
# user's own names in its bar folder, under strace. Printed: the getdents64 calls of all its
# threads, and how often it opened the bar folder to read it. The program loads the pictures of
# the built-in and then of the user's bars in these seconds.
#
#   bench/directory_reads.sh [program] [bars] [seconds]     (build/VellumoreGrande, 3000, 30)
set -euo pipefail
program="$(realpath "${1:-build/VellumoreGrande}")"
bars="${2:-3000}"
seconds="${3:-30}"
home="$(mktemp -d /tmp/vellumore-directory-reads-XXXXXX)"
trap 'rm -rf "$home"' EXIT

takte="$home/Music/Vellumore/Takte"
mkdir -p "$takte"
bar=$'Format=zq-tb-v01\r\nMetrum=4|0|4\r\nRaster=24|90|0\r\nGewicht=36|0|0|0\r\nNote=0|1|24|1|0|1\r\n'
for ((n = 1; n <= bars; n++)); do printf '%s' "$bar" > "$takte/Mein Rhythmus $n.tkt"; done

echo "load average before: $(cut -d' ' -f1 /proc/loadavg)"
env -i PATH="$PATH" HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
    QT_QPA_PLATFORM=offscreen JACK_NO_START_SERVER=1 PULSE_SERVER=unix:/nonexistent \
    strace -f -qq --seccomp-bpf -e trace=getdents64,openat -o "$home/trace" \
    timeout -s TERM "$seconds" "$program" > /dev/null 2>&1 || true
echo "load average after:  $(cut -d' ' -f1 /proc/loadavg)"

reads=$(grep -c 'getdents64(' "$home/trace" || true)
opens=$(grep -cE 'openat\(.*/Takte", [A-Z_|]*O_DIRECTORY\) = [0-9]' "$home/trace" || true)
echo "first $seconds s, $bars own-named bars: $reads directory reads (getdents64), bar folder opened for reading $opens times"
