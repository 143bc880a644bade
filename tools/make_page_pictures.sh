#!/usr/bin/env bash
# Builds tools/make_page_pictures.cpp and draws the pictures of the pages ("logo.png",
# "metronom.png", "vellumorelogo.png") into data/. Needs qt6-base-dev (scripts/install-deps) and
# fonts-liberation (tools/install-deps). Not part of the program's build: the results are committed.
#   tools/make_page_pictures.sh [output folder]        (default: data/ of this repository)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
font=/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf
[ -r "$font" ] || { echo "missing $font (package fonts-liberation)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O2 -Wall -Wextra -fPIC -o "$work/make_page_pictures" "$here/make_page_pictures.cpp" \
  $(pkg-config --cflags --libs Qt6Widgets Qt6Gui)
QT_QPA_PLATFORM=offscreen "$work/make_page_pictures" "$font" "${1:-$here/../data}"
