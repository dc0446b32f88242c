#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# splash.sh NATIVE_BUILD WINDOWS_DATA WORK
# The Windows game in a real window under Wine: the window is the game's
# screen scaled by the largest whole factor that fits the screen (3 on the
# run's 1024 x 768 X server), and the splash it shows,
# brought back to game pixels, equals the desktop game's splash pixel for
# pixel. Wine runs in the prefix the run made (CARGOTTE_WINEPREFIX), on the
# run's X server.
set -euo pipefail
native=$(cd "$1" && pwd) data=$(cd "$2" && pwd) work=$3
here=$(cd "$(dirname "$0")" && pwd)
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# shellcheck source=tests/e2e/xserver.sh
. "$here/../e2e/xserver.sh"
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
mkdir -p "$work/home"
export HOME=$work/home
# The run's X server and prefix (windows/tools/test-windows.sh): a Wine
# prefix keeps its desktop on the X server it first met.
[ -n "${DISPLAY:-}" ] || fail "no X server: run through make test-windows"

# still NAME WINDOW: the window's picture, in game pixels (one of each
# square of the whole factor's size), once two dumps a moment apart agree:
# $work/NAME.png.
still() {
    local name=$1 id=$2 previous="" now
    local deadline=$((SECONDS + 60))
    while ((SECONDS < deadline)); do
        if xwd -silent -id "$id" >"$work/$name.xwd" 2>/dev/null &&
            convert "xwd:$work/$name.xwd" -sample "320x240!" "png:$work/$name.png" 2>/dev/null; then
            now=$(colours "$work/$name.png")
            if [ "${now:-0}" -gt 16 ] && [ -n "$previous" ] && cmp -s "$work/$name.png" "$work/$name.prev.png"; then
                return 0
            fi
            previous=$now
            cp "$work/$name.png" "$work/$name.prev.png"
        fi
        sleep 0.5
    done
    return 1
}
colours() {
    identify -format '%k' "$1" 2>/dev/null
}

# The desktop's splash: the native game, unscaled, in its build tree.
(cd "$native" && exec env SDL_AUDIODRIVER=dummy ./cargotte) >"$work/native.log" 2>&1 &
started+=($!)
desktop=$(game_window 60) || fail "the desktop game's window never showed"
[ "$(window_size "$desktop")" = 320x240 ] || fail "the desktop window is $(window_size "$desktop"), not 320x240"
still desktop "$desktop" || fail "the desktop game's splash never held still"
kill "${started[0]}"
wait "${started[0]}" 2>/dev/null || true
started=()

# Started in a folder without the data: the game finds it beside itself.
# How long it takes to show its splash is printed, a figure for the README,
# never a check.
launched=$(date +%s%N)
(cd "$work" && SDL_VIDEODRIVER=windows SDL_AUDIODRIVER=dummy exec "$here/../../windows/tools/wine-run.sh" \
    "$data/cargotte.exe") >"$work/wine.log" 2>&1 &
started+=($!)
windows=$(game_window 120) || fail "the Windows game's window never showed under Wine: $(tail -n 5 "$work/wine.log")"
read -r screen_width screen_height < <(xdotool getdisplaygeometry)
factor=1
while ((320 * (factor + 1) <= screen_width && 240 * (factor + 1) <= screen_height)); do
    factor=$((factor + 1))
done
size=$(window_size "$windows")
[ "$size" = "$((320 * factor))x$((240 * factor))" ] ||
    fail "the Windows game's window is $size, not $factor times 320x240, which fits ${screen_width}x$screen_height"
shown=$(date +%s%N)
still windows "$windows" || fail "the Windows game's splash never held still"
echo "the Windows game's window showed $(((shown - launched) / 1000000)) ms after its start under Wine"

differing=$(compare -metric AE "$work/desktop.png" "$work/windows.png" "$work/difference.png" 2>&1 || true)
[ "$differing" = 0 ] || fail "$differing of 76800 pixels of the splash differ from the desktop's (see $work/difference.png)"
echo "the splash under Wine is the desktop's, pixel for pixel, at $factor times its size"
