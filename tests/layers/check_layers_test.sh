#!/usr/bin/env bash
# Runs scripts/check-layers on a small source tree of its own, once clean and once with each
# planted include below, and checks that it passes or fails as it should and names the offence.
# Usage: tests/layers/check_layers_test.sh   (fails with the cases that went wrong)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A copy of the check and the layers, over a tree with two subjects of the platform, alpha and
# alphabet (a name that begins with another's), and a layer above the platform that uses them.
make_tree() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree/scripts" "$work/tree/cmake"
    cp "$root/scripts/check-layers" "$work/tree/scripts/"
    cp "$root/cmake/layers.txt" "$work/tree/cmake/"
    plant src/platform/alpha/alpha.h '#include "platform/alpha/internal/detail.h"'
    plant src/platform/alpha/alpha.cpp '#include "platform/alpha/alpha.h"'
    plant src/platform/alpha/internal/detail.h '#include <vector>'
    plant src/platform/alpha/internal/detail.cpp '#include "platform/alpha/internal/detail.h"'
    plant src/platform/alphabet/letters.cpp '#include "platform/alpha/alpha.h"'
    plant src/notation/staff.cpp '#include "platform/alpha/alpha.h"'
}
plant() {
    mkdir -p "$(dirname "$work/tree/$1")"
    printf '#pragma once\n%s\n' "$2" >> "$work/tree/$1"
}

# file to plant | its include | expected: pass, or a text the failure names
cases=(
    '||pass'
    'src/platform/alpha/internal/more.cpp|#include "platform/alpha/internal/detail.h"|pass'
    'src/platform/alpha/sub/more.cpp|#include "platform/alpha/internal/detail.h"|pass'
    'src/notation/bad.cpp|#include "platform/alpha/internal/detail.h"|an internal of the platform'"'"'s subject alpha'
    'src/notation/sub/bad.h|#include <platform/alpha/internal/detail.h>|an internal of the platform'"'"'s subject alpha'
    'src/platform/alphabet/bad.cpp|#include "platform/alpha/internal/detail.h"|an internal of the platform'"'"'s subject alpha'
    'src/platform/alphabet/internal/bad.h|#include "platform/alpha/internal/detail.h"|an internal of the platform'"'"'s subject alpha'
    'src/notation/bad.cpp|#include "app/main_window_gadgets/mdi.h"|a layer notation does not use'
    'src/notation/sub/bad.cpp|#include <app/main_window_gadgets/mdi.h>|a layer notation does not use'
    'src/platform/alpha/bad.cpp|#include "notation/staff.h"|a layer platform does not use'
    'src/notation/bad.cpp|#include "../platform/alpha/alpha.h"|a path relative to the file'
    'src/notation/a.h|#include "notation/b.h"|include circle'
)

failed=0
for case in "${cases[@]}"; do
    IFS='|' read -r file include expected <<< "$case"
    make_tree
    if [[ -n "$file" ]]; then
        plant "$file" "$include"
        # The circle case: the second header of the circle.
        [[ "$file" == src/notation/a.h ]] && plant src/notation/b.h '#include "notation/a.h"'
    fi
    if output="$(bash "$work/tree/scripts/check-layers" 2>&1)"; then status=pass; else status=fail; fi
    what="${file:-the clean tree}${include:+ with $include}"
    if [[ "$expected" == pass ]]; then
        if [[ "$status" != pass ]]; then
            echo "FAILED: $what should pass; the check said:"; echo "$output"; failed=1
        fi
    elif [[ "$status" != fail ]]; then
        echo "FAILED: $what should fail with \"$expected\"; it passed"; failed=1
    elif [[ "$output" != *"$expected"* ]]; then
        echo "FAILED: $what failed without naming \"$expected\":"; echo "$output"; failed=1
    fi
done
if [[ $failed -ne 0 ]]; then exit 1; fi
echo "check_layers_test: ${#cases[@]} cases as expected"
