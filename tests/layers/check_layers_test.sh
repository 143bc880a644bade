#!/usr/bin/env bash
# Runs scripts/check-layers on a small source tree of its own, once clean and once with each
# planted include below, and checks that it passes or fails as it should and names the offence;
# then once with object files compiled from planted calls, as the check reads them from a build.
# Usage: tests/layers/check_layers_test.sh   (fails with the cases that went wrong)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A copy of the check and the layers, over a tree with two subjects of the platform, alpha and
# alphabet (a name that begins with another's; alphabet uses alpha), two subjects of the app, low
# and high (high uses low), and a layer between them that uses the platform.
make_tree() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree/scripts" "$work/tree/cmake"
    cp "$root/scripts/check-layers" "$work/tree/scripts/"
    cp "$root/cmake/layers.txt" "$work/tree/cmake/"
    printf '%s\n' 'platform/alpha:' 'platform/alphabet: alpha' 'app/low:' 'app/high: low' > "$work/tree/cmake/subjects.txt"
    plant src/platform/alpha/alpha.h '#include "platform/alpha/internal/detail.h"'
    plant src/platform/alpha/alpha.cpp '#include "platform/alpha/alpha.h"'
    plant src/platform/alpha/internal/detail.h '#include <vector>'
    plant src/platform/alpha/internal/detail.cpp '#include "platform/alpha/internal/detail.h"'
    plant src/platform/alphabet/letters.h '#include "platform/alpha/alpha.h"'
    plant src/platform/alphabet/letters.cpp '#include "platform/alphabet/letters.h"'
    plant src/notation/staff.cpp '#include "platform/alpha/alpha.h"'
    plant src/app/low/low.h '#include "platform/alphabet/letters.h"'
    plant src/app/low/internal/detail.h '#include "app/low/low.h"'
    plant src/app/high/high.h '#include "app/low/low.h"'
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
    # The subjects of a layer, in their order.
    'src/app/high/more.cpp|#include "app/low/low.h"|pass'
    'src/app/low/internal/more.cpp|#include "app/low/internal/detail.h"|pass'
    'src/app/low/bad.cpp|#include "app/high/high.h"|a subject low does not use'
    'src/app/low/internal/bad.h|#include <app/high/high.h>|a subject low does not use'
    'src/app/high/bad.cpp|#include "app/low/internal/detail.h"|an internal of the app'"'"'s subject low'
    'src/app/high/internal/bad.cpp|#include "app/low/internal/detail.h"|an internal of the app'"'"'s subject low'
    'src/platform/alpha/bad.cpp|#include "platform/alphabet/letters.h"|a subject alpha does not use'
    'src/platform/alpha/internal/bad.cpp|#include "platform/alphabet/letters.h"|a subject alpha does not use'
    'src/app/loose.cpp|#include "app/low/low.h"|a file of app outside the folders of its subjects'
    'src/app/stray/bad.cpp|#include "app/low/low.h"|a folder that is no subject of app'
    'cmake/subjects.txt|app/early: later|app/early uses later, which is not a subject of app listed before it'
    'cmake/subjects.txt|app/low: |app/low is listed twice'
)

# Runs the check on the tree (with the build folder $3, if given) and notes a case that went
# wrong: $1 says what was planted, $2 is pass or a text the failure must name.
failed=0
run_check() {
    local what="$1" expected="$2" output status
    if output="$(bash "$work/tree/scripts/check-layers" ${3:+"$3"} 2>&1)"; then status=pass; else status=fail; fi
    if [[ "$expected" == pass ]]; then
        if [[ "$status" != pass ]]; then
            echo "FAILED: $what should pass; the check said:"; echo "$output"; failed=1
        fi
    elif [[ "$status" != fail ]]; then
        echo "FAILED: $what should fail with \"$expected\"; it passed"; failed=1
    elif [[ "$output" != *"$expected"* ]]; then
        echo "FAILED: $what failed without naming \"$expected\":"; echo "$output"; failed=1
    fi
}

for case in "${cases[@]}"; do
    IFS='|' read -r file include expected <<< "$case"
    make_tree
    if [[ -n "$file" ]]; then
        plant "$file" "$include"
        # The circle case: the second header of the circle.
        [[ "$file" == src/notation/a.h ]] && plant src/notation/b.h '#include "notation/a.h"'
        # The list cases: a subject listed after the one that uses it.
        [[ "$file" == cmake/subjects.txt ]] && plant cmake/subjects.txt 'app/later:'
    fi
    run_check "${file:-the clean tree}${include:+ with $include}" "$expected"
done

# With a build folder the check reads the object files of the layers split by subject: a call
# that no include shows (a function declared in a low subject's header and defined in a higher
# subject, as the members of Mdi) and a circle of files. Each case plants source files, given as
# "file=code" and separated by "@@", and compiles each into the object file a build would hold.
call_cases=(
    'src/app/low/tief.cpp=void tief() {}@@src/app/high/hoch.cpp=void tief(); void hoch() { tief(); }|pass'
    'src/app/high/hoch.cpp=void hoch() {}@@src/app/low/tief.cpp=void hoch(); void tief() { hoch(); }|uses hoch(), which app/high defines, a subject low does not use'
    'src/app/high/wert.cpp=int Wert = 1;@@src/app/low/tief.cpp=extern int Wert; int tief() { return Wert; }|uses Wert, which app/high defines, a subject low does not use'
    'src/platform/alpha/a.cpp=void b(); void a() { b(); }@@src/platform/alpha/internal/b.cpp=void a(); void b() { a(); }|a circle of files of platform'
)
compiler="${CXX:-c++}"
for case in "${call_cases[@]}"; do
    IFS='|' read -r files expected <<< "$case"
    make_tree
    mkdir -p "$work/tree/build/CMakeFiles/platform.dir/src/platform" "$work/tree/build/CMakeFiles/app.dir/src/app"
    planted=()
    while [[ "$files" == *@@* ]]; do planted+=("${files%%@@*}"); files="${files#*@@}"; done
    planted+=("$files")
    for entry in "${planted[@]}"; do
        file="${entry%%=*}"
        layer="${file#src/}"; layer="${layer%%/*}"
        mkdir -p "$(dirname "$work/tree/$file")" "$(dirname "$work/tree/build/CMakeFiles/$layer.dir/$file")"
        printf '%s\n' "${entry#*=}" > "$work/tree/$file"
        "$compiler" -c -o "$work/tree/build/CMakeFiles/$layer.dir/$file.o" "$work/tree/$file"
    done
    run_check "${planted[*]}" "$expected" "$work/tree/build"
done

if [[ $failed -ne 0 ]]; then exit 1; fi
echo "check_layers_test: ${#cases[@]} include cases and ${#call_cases[@]} object file cases as expected"
