#!/usr/bin/env bash
# Shows the owners check (platform/program/owned.h, the targets owners_check_<layer> of
# CMakeLists.txt) refusing a write to a piece of state from outside its owner: each case below
# plants a small file in a layer (or among the tests) and compiles it as the build's owners check
# compiles that layer's files, with the command the build folder's compile_commands.json holds.
# A write the owner does not make, also one through a pointer or smart pointer the state holds,
# must fail at its own line; the owner's own write, a read and a setter, and a test's write through
# the test seam Arrange must compile.
# Usage: tests/layers/owners_check_test.sh <build folder>   (fails with the cases that went wrong)
set -euo pipefail
build="$(cd "${1:?usage: owners_check_test.sh <build folder>}" && pwd)"
commands="$build/compile_commands.json"
[[ -f "$commands" ]] || { echo "no $commands: configure the build first"; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# where | headers (space-separated) | the statement | expected: pass or fail
# "where" is a layer, or "tests" for the tests, benchmarks and fuzz targets, which own nothing.
cases=(
    # The three writes that went through another layer's state before its setters were there.
    'app|settings/folders.h|ArchivPfad = "/tmp/";|fail'
    'app|settings/folders.h|SetzeArchivPfad("/tmp/");|pass'
    'app|bars/bars_state.h|int& zelle = Bars.DrumFeld[0][0]; zelle = 7;|fail'
    'app|bars/bars_state.h bars/drum_grid.h|SetzeDrumZelle(0, 0, Bars.DrumFeld[0][0] + 1);|pass'
    'app|bars/save_typ.h|SaveTyp::LektionListe[0].Tempo1 = 60;|fail'
    'app|bars/save_typ.h|LektionTyp* schritt = &SaveTyp::LektionListe[0]; schritt->Drum = "";|fail'
    'app|app/preselection/preselection.h|MarkierterLektionStep()->Tempo1 = 60;|fail'
    'app|bars/save_typ.h|SaveTyp::SetzeStepTempo(0, 60, 80);|pass'
    # The state structs and the static members, each from a layer above its owner.
    'app|core/run_state.h|Lauf.SpielLaeuft = 1;|fail'
    'app|core/run_state.h|Lauf.UebungStarten();|pass'
    'core|core/run_state.h|Lauf.SpielLaeuft = 1;|pass'
    'practice|core/time_base.h|ZeitBasis.Tempo = 90;|fail'
    'app|practice/practice_state.h|Practice.Latenz = 20;|fail'
    'practice|practice/practice_state.h|Practice.Latenz = 20;|pass'
    'app|practice/tap_marks.h|SchussTyp::SchussListe.clear();|fail'
    'app|practice/tap_marks.h|++SchussTyp::TakteGespielt;|fail'
    'practice|sound/sound_queue.h|SoundTyp::StartZeit = 0;|fail'
    'bars|notation/position_grid.h|PosTyp::PosFeld[0].X = 1;|fail'
    'bars|bars/save_typ.h|SaveTyp::Zeile[4] = "Note=0";|pass'
    'practice|bars/save_typ.h|SaveTyp::Zeile[4].clear();|fail'
    # What the owner guards includes what its state points to: a write through a pointer or smart
    # pointer held in it, also as the element of a list, is refused as a write of that state.
    'app|settings/ini_store.h|IniClass::Liste.front()->Name = "x";|fail'
    'app|settings/ini_store.h|IniClass::Liste.front()->Zeilen.clear();|fail'
    'app|sound/midi.h|MIDI::MidiIn->closePort();|fail'
    'app|settings/ini_store.h|for (auto& datei : IniClass::Liste) datei->AddZeile("G", "k", "v");|fail'
    'app|settings/ini_store.h|IniClass::xLade("/tmp/x.ini")->Zeilen.clear();|fail'
    'app|practice/tap_marks.h|SchussTyp::SchussOben->Farbe = 0;|fail'
    'app|notation/note_pictures.h|std::shared_ptr<platform::Font> font = ElementFont;|fail'
    'app|settings/ini_store.h|const IniClass* datei = IniClass::Liste.front().get(); (void)datei->Lese("G", "k");|pass'
    'app|settings/ini_store.h|(void)IniClass::Liste.front()->Lese("G", "k");|pass'
    'app|practice/tap_marks.h|const int farbe = SchussTyp::SchussOben ? SchussTyp::SchussOben->Farbe : -1; (void)farbe;|pass'
    'settings|settings/ini_store.h|IniClass::Liste.front()->Zeilen.clear();|pass'
    'sound|sound/midi.h|MIDI::MidiIn->closePort();|pass'
    'tests|sound/midi.h|MIDI::MidiIn->closePort();|fail'
    'tests|sound/midi.h|Arrange(MIDI::MidiIn)->closePort();|pass'
    'tests|app/main_window_gadgets/mdi.h platform/gadgets/window.h|Mdi::Window->hide();|fail'
    'tests|app/main_window_gadgets/mdi.h platform/gadgets/window.h|Arrange(Mdi::Window)->hide();|pass'
    'tests|app/main_window_gadgets/mdi.h platform/gadgets/window.h|const platform::Gadget* fenster = Mdi::Window; (void)fenster;|pass'
    # Tests arrange state through the test seam only; the program never uses it.
    'tests|app/main_window_gadgets/mdi.h|Mdi::SliderWer = 1;|fail'
    'tests|app/main_window_gadgets/mdi.h|Arrange(Mdi::SliderWer) = 1;|pass'
    'tests|practice/practice_state.h|Practice.Latenz = 20;|fail'
    'tests|practice/practice_state.h|Arrange(Practice.Latenz) = 20;|pass'
    'app|bars/bars_state.h|Arrange(Bars.DrumFeld[0][0]) = 7;|fail'
)

# The command of the owners check of that layer (or of the tests), run in its folder, with the
# planted file in place of the file it compiles and no output. CMake writes each entry of
# compile_commands.json with one field a line, "directory" just before "command".
compile_planted() {
    local target="owners_check_$1" planted="$2" dir cmd
    cmd="$(grep -m1 -F "CMakeFiles/$target.dir/" "$commands" || true)"
    [[ -n "$cmd" ]] || { echo "no compile command of $target in $commands"; return 2; }
    dir="$(grep -B1 -m1 -F "CMakeFiles/$target.dir/" "$commands" | sed -n 's/^ *"directory": "\(.*\)",$/\1/p')"
    # The JSON string back to the shell command it holds: \\ is \, \" is ".
    cmd="$(sed 's/^ *"command": "\(.*\)",$/\1/; s/\\\\/\x01/g; s/\\"/"/g; s/\x01/\\/g' <<< "$cmd")"
    eval "set -- $cmd"
    local args=() skip=0
    for arg in "$@"; do
        if ((skip)); then skip=0; continue; fi
        case "$arg" in
            -o | -c) skip=1 ;;
            *) args+=("$arg") ;;
        esac
    done
    (cd "$dir" && "${args[@]}" -fsyntax-only "$planted")
}

failed=0
for case in "${cases[@]}"; do
    IFS='|' read -r where headers statement expected <<< "$case"
    planted="$work/planted.cpp"
    : > "$planted"
    for header in $headers; do echo "#include \"$header\"" >> "$planted"; done
    echo "#include \"platform/program/owned.h\"" >> "$planted"
    line=$(($(wc -l < "$planted") + 2))
    printf 'void planted() {\n    %s\n}\n' "$statement" >> "$planted"
    what="$statement in $where"
    if output="$(compile_planted "$where" "$planted" 2>&1)"; then status=pass; else status=fail; fi
    if [[ "$expected" == pass && "$status" != pass ]]; then
        echo "FAILED: $what should compile; the compiler said:"; echo "$output"; failed=1
    elif [[ "$expected" == fail && "$status" == pass ]]; then
        echo "FAILED: $what should be refused; it compiled"; failed=1
    elif [[ "$expected" == fail && "$output" != *"planted.cpp:$line:"*"error"* ]]; then
        echo "FAILED: $what was refused, but not at its own line ($line):"; echo "$output"; failed=1
    fi
done

if [[ $failed -ne 0 ]]; then exit 1; fi
echo "owners_check_test: ${#cases[@]} planted writes, reads and setters as expected"
