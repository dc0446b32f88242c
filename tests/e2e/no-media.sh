#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# no-media.sh GAME SCREEN_TOOL WORK LEVEL_DIR SCALE
# Without a media/ directory the game still runs, with every picture and
# sound empty: the window stays black, and touches still lead through the
# splash, the menu, a game (won at once, with no further level), the
# highscore table with its keyboard and the credits to an exit with status
# 0. Nothing can be seen, so the touches are repeated until what they lead
# to shows elsewhere: the file saved by the keyboard's Return (the seeded
# table's last score is below 0, so the game's 0 earns a place), then the
# end of the process.
set -euo pipefail
GAME=$1 SCREEN_TOOL=$2 WORK=$3 level_dir=$4 SCALE=$5
. "$(dirname "$0")/lib.sh"

rm -rf "$WORK"
mkdir -p "$WORK"
make_game_dir "$WORK/game" none "$level_dir/won-at-once.lvl"
scores=$WORK/game/highscores.ksv
printf '%s\n' '-1=SEED' >"$scores"
start_xvfb "$WORK"
start_game "$WORK/game"

check_black() {
    local colours
    colours=$("$SCREEN_TOOL" colours "$WORK/black.xwd")
    [ "$colours" = "1 000000" ] || fail "without media the window shows $colours (colours, most common)"
}
black_screen() {
    shot black || fail "cannot dump the window"
    check_black
}
saved() {
    black_screen
    expect_running
    [ "$(cat "$scores")" != '-1=SEED' ]
}

# Splash and menu leave on a touch at Play's place; the highscore keyboard
# takes the one at Return's place (neither does anything on the other screens).
deadline=$((SECONDS + LIMIT))
until saved; do
    ((SECONDS < deadline)) || fail "the touches never reached the highscore keyboard"
    # shellcheck disable=SC2046
    tap $(menu_middle 0)
    # shellcheck disable=SC2046
    tap $(key_middle return)
done
[ "$(cat "$scores")" = "$(printf '%s\n' 0= -1=SEED)" ] ||
    fail "the confirmed empty name gave [$(cat "$scores")]"
note "invisible game and name entry reached, table saved"

# The table, the menu's Quit and the credits all take a touch at Quit's place.
deadline=$((SECONDS + LIMIT))
while game_running; do
    ((SECONDS < deadline)) || fail "the touches never ended the program"
    if ! shot black; then
        # The last touch closed the window.
        wait_for 10 eval '! game_running' || fail "the window has gone, but the game runs on"
        break
    fi
    check_black
    # shellcheck disable=SC2046
    tap $(menu_middle 3)
done
expect_exit 0
note "credits ended the program with status 0"
echo "PASS"
