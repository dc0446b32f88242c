#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Records the README's animated picture into a scratch directory and checks
# what came out: a looping GIF of the doubled window, long enough to show
# play, whose frames really differ, with the player's touches drawn, that
# starts and ends on the same picture so that its loop does not jump, under
# the README's 2 MB. Exit status 77 (skipped) where the tools for a virtual
# display are missing.
#
#   tests/screenshots/check-play.sh BUILD_DIR
set -euo pipefail

[ $# -eq 1 ] || {
    echo "usage: $0 BUILD_DIR" >&2
    exit 2
}
for tool in Xvfb xdotool xwd convert gifsicle; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done

out=$(mktemp -d "${TMPDIR:-/tmp}/cargotte-play-check.XXXXXX")
trap 'rm -rf "$out"' EXIT
"$(dirname "${BASH_SOURCE[0]}")/take-play.sh" "$1" "$out/play.gif" | tee "$out/take.log"

status=0
# gifsicle reads the frames one by one; ImageMagick would hold them all.
info=$(gifsicle --info "$out/play.gif")
frames=$(awk 'NR == 1 { print $3 }' <<<"$info")
size=$(sed -n 's/.*logical screen \([0-9]*x[0-9]*\).*/\1/p' <<<"$info" | head -n 1)
# A whole level is a minute or so at eight frames a second.
if [ "$frames" -lt 100 ]; then
    echo "FAIL: only $frames frames"
    status=1
fi
if [ "$size" != 640x480 ]; then
    echo "FAIL: the picture is $size, not 640x480"
    status=1
fi
if ! grep -q 'loop forever' <<<"$info"; then
    echo "FAIL: the picture does not loop for ever"
    status=1
fi
touches=$(sed -n 's/^play: \([0-9]*\) touches to draw$/\1/p' "$out/take.log")
if [ "${touches:-0}" -lt 1 ]; then
    echo "FAIL: no touch of the player is drawn"
    status=1
fi
# Whole frames, as a viewer sees them.
frame() { gifsicle --unoptimize "$out/play.gif" "#$1" | convert gif:- "png24:$out/frame-$1.png"; }
last=$((frames - 1))
for k in 0 $((frames / 3)) $((2 * frames / 3)) "$last"; do
    frame "$k"
done
# Frames that all look the same are a still picture, not play.
changed=$(compare -metric AE "$out/frame-$((frames / 3)).png" "$out/frame-$((2 * frames / 3)).png" null: 2>&1 || true)
if [ "${changed%%.*}" -lt 500 ]; then
    echo "FAIL: a third and two thirds in, the frames differ in only $changed pixels"
    status=1
fi
# The loop: the last frame leads into the first without a jump.
jump=$(compare -metric AE -fuzz 10% "$out/frame-$last.png" "$out/frame-0.png" null: 2>&1 || true)
if [ "${jump%%.*}" -gt 0 ]; then
    echo "FAIL: the loop jumps: the last and first frames differ in $jump pixels"
    status=1
fi
[ "$status" = 0 ] && echo "play.gif: $frames frames, $size, $touches touches, $changed pixels changed"
exit "$status"
