#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# no-levels.sh GAME SCREEN_TOOL WORK MEDIA SCALE
# Without a levels/ directory, Play leads straight to the highscore table,
# which looks as it does from the menu; the table is only viewed, so no file
# is written; the program still ends normally from the credits.
set -euo pipefail
GAME=$1 SCREEN_TOOL=$2 WORK=$3 media=$4 SCALE=$5
. "$(dirname "$0")/lib.sh"

rm -rf "$WORK"
mkdir -p "$WORK"
make_game_dir "$WORK/game" "$media" none
start_xvfb "$WORK"
start_game "$WORK/game"

reach_menu
view_table_from_menu table-from-menu

choose_menu_entry 0
wait_screen table-after-play "$WORK/table-from-menu.xwd" ||
    fail "Play without levels did not lead to the highscore table"
note "Play led to the table"
press "$MIDDLE_X" "$MIDDLE_Y"
wait_screen menu-after-play "$WORK/menu.xwd" || fail "the table did not lead back to the menu"
lift
choose_menu_entry 3
touch_to_quit "$MIDDLE_X" "$MIDDLE_Y"
expect_exit 0
[ -e "$WORK/game/highscores.ksv" ] && fail "a score of 0 wrote highscores.ksv"
note "credits ended the program with status 0"
echo "PASS"
