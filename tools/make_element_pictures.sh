#!/usr/bin/env bash
# Builds the element picture generator and writes its pictures into data/.
# Needs the packages of tools/install-deps (FreeType, libpng, lilypond-fonts, fonts-liberation).
# Usage: tools/make_element_pictures.sh [PICTURE ...]   (no names: all pictures)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(mktemp -d)"
trap 'rm -rf "$build"' EXIT
g++ -std=c++20 -O2 -Wall -Wextra "$here/make_element_pictures.cpp" -o "$build/make_element_pictures" \
    $(pkg-config --cflags --libs freetype2 libpng)
"$build/make_element_pictures" "$here/../data" "$@"
