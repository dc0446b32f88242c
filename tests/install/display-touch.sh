#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# display-touch.sh PREFIX WORK SCALING
# With the window scaled, a press at window pixel (s*x, s*y) reaches the game
# as (x, y). PREFIX's game is the probe; SCALING is what the user set, or
# "unset" for the launcher's own choice of 2.
set -euo pipefail
. "$(dirname "$0")/common.sh"
# The game's screen size, from the layout the build wrote.
# shellcheck source=/dev/null
. "${CARGOTTE_SCREEN_LAYOUT:?names no screen layout (the build writes screen-layout.sh)}"
prefix=$1 work=$2 scaling=$3

rm -rf "$work"
mkdir -p "$work"
scratch_environment "$work"
start_xvfb "$work"
user_dir=$HOME/.local/share/cargotte
if [ "$scaling" = unset ]; then
    factor=2
else
    export SDL12COMPAT_WINDOW_SCALING=$scaling
    factor=$scaling
fi

CARGOTTE_PROBE_WINDOW=1 "$prefix/bin/cargotte" >"$work/game.log" 2>&1 &
started_pids+=($!)
# The window is looked for once the loop runs: the one the library shows
# first may be replaced while the game starts up.
log=$user_dir/probe-pointer.log
wait_for 20 grep -qx ready "$log" || fail "the game loop did not start: $(cat "$work/game.log")"
window=$(game_window 20) || fail "no Cargotte window: $(cat "$work/game.log")"
size=$(window_size "$window")
[ "$size" = "$((SCREEN_W * factor))x$((SCREEN_H * factor))" ] || fail "window is $size at scaling $factor"

# Corners and the middle of the game's screen, and a point off the diagonal.
points=("0 0" "$((SCREEN_W - 1)) $((SCREEN_H - 1))" "$((SCREEN_W / 2)) $((SCREEN_H / 2))" "17 203")
# Each press and each release is held until the game has seen it: the game
# takes the pointer state once per tick, and a press and release within one
# tick would be lost, which no finger on a touch screen does.
seen() { [ "$(grep -c "^$1" "$log")" -ge "$2" ]; }
count=0
for point in "${points[@]}"; do
    read -r x y <<<"$point"
    count=$((count + 1))
    xdotool mousemove --window "$window" $((x * factor)) $((y * factor)) mousedown 1
    wait_for 20 seen down "$count" || fail "the game saw $(grep -c ^down "$log") of $count presses"
    xdotool mouseup 1
    wait_for 20 seen up "$count" || fail "the game saw $(grep -c ^up "$log") of $count releases"
done
expected=$(printf 'down %s\n' "${points[@]}")
actual=$(grep ^down "$log")
[ "$actual" = "$expected" ] || fail "presses at scaling $factor arrived as [$actual], expected [$expected]"
echo "presses at scaling $factor land on the game's pixels"
