#!/usr/bin/env bash
# A row's drum changed in the drum editor as a user changes it, under an X server of its own with
# a window manager: the editor opened from the toolbar, a hit set in the first row, the row's name
# clicked. The instrument list must then be seen over that row: the gadget at its centre is the
# list (the gadget map marks a gadget another one covers), and the screen shows something else
# there than before the click. A click on the list and the keys Down and Return choose the next
# drum; the list goes, the row's name on the canvas changes, and the pattern saved through the
# save requester holds the new drum for the row and for its hit. Pictures of the screen with the
# list shown and after the choice are left in <build>/drum_instrument_list for review.
# Gadgets are found by their names in the program's gadget map (lib/gadgets.bash), and each step
# waits for the state the one before leads to.
# Usage: drum_instrument_list.sh <program> <build folder>
set -uo pipefail
program="$1"
build="$2"
source "$(dirname "$0")/lib/xvfb.bash"
source "$(dirname "$0")/lib/gadgets.bash"

shot="$build/screen_shot"
out="$build/drum_instrument_list"
[ -x "$shot" ] || fail "no helper program $shot"
rm -rf "$out"
mkdir -p "$out"

# The drum grid on the canvas (the drum editor's layout): its left and top edge, the width of
# the names' column, the height of a row.
grid_x=80
grid_y=60
names_width=160
row_height=25
row=0

# A picture of the screen's rectangle "x y w h" into the file $1, taken once the screen stays the
# same there (the canvas may still be drawing what changed).
settled_shot() {
    local file="$1" rect="$2"
    # shellcheck disable=SC2086  # "x y w h"
    "$shot" "$file" $rect || fail "no picture of the screen"
    for _ in $(seq 20); do
        sleep 0.2
        # shellcheck disable=SC2086
        "$shot" "$file.next" $rect || fail "no picture of the screen"
        if cmp -s "$file" "$file.next"; then
            rm -f "$file.next"
            return 0
        fi
        mv "$file.next" "$file"
    done
    fail "the screen did not settle at $rect"
}

start_xvfb
start_program_until_active "$program"

click_gadget main/toolbar/drums
wait_for 10 gadget_shown main/drumEditor || fail "the drums item opened no drum editor"
await_usable main/canvas
read -r canvas_x canvas_y < <(gadget_line main/canvas | cut -f2,3)
row_top=$((canvas_y + grid_y + (row + 1) * row_height))
row_middle=$((row_top + row_height / 2))
name_rect="$((canvas_x + grid_x + 1)) $((row_top + 2)) $((names_width - 2)) $((row_height - 4))"
# The list opens in the window at the grid's place on the canvas, which lies 20 pixels into the
# window: a little left of the row's name, over it.
list_rect="$((canvas_x - 20 + grid_x + 1)) $((row_top + 2)) 159 30"

# A hit in the row's first cell, so that the pattern has one for the row.
xdotool mousemove $((canvas_x + grid_x + names_width + 10)) "$row_middle"
sleep 0.3
xdotool click 1
settled_shot "$out/name_before.png" "$name_rect"
settled_shot "$out/place_before.png" "$list_rect"

# The row's name.
xdotool mousemove $((canvas_x + grid_x + names_width / 2)) "$row_middle"
sleep 0.3
xdotool click 1
wait_for 10 gadget_shown main/instruments || fail "a click on the row's name showed no instrument list"
state="$(gadget_field main/instruments 6)"
[[ "$state" != *covered* ]] || fail "the instrument list is shown beneath another gadget ($state)"
read -r list_x list_y list_w list_h < <(gadget_line main/instruments | cut -f2-5)
[ "$list_x $list_y $list_w $list_h" = "$list_rect" ] || fail "the list lies at $list_x $list_y $list_w $list_h, not at $list_rect"
[ "$list_y" -le "$row_middle" ] && [ "$row_middle" -lt $((list_y + list_h)) ] || fail "the list does not lie over the row"
settled_shot "$out/place_shown.png" "$list_rect"
"$shot" "$out/list_shown.png" || fail "no picture of the screen"
cmp -s "$out/place_before.png" "$out/place_shown.png" && fail "the screen shows no list over the row (see $out)"
echo "the instrument list is seen over the row"

# The next drum of the list, chosen with a click on it and the keyboard.
quick_click_gadget main/instruments
sleep 0.5  # the list's items open below it
xdotool key Down
sleep 0.2
xdotool key Return
wait_for 10 gadget_gone main/instruments || fail "choosing a drum left the list open"
settled_shot "$out/name_after.png" "$name_rect"
"$shot" "$out/drum_chosen.png" || fail "no picture of the screen"
cmp -s "$out/name_before.png" "$out/name_after.png" && fail "the row's name on the canvas did not change (see $out)"
echo "the row's name changed"

# Saved through the save requester: the first row's drum (row A) is the next one after the Bass
# Drum 1 (note 36) the editor starts with, and so is its hit.
click_gadget main/toolbar/save
wait_for 10 gadget_shown saveRequester || fail "the save item opened no requester"
sleep 0.5  # the requester takes the keys once it has laid out its folder
saved="$home/kit.drm"
xdotool type --delay 20 "$saved"
xdotool key Return
wait_for 10 test -s "$saved" || fail "the pattern was not saved"
wait_for 10 dialog_closed saveRequester || fail "the save requester did not close"
grep -q "^Instr A=37 " "$saved" || fail "the saved pattern does not hold the new drum for the row: $(grep '^Instr' "$saved")"
grep -q "^Event P=0 N=37 V=105" "$saved" || fail "the row's hit was not saved with the new drum: $(grep '^Event' "$saved")"

close_and_expect_clean_exit "$build/send_wm_delete" "$main"
rm -f "$out"/*_before.png "$out/place_shown.png" "$out/name_after.png"
echo "pictures in $out"
echo "the drum editor's instrument list: passed"
