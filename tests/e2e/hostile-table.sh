#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# hostile-table.sh GAME SCREEN_TOOL WORK MEDIA LEVEL_DIR SCALE CASE
# The highscore file as its owner set it up, or as someone else left it, in
# a real window. CASE:
#   read-only   the table is the player's, mode 0444, in a folder the player
#               may write: a name is confirmed, and the file stays as it was,
#               mode and all; the table from the menu is the old one
#   symlink     highscores.ksv is a link to a table in another folder: the
#               table there gets the new name and the link stays a link
#   fifo        highscores.ksv is a FIFO: the table screen shows the
#               defaults, as for no file, and does not hang, neither from
#               the menu nor after a game; the FIFO is left alone
#   unreadable  the player cannot read the table, but may write it (mode
#               0200, where only the rule that a file that could not be read
#               is never replaced keeps it): the defaults are shown, a game
#               scores 375 and a name is confirmed, and the file is not
#               replaced
# The permission cases run the game as an unprivileged user when this runs
# as root, who may read and write any file.
set -euo pipefail
GAME=$1 SCREEN_TOOL=$2 WORK=$3 media=$4 level_dir=$5 SCALE=$6 case=$7
. "$(dirname "$0")/lib.sh"

rm -rf "$WORK"
mkdir -p "$WORK"
as_player=()

# A game folder that an unprivileged player can reach and write, wherever
# the build tree lies.
player_table_dir() {
    local level names=()
    for level in "$@"; do
        names+=("$level_dir/$level")
    done
    player_dir "$media" "${names[@]}"
    if [ ${#as_player[@]} -gt 0 ]; then
        chown -R 65534:65534 "$dir"
    fi
}

# The table of name-entry.sh: its last score is below 0, so quitting a game
# at once (score 0) earns a place.
old_table() {
    for score in 900 800 700 600 500 400 300 200 100 -1; do
        echo "$score=PLAYER $score"
    done
}
old_table >"$WORK/old-table"
new_table="$(old_table | head -n 9)
0=ABC"

case $case in
read-only)
    player_table_dir three-switches.lvl
    scores=$dir/highscores.ksv
    cp "$WORK/old-table" "$scores"
    if [ "$(id -u)" = 0 ]; then
        chown 65534:65534 "$scores"
    fi
    chmod 444 "$scores"
    ;;
symlink)
    dir=$WORK/game
    make_game_dir "$dir" "$media" "$level_dir/three-switches.lvl"
    mkdir "$WORK/elsewhere"
    scores=$WORK/elsewhere/real.ksv
    cp "$WORK/old-table" "$scores"
    chmod 640 "$scores"
    ln -s ../elsewhere/real.ksv "$dir/highscores.ksv"
    ;;
fifo)
    dir=$WORK/game
    make_game_dir "$dir" "$media" "$level_dir/three-switches.lvl"
    scores=$dir/highscores.ksv
    ;;
unreadable)
    player_table_dir won-at-once.lvl three-switches.lvl
    scores=$dir/highscores.ksv
    cp "$WORK/old-table" "$scores"
    if [ "$(id -u)" = 0 ]; then
        chown 65534:65534 "$scores"
    fi
    chmod 200 "$scores"
    ;;
*)
    fail "unknown case $case"
    ;;
esac

# The checks of the file that the game itself cannot make: root, or the
# owner after giving themselves read access for a moment.
file_is_old_table() {
    local mode
    mode=$(stat -c %a "$scores")
    chmod u+r "$scores"
    cmp -s "$WORK/old-table" "$scores"
    local same=$?
    chmod "$mode" "$scores"
    return $same
}
no_temporaries() {
    local found
    found=$(find "$(dirname "$scores")" "$dir" -maxdepth 1 -name '*.tmp*' | head -n 1)
    [ -z "$found" ] || fail "a save left $found behind"
}

start_xvfb "$WORK"
start_game "$dir" "${as_player[@]}"
if [ ${#as_player[@]} -gt 0 ]; then
    [ "$(stat -c %u "/proc/$game_pid")" = 65534 ] || fail "test set-up: the game does not run as nobody"
fi
case $case in
read-only)
    "${as_player[@]}" test -w "$dir" || fail "test set-up: the folder is not writable for the game"
    "${as_player[@]}" test -w "$scores" && fail "test set-up: the table is writable for the game"
    ;;
unreadable)
    "${as_player[@]}" test -r "$scores" && fail "test set-up: the table is readable for the game"
    "${as_player[@]}" test -w "$scores" || fail "test set-up: the table is not writable for the game"
    ;;
esac

reach_menu

if [ "$case" = fifo ]; then
    # No file, then a FIFO in its place: the same table of defaults.
    view_table_from_menu table-defaults
    mkfifo "$scores"
    view_table_from_menu table-before
    difference=$("$SCREEN_TOOL" diff "$WORK/table-defaults.xwd" "$WORK/table-before.xwd") ||
        fail "with a FIFO the table is not the default one: $difference"
    note "the FIFO shows the defaults"
else
    view_table_from_menu table-before
fi
title=$("$SCREEN_TOOL" hash "$WORK/table-before.xwd" "$SCALE" "${TITLE_RECT[@]}")

choose_menu_entry 0
if [ "$case" = unreadable ]; then
    # The short game of scoring-game.sh: level 1 is won at once; level 2's
    # three switches, touched once each before the first crate comes, make
    # its five crates worth 375 points, which beats the default table.
    # Grid (7, 8), (7, 11) and (4, 11).
    switches=("$(cell_place 7 8)" "$(cell_place 7 11)" "$(cell_place 4 11)")
    switch_rect() {
        echo "$(($1 - 8)) $(($2 - 4)) 16 8"
    }
    # shellcheck disable=SC2046,SC2086
    grab $(switch_rect ${switches[2]}) || fail "cannot dump the window"
    empty=$screen
    # shellcheck disable=SC2046,SC2086
    wait_change "$empty" $(switch_rect ${switches[2]}) || fail "level 2 never started"
    for place in "${switches[@]}"; do
        read -r x y <<<"$place"
        # shellcheck disable=SC2046
        press "$x" "$y" $(switch_rect "$x" "$y")
        lift
        # shellcheck disable=SC2046
        wait_stable "switch-$x-$y" 0.3 $(switch_rect "$x" "$y") ||
            fail "the switch at ($x, $y) keeps changing"
    done
    note "switches set"
else
    # Pause and quit at once: the score is 0.
    pause_and_quit
fi
wait_for "$LIMIT" hash_is "$title" "${TITLE_RECT[@]}" || fail "the game did not lead to the highscore table"

if [ "$case" = fifo ]; then
    # 0 does not beat the defaults: the table after the game is the same.
    wait_stable table-after-game 0.5 || fail "the table after the game keeps changing"
    difference=$("$SCREEN_TOOL" diff "$WORK/table-defaults.xwd" "$WORK/table-after-game.xwd") ||
        fail "after the game the table is not the default one: $difference"
else
    wait_stable keyboard 0.3 || fail "the keyboard keeps moving"
    same_screen "$WORK/table-before.xwd" "$WORK/keyboard.xwd" && fail "the score did not bring up the keyboard"
    type_name ABC
    wait_stable table-after-game 2 || fail "the table after the game keeps changing"
    same_screen "$WORK/table-before.xwd" "$WORK/table-after-game.xwd" &&
        fail "the confirmed name is not in the table on screen"
    note "name confirmed"
fi
expect_running

case $case in
read-only)
    file_is_old_table || fail "the read-only table changed: [$(cat "$scores")]"
    [ "$(stat -c %a "$scores")" = 444 ] || fail "the table's mode is now $(stat -c %a "$scores")"
    ;;
symlink)
    [ -L "$dir/highscores.ksv" ] || fail "highscores.ksv is no longer a link"
    [ "$(readlink "$dir/highscores.ksv")" = ../elsewhere/real.ksv ] ||
        fail "the link now leads to $(readlink "$dir/highscores.ksv")"
    [ "$(cat "$scores")" = "$new_table" ] || fail "the linked table holds [$(cat "$scores")]"
    [ "$(stat -c %a "$scores")" = 640 ] || fail "the linked table's mode is now $(stat -c %a "$scores")"
    ;;
fifo)
    [ -p "$scores" ] || fail "highscores.ksv is no longer a FIFO"
    ;;
unreadable)
    [ "$(stat -c %a "$scores")" = 200 ] || fail "the table's mode is now $(stat -c %a "$scores")"
    file_is_old_table || fail "the unreadable table was replaced"
    ;;
esac
[ "$case" = fifo ] || no_temporaries
note "the file is as it should be"

# The table from the menu: the new one where it was saved, else the old.
if [ "$case" = symlink ]; then
    table_from_menu_is table-after-game
else
    table_from_menu_is table-before
fi

leave_through_credits
