#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# display-game.sh PREFIX WORK
# The installed launcher, started from an unrelated directory on a private X
# server, opens the real game's window at twice the game's size, and the game
# runs in the user's directory with no arguments.
set -euo pipefail
. "$(dirname "$0")/common.sh"
# The game's screen size, from the layout the build wrote.
# shellcheck source=/dev/null
. "${CARGOTTE_SCREEN_LAYOUT:?names no screen layout (the build writes screen-layout.sh)}"
prefix=$1 work=$2

rm -rf "$work"
mkdir -p "$work"
scratch_environment "$work"
start_xvfb "$work"
user_dir=$HOME/.local/share/cargotte

(cd / && exec "$prefix/bin/cargotte") >"$work/game.log" 2>&1 &
game=$!
started_pids+=("$game")

window=$(game_window 20) || fail "no Cargotte window: $(cat "$work/game.log")"
# The window found first may still be replaced while the game starts up
# (slowly, under the sanitizers): ask again until one answers for itself.
window_settled() {
    window=$(xdotool search --onlyvisible --name '^Cargotte$' | head -n 1) &&
        [ -n "$window" ] && game_pid=$(xdotool getwindowpid "$window" 2>/dev/null) &&
        xprop -id "$window" WM_CLASS _NET_WM_ICON >/dev/null 2>&1
}
wait_for 20 window_settled || fail "the game's window never settled: $(cat "$work/game.log")"
size=$(window_size "$window")
expected=$((2 * SCREEN_W))x$((2 * SCREEN_H))
[ "$size" = "$expected" ] || fail "window is $size, not $expected"

# The launcher waits for the game (to start it again without sound if need
# be): the game is the window's process.
[ "$(readlink "/proc/$game_pid/exe")" = "$(readlink -f "$prefix/libexec/cargotte/cargotte")" ] ||
    fail "running $(readlink "/proc/$game_pid/exe"), not the installed game"
[ "$(readlink "/proc/$game_pid/cwd")" = "$(readlink -f "$user_dir")" ] ||
    fail "the game runs in $(readlink "/proc/$game_pid/cwd")"
[ "$(tr '\0' '\n' <"/proc/$game_pid/cmdline" | wc -l)" = 1 ] || fail "the game was given arguments"
[ -L "$user_dir/media" ] && [ -L "$user_dir/levels" ] || fail "no data links in $user_dir"

# Window identity: the icon built into the game, and the class the desktop
# entry names so that shells match the window to its menu entry.
app_id=$(app_id_of "$prefix")
wm_class=$(xprop -id "$window" WM_CLASS 2>&1 | sed -n 's/^WM_CLASS(STRING) = "\([^"]*\)", "\([^"]*\)"$/\2/p')
[ -n "$wm_class" ] || fail "the window has no WM_CLASS: $(xprop -id "$window" WM_CLASS)"
grep -qx "StartupWMClass=$wm_class" "$prefix/share/applications/$app_id.desktop" ||
    fail "the desktop entry's StartupWMClass does not name the window's class $wm_class"
icon=$(xprop -id "$window" _NET_WM_ICON 2>&1 | head -n 2) || true
grep -q 'Icon (64 x 64)' <<<"$icon" || fail "the window has no 64 x 64 icon: $icon"
# Not a blank square: the art has transparent corners and an opaque middle.
xprop -id "$window" -notype 32c _NET_WM_ICON 2>/dev/null | sed 's/^[^=]*= *//' | tr ',' '\n' | sed 's/ //g' >"$work/icon.txt"
corner=$(sed -n 3p "$work/icon.txt")
middle=$(sed -n "$((2 + 32 * 64 + 32 + 1))p" "$work/icon.txt")
[ $((corner >> 24)) = 0 ] || fail "the icon's corner is not transparent ($corner)"
[ $((middle >> 24)) = 255 ] || fail "the icon's middle is not opaque ($middle)"
kill -0 "$game_pid" || fail "the game has ended: $(cat "$work/game.log")"
echo "the installed game opened a ${size} window in $user_dir"
