#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scoring-game.sh GAME SCREEN_TOOL WORK MEDIA LEVEL_DIR SCALE
# A short game that only scores if the player touches the switches: level 1
# is won at once, level 2 sends five crates along a belt through three
# switches that all start turned away from the gate. Touching each switch
# once before the first crate comes makes every crate worth 75 points, 375 in
# all; untouched, the crates run off the belt and the game scores nothing.
# After level 2 there is no level file, so the game ends with the table: the
# score beats the lowest default entry, a name is typed on the on-screen
# keyboard, and the saved file and the table shown after the game and from
# the menu are checked.
set -euo pipefail
GAME=$1 SCREEN_TOOL=$2 WORK=$3 media=$4 level_dir=$5 SCALE=$6
. "$(dirname "$0")/lib.sh"

rm -rf "$WORK"
mkdir -p "$WORK"
make_game_dir "$WORK/game" "$media" "$level_dir/won-at-once.lvl" "$level_dir/three-switches.lvl"
start_xvfb "$WORK"
start_game "$WORK/game"
scores=$WORK/game/highscores.ksv

reach_menu

# The default table, seen from the menu first, as the reference for the
# screens after the game.
view_table_from_menu table-default
title=$("$SCREEN_TOOL" hash "$WORK/table-default.xwd" "$SCALE" "${TITLE_RECT[@]}")

# Screen places of the three switches of level 2, grid (7, 8), (7, 11) and
# (4, 11), and a small rectangle on each that only its own picture covers.
switches=("$(cell_place 7 8)" "$(cell_place 7 11)" "$(cell_place 4 11)")
switch_rect() {
    echo "$(($1 - 8)) $(($2 - 4)) 16 8"
}

choose_menu_entry 0
# Level 1 shows an empty board; level 2's switch appears where it was.
# shellcheck disable=SC2046,SC2086
grab $(switch_rect ${switches[2]}) || fail "cannot dump the window"
empty=$screen
# shellcheck disable=SC2046,SC2086
wait_change "$empty" $(switch_rect ${switches[2]}) || fail "level 2 never started"
keep level-2
note "level 2 started"

for place in "${switches[@]}"; do
    read -r x y <<<"$place"
    # shellcheck disable=SC2046
    press "$x" "$y" $(switch_rect "$x" "$y")
    lift
    # The click animation over the switch is over before the next touch.
    # shellcheck disable=SC2046
    wait_stable "switch-$x-$y" 0.3 $(switch_rect "$x" "$y") || fail "the switch at ($x, $y) keeps changing"
done
shot switches-set
note "switches set"

# The game ends by itself after level 2; the table comes with the keyboard.
wait_for "$LIMIT" hash_is "$title" "${TITLE_RECT[@]}" || fail "the game never reached the highscore table"
wait_stable keyboard 0.3 || fail "the keyboard keeps moving"
same_screen "$WORK/table-default.xwd" "$WORK/keyboard.xwd" &&
    fail "a score of 375 did not bring up the keyboard"
note "keyboard up"
[ -e "$scores" ] && fail "highscores.ksv was written before a name was confirmed"
type_name TEST
wait_for "$LIMIT" grep -qx '375=TEST' "$scores" ||
    fail "no line 375=TEST in highscores.ksv: $(cat "$scores" 2>/dev/null || echo '(no file)')"
expected=$(printf '%s\n' 25000='Your mom' 20000=Tolvane 16250=Quarnix4 12500=Pilvo 10000=Zef \
    7500='Average Joe' 5000='mr L337' 2500=Novice 1250=Newbie 375=TEST)
[ "$(cat "$scores")" = "$expected" ] || fail "highscores.ksv holds [$(cat "$scores")]"
compgen -G "$scores.tmp*" >/dev/null && fail "the save left a temporary file behind: $(ls "$scores".tmp*)"
note "name saved"

# Once the keyboard is gone and the name has stopped blinking, the table
# after the game is the one the menu shows from the file.
wait_stable table-after-game 2 || fail "the table after the game keeps changing"
table_from_menu_is table-after-game
same_screen "$WORK/table-default.xwd" "$WORK/table-from-menu.xwd" &&
    fail "the table from the menu does not show the new entry"
note "tables match"

leave_through_credits
