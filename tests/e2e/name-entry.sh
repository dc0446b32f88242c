#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# name-entry.sh GAME SCREEN_TOOL WORK MEDIA LEVEL_DIR SCALE CASE
# A name typed after a game, saved or not. The working directory starts with
# a table whose last score is below 0, so quitting a game at once (score 0)
# earns a place. CASE:
#   saved       the control: the file gets the new table, and the table from
#               the menu afterwards is the one shown after the game
#   unwritable  the working directory can't be written by the game (run as
#               an unprivileged user when this runs as root)
#   disk-full   writes past 1 KiB fail, as on a full disk; the new table is
#               longer than that, so the save fails part-way
# In both faults the name is still confirmed and shown, one line under the
# table tells that it was not saved, nothing crashes, the old file stays byte
# for byte what it was, no temporary file is left, and the table from the
# menu is the old one again.
set -euo pipefail
GAME=$1 SCREEN_TOOL=$2 WORK=$3 media=$4 level_dir=$5 SCALE=$6 case=$7
. "$(dirname "$0")/lib.sh"

rm -rf "$WORK"
mkdir -p "$WORK"
wrapper=()
lock_dir=false
case $case in
saved)
    dir=$WORK/game
    make_game_dir "$dir" "$media" "$level_dir/three-switches.lvl"
    ;;
unwritable)
    # Reachable by an unprivileged user wherever the build tree lies.
    player_dir "$media" "$level_dir/three-switches.lvl"
    wrapper=("${as_player[@]}")
    [ "$(id -u)" = 0 ] || lock_dir=true
    ;;
disk-full)
    dir=$WORK/game
    make_game_dir "$dir" "$media" "$level_dir/three-switches.lvl"
    # A full disk fails a write with an error; a file size limit does the
    # same with EFBIG, and with SIGXFSZ, which the real case does not send.
    wrapper=(bash -c 'trap "" XFSZ; ulimit -f 1; exec "$@"' limit)
    ;;
*)
    fail "unknown case $case"
    ;;
esac
scores=$dir/highscores.ksv

# Long names make the saved table longer than the 1 KiB limit.
padding=$(printf 'X%.0s' $(seq 1 120))
for score in 900 800 700 600 500 400 300 200 100 -1; do
    echo "$score=PLAYER $score $padding"
done >"$WORK/old-table"
cp "$WORK/old-table" "$scores"
chmod a+r "$scores"
if $lock_dir; then
    chmod 555 "$dir"
fi
new_table=$(head -n 9 "$WORK/old-table"; echo 0=ABC)
[ "${#new_table}" -gt 1024 ] || fail "test set-up: the new table is only ${#new_table} bytes"

start_xvfb "$WORK"
start_game "$dir" "${wrapper[@]}"
case $case in
unwritable)
    if [ "$(id -u)" = 0 ]; then
        [ "$(stat -c %u "/proc/$game_pid")" = 65534 ] || fail "test set-up: the game does not run as nobody"
        "${AS_PLAYER[@]}" test -w "$dir" &&
            fail "test set-up: the working directory is writable for the game"
    fi
    ;;
disk-full)
    grep -Eq '^Max file size +1024 +1024 +bytes' "/proc/$game_pid/limits" ||
        fail "test set-up: no file size limit: $(grep 'file size' "/proc/$game_pid/limits")"
    ;;
esac

reach_menu
view_table_from_menu table-before
title=$("$SCREEN_TOOL" hash "$WORK/table-before.xwd" "$SCALE" "${TITLE_RECT[@]}")

# Play, pause and quit at once: the score is 0.
choose_menu_entry 0
pause_and_quit
wait_for "$LIMIT" hash_is "$title" "${TITLE_RECT[@]}" || fail "quitting did not lead to the highscore table"
wait_stable keyboard 0.3 || fail "the keyboard keeps moving"
same_screen "$WORK/table-before.xwd" "$WORK/keyboard.xwd" && fail "a score of 0 did not bring up the keyboard"
type_name ABC
# The keyboard slides away and the confirmed name stops blinking.
wait_stable table-after-game 2 || fail "the table after the game keeps changing"
expect_running
same_screen "$WORK/table-before.xwd" "$WORK/table-after-game.xwd" &&
    fail "the confirmed name is not in the table on screen"
note "name confirmed"
# The strip under the table: empty after a save, the failed save's line
# after a fault.
read -r -a save_failed_rect <<<"$SAVE_FAILED_BOX"
strip_before=$("$SCREEN_TOOL" hash "$WORK/table-before.xwd" "$SCALE" "${save_failed_rect[@]}")
strip_after=$("$SCREEN_TOOL" hash "$WORK/table-after-game.xwd" "$SCALE" "${save_failed_rect[@]}")
if [ "$case" = saved ]; then
    [ "$strip_after" = "$strip_before" ] || fail "a line under the table after a save that worked"
else
    [ "$strip_after" != "$strip_before" ] || fail "nothing under the table tells that the save failed"
fi

case $case in
saved)
    [ "$(cat "$scores")" = "$new_table" ] || fail "highscores.ksv holds [$(cat "$scores")]"
    ;;
*)
    cmp -s "$WORK/old-table" "$scores" || fail "the old highscores.ksv changed: [$(cat "$scores")]"
    ;;
esac
compgen -G "$scores.tmp*" >/dev/null && fail "the save left a temporary file behind: $(ls "$scores".tmp*)"

if [ "$case" = saved ]; then
    table_from_menu_is table-after-game
else
    table_from_menu_is table-before
fi

leave_through_credits
