#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# front-end.sh GAME SCREEN_TOOL WORK MEDIA LEVELS_DIR SCALE
# The game's screens in a real window, driven by touches: splash, menu, a
# game paused and quit by touch, the highscore table it leads to and back to
# the menu; the four tutorial pages and the black screen after them; the
# table from the menu, which must look exactly like the one after the game;
# the credits, and a touch there that ends the program with status 0.
set -euo pipefail
GAME=$1 SCREEN_TOOL=$2 WORK=$3 media=$4 levels=$5 SCALE=$6
. "$(dirname "$0")/lib.sh"

rm -rf "$WORK"
mkdir -p "$WORK"
make_game_dir "$WORK/game" "$media" "$levels"/*.lvl
start_xvfb "$WORK"
start_game "$WORK/game"

wait_for "$LIMIT" splash_drawn || fail "the splash never showed a picture"
wait_stable splash 0.3 || fail "the splash keeps changing"
note "splash shown"

press "$MIDDLE_X" "$MIDDLE_Y"
lift
wait_stable menu 0.3 || fail "the menu keeps changing"
same_screen "$WORK/splash.xwd" "$WORK/menu.xwd" && fail "a touch on the splash left it on screen"
note "menu shown"

# Play, then pause with the button at the top right: the quit button comes
# up beside it; a touch on it quits, and 50 ticks later the table is shown.
choose_menu_entry 0
shot game
same_screen "$WORK/menu.xwd" "$WORK/game.xwd" && fail "Play left the menu on screen"
expect_running
press "$PAUSE_X" "$PAUSE_Y" "${QUIT_RECT[@]}"
lift
wait_stable paused 0.3 || fail "the paused game keeps changing"
note "game paused"
press "$QUIT_X" "$QUIT_Y" "${QUIT_RECT[@]}"
shot quit-pressed
lift
wait_change "$("$SCREEN_TOOL" hash "$WORK/quit-pressed.xwd" "$SCALE")" ||
    fail "quitting the game changed nothing"
wait_stable table-after-game 0.5 || fail "the screen after quitting keeps changing"
note "highscore table after the game"

# A touch there goes back to the menu, which looks as it did before.
press "$MIDDLE_X" "$MIDDLE_Y"
wait_screen menu-again "$WORK/menu.xwd" || fail "the table did not lead back to the menu"
lift
note "back in the menu"

# How to Play: four pages, each turned by a touch, then black, then the menu.
choose_menu_entry 1
wait_stable page-1 0.2 || fail "the first page keeps changing"
for page in 2 3 4 5; do
    press "$MIDDLE_X" "$MIDDLE_Y"
    # The screen that showed the page turn: the black one lasts only a
    # quarter of a second.
    keep "page-$page"
    lift
    for earlier in $(seq 1 $((page - 1))); do
        same_screen "$WORK/page-$earlier.xwd" "$WORK/page-$page.xwd" &&
            fail "touch $((page - 1)) on the tutorial showed page $earlier again"
    done
done
[ "$("$SCREEN_TOOL" colours "$WORK/page-5.xwd")" = "1 000000" ] ||
    fail "after the fourth page the screen is not black: $("$SCREEN_TOOL" colours "$WORK/page-5.xwd")"
wait_screen menu-after-tutorial "$WORK/menu.xwd" || fail "the tutorial did not return to the menu"
note "tutorial paged through"

# The table from the menu is the one the game led to.
choose_menu_entry 2
wait_stable table-from-menu 0.5 || fail "the table from the menu keeps changing"
difference=$("$SCREEN_TOOL" diff "$WORK/table-after-game.xwd" "$WORK/table-from-menu.xwd") ||
    fail "the table after the game and the one from the menu differ: $difference"
press "$MIDDLE_X" "$MIDDLE_Y"
wait_screen menu-from-table "$WORK/menu.xwd" || fail "the table did not lead back to the menu"
lift
note "table from the menu matches"

# Quit: the credits roll; a touch ends the program.
choose_menu_entry 3
expect_running
shot credits
same_screen "$WORK/menu.xwd" "$WORK/credits.xwd" && fail "Quit left the menu on screen"
wait_change "$("$SCREEN_TOOL" hash "$WORK/credits.xwd" "$SCALE")" || fail "the credits do not scroll"
keep credits-scrolling
touch_to_quit "$MIDDLE_X" "$MIDDLE_Y"
expect_exit 0
[ -e "$WORK/game/highscores.ksv" ] && fail "viewing the table wrote highscores.ksv"
note "credits ended the program with status 0"
echo "PASS"
