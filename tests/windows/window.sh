#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# window.sh NATIVE_BUILD WINDOWS_DATA WORK
# The Windows game in a real window under Wine: the window is the game's
# screen scaled by the largest whole factor that fits the screen (3 on the
# run's 1024 x 768 X server), and what it shows, brought back to game
# pixels, equals the desktop game's pixel for pixel: the splash, the menu
# that a touch on it leads to, and the table that the menu's entry for it
# opens, touched at its place in the scaled window (the mouse is mapped back
# to game pixels). Wine runs in the prefix the run made (CARGOTTE_WINEPREFIX),
# on the run's X server; how long the window takes to show is printed, a
# figure for the README, never a check.
set -euo pipefail
native=$(cd "$1" && pwd) data=$(cd "$2" && pwd) work=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/windows/lib.sh
. "$here/lib.sh"
# The menu's entries, in game pixels, from the game's own layout.
# shellcheck source=/dev/null
. "$native/screen-layout.sh"
started=()
cleanup() {
    local pid
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${started[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
}
trap cleanup EXIT
rm -rf "$work"
mkdir -p "$work/home" "$work/desktop-game"
export HOME=$work/home
need_run_display

# still NAME WINDOW: the window's picture in game pixels (one of each square
# of the factor's size), once two dumps a moment apart agree: $work/NAME.png.
still() {
    local name=$1 id=$2 previous=""
    local deadline=$((SECONDS + 60))
    while ((SECONDS < deadline)); do
        if xwd -silent -id "$id" >"$work/$name.xwd" 2>/dev/null &&
            convert "xwd:$work/$name.xwd" -sample "${SCREEN_W}x${SCREEN_H}!" "png:$work/$name.png" 2>/dev/null; then
            if [ "$(identify -format '%k' "$work/$name.png")" -gt 16 ] && [ -n "$previous" ] &&
                cmp -s "$work/$name.png" "$previous"; then
                return 0
            fi
            previous=$work/$name.prev.png
            cp "$work/$name.png" "$previous"
        fi
        sleep 0.5
    done
    return 1
}
# touch WINDOW FACTOR X Y: a press and a lift at game pixel (X, Y), at its
# place in the window.
touch_at() {
    xdotool mousemove --window "$1" $(($2 * $3 + $2 / 2)) $(($2 * $4 + $2 / 2)) mousedown 1
    sleep 0.2
    xdotool mouseup 1
}
read -r -a entry <<<"${MENU_BOXES[2]}"
table_x=$((entry[0] + entry[2] / 2)) table_y=$((entry[1] + entry[3] / 2))
# tour PREFIX WINDOW FACTOR: the splash, the menu and the table.
tour() {
    still "$1-splash" "$2" || fail "$1: the splash never held still"
    touch_at "$2" "$3" $((SCREEN_W / 2)) $((SCREEN_H / 2))
    sleep 1
    still "$1-menu" "$2" || fail "$1: the menu never held still"
    touch_at "$2" "$3" "$table_x" "$table_y"
    sleep 1
    still "$1-table" "$2" || fail "$1: the table never held still"
}

# The desktop's game, unscaled, in a folder of its own that borrows the
# build's data: no table of earlier runs.
ln -s "$native/media" "$work/desktop-game/media"
ln -s "$native/levels" "$work/desktop-game/levels"
(cd "$work/desktop-game" && exec env SDL_AUDIODRIVER=dummy "$native/cargotte") >"$work/native.log" 2>&1 &
started+=($!)
desktop=$(game_window 60) || fail "the desktop game's window never showed"
[ "$(window_size "$desktop")" = "${SCREEN_W}x$SCREEN_H" ] || fail "the desktop window is $(window_size "$desktop")"
tour desktop "$desktop" 1
kill "${started[0]}"
wait "${started[0]}" 2>/dev/null || true
started=()

# Started in a folder without the data: the game finds it beside itself. No
# table of earlier runs either: both show the default one.
app_data=$(windows_var APPDATA)
[ -d "$app_data" ] || fail "no application data folder in the prefix"
rm -f "$app_data/Cargotte/highscores.ksv"
launched=$(date +%s%N)
(cd "$work" && SDL_VIDEODRIVER=windows SDL_AUDIODRIVER=dummy exec "$wine_run" \
    "$data/cargotte.exe") >"$work/wine.log" 2>&1 &
started+=($!)
windows=$(game_window 120) || fail "the Windows game's window never showed under Wine: $(tail -n 5 "$work/wine.log")"
shown=$(date +%s%N)
read -r screen_width screen_height < <(xdotool getdisplaygeometry)
factor=1
while ((SCREEN_W * (factor + 1) <= screen_width && SCREEN_H * (factor + 1) <= screen_height)); do
    factor=$((factor + 1))
done
size=$(window_size "$windows")
[ "$size" = "$((SCREEN_W * factor))x$((SCREEN_H * factor))" ] ||
    fail "the Windows game's window is $size, not $factor times the screen, which fits ${screen_width}x$screen_height"
echo "the Windows game's window showed $(((shown - launched) / 1000000)) ms after its start under Wine"
tour windows "$windows" "$factor"

for screen in splash menu table; do
    differing=$(compare -metric AE "$work/desktop-$screen.png" "$work/windows-$screen.png" \
        "$work/difference-$screen.png" 2>&1 || true)
    [ "$differing" = 0 ] ||
        fail "$differing pixels of the $screen differ from the desktop's (see $work/difference-$screen.png)"
done
echo "the splash, the menu and the table under Wine are the desktop's, pixel for pixel, at $factor times their size"
