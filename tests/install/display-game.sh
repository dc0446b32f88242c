#!/usr/bin/env bash
# display-game.sh PREFIX WORK
# The installed launcher, started from an unrelated directory on a private X
# server, opens the real game's window at twice the game's size, and the game
# runs in the user's directory with no arguments.
set -euo pipefail
. "$(dirname "$0")/common.sh"
prefix=$1 work=$2

rm -rf "$work"
mkdir -p "$work"
scratch_environment "$work"
start_xvfb "$work"
user_dir=$HOME/.local/share/cargotte

(cd / && exec "$prefix/bin/cargotte") >"$work/game.log" 2>&1 &
game=$!
started_pids+=("$game")

window=$(wait_for_window) || fail "no Cargotte window: $(cat "$work/game.log")"
[ -n "$window" ] || fail "no Cargotte window: $(cat "$work/game.log")"
size=$(window_size "$window")
[ "$size" = 640x480 ] || fail "window is $size, not 640x480"

# The launcher execs the game, so the process started is the game itself.
[ "$(readlink "/proc/$game/exe")" = "$(readlink -f "$prefix/libexec/cargotte/cargotte")" ] ||
    fail "running $(readlink "/proc/$game/exe"), not the installed game"
[ "$(readlink "/proc/$game/cwd")" = "$(readlink -f "$user_dir")" ] ||
    fail "the game runs in $(readlink "/proc/$game/cwd")"
[ "$(tr '\0' '\n' <"/proc/$game/cmdline" | wc -l)" = 1 ] || fail "the game was given arguments"
[ -L "$user_dir/media" ] && [ -L "$user_dir/levels" ] || fail "no data links in $user_dir"
kill -0 "$game" || fail "the game has ended: $(cat "$work/game.log")"
echo "the installed game opened a ${size} window in $user_dir"
