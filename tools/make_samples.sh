#!/usr/bin/env bash
# Builds tools/make_samples.cpp and renders the piano and drum samples and "GMDrum.lst" into data/.
# Needs the packages of tools/install-deps (libfluidsynth-dev, fluidr3mono-gm-soundfont,
# libvorbis-dev). Not part of the program's build: the results are committed.
#   tools/make_samples.sh [output folder]        (default: data/ of this repository)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/../data}"
soundfont=/usr/share/sounds/sf3/FluidR3Mono_GM.sf3
[ -r "$soundfont" ] || { echo "missing $soundfont (package fluidr3mono-gm-soundfont)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O2 -Wall -Wextra -o "$work/make_samples" "$here/make_samples.cpp" \
  $(pkg-config --cflags --libs fluidsynth vorbisenc vorbisfile vorbis ogg)
mkdir -p "$out"
"$work/make_samples" "$soundfont" "$out"
du -cb "$out"/Piano*.ogg "$out"/"Drum Sounds"*.ogg | tail -1 | awk '{ printf "samples in all: %d bytes\n", $1 }'
