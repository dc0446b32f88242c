#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# hostile-files.sh GAME SCREEN_TOOL WORK MEDIA SCALE
# Files made to break the game, in a real window: the menu music is a WAV
# whose data chunk claims 0xFFFFFFF0 bytes (once a crash in the mixer before
# the splash), and level 1 is 128 closed loops of switches with the crate
# speed and its increment at their largest (once ever longer ticks, until
# the game froze). The game must show the splash and the menu, play the
# level for twenty seconds and end at once when told to quit.
set -euo pipefail
GAME=$1 SCREEN_TOOL=$2 WORK=$3 media=$4 SCALE=$5
. "$(dirname "$0")/lib.sh"

rm -rf "$WORK"
mkdir -p "$WORK/media" "$WORK/game/levels"
for file in "$media"/*; do
    ln -s "$file" "$WORK/media/$(basename "$file")"
done
rm "$WORK/media/music_menu.wav"
# The real music with its data size (bytes 40 to 43) replaced.
cp "$media/music_menu.wav" "$WORK/media/music_menu.wav"
printf '\xf0\xff\xff\xff' | dd of="$WORK/media/music_menu.wav" bs=1 seek=40 conv=notrunc status=none
ln -s "$WORK/media" "$WORK/game/media"
{
    printf 'width=18\nheight=64\ncratespeed=2147483647\ncratespeedincrement=2147483647\n'
    printf 'crateinterval=1\ncratespertruck=1\namountoftrucks=1\ntiles='
    for _ in $(seq 31); do
        printf 'V.IHV.IHV.IHV.IH..'
        printf '..FG..FG..FG..FG..'
    done
    # A gate gives the crates a colour; none can reach it.
    printf 'V.IHV.IHV.IHV.IH..'
    printf '..FG..FG..FG..FG.J\n'
} >"$WORK/game/levels/1.lvl"
start_xvfb "$WORK"
start_game "$WORK/game"

wait_for "$LIMIT" splash_drawn || fail "the splash never showed a picture"
expect_running
note "splash shown despite the lying music file"
reach_menu
note "menu shown"

choose_menu_entry 0
expect_running
# Twenty seconds of play: the trucks dock and every loop fills with a crate
# that goes round at the top speed. Before the bounds, each tick took longer
# than the last, the loop fell ever further behind, and a quit was carried
# out only once every tick owed had been played: minutes later.
play_until=$((SECONDS + 20))
while ((SECONDS < play_until)); do
    expect_running
    sleep 1
done
note "20 s of play"
# SDL turns the signal into its quit event, which ends the loop.
kill -TERM "$game_pid"
wait_for 15 eval '! game_running' || fail "the game did not end within 15 s of a quit"
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" = 0 ] || fail "the game exited with status $status after a quit"
note "quit at once after the flat-out play"
echo "PASS"
