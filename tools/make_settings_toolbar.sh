#!/usr/bin/env bash
# Builds the settings toolbar generator and writes data/Toolbar2.png.
# Needs the packages of tools/install-deps (FreeType, libpng, lilypond-fonts, fonts-liberation).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(mktemp -d)"
trap 'rm -rf "$build"' EXIT
g++ -std=c++20 -O2 -Wall -Wextra "$here/make_settings_toolbar.cpp" -o "$build/make_settings_toolbar" \
    $(pkg-config --cflags --libs freetype2 libpng)
"$build/make_settings_toolbar" "$here/../data"
