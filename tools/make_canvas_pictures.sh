#!/usr/bin/env bash
# Builds tools/make_canvas_pictures.cpp and draws the notation's canvas pictures into data/.
# Needs the packages of tools/install-deps (lilypond-fonts, libfreetype-dev, libpng-dev).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
fonts="$(ls -d /usr/share/lilypond/*/fonts/otf 2>/dev/null | sort -V | tail -n 1)"
if [ -z "$fonts" ]; then
  echo "Emmentaler not found: install lilypond-fonts (tools/install-deps)" >&2
  exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O2 -Wall -Wextra -o "$work/make_canvas_pictures" "$here/make_canvas_pictures.cpp" \
  $(pkg-config --cflags --libs freetype2 libpng)
"$work/make_canvas_pictures" "$fonts/emmentaler-20.otf" "$fonts/emmentaler-brace.otf" "${1:-$here/../data}"
