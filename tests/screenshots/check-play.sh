#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Records the README's animated picture into a scratch directory and checks
# what came out: a looping GIF of the doubled window, long enough to show
# play, whose frames really differ, with the player's touches drawn, that
# opens and ends on a lit frame of the game (a page that shows only the first
# frame shows the board, not a black box), at most 40 s long and under the
# README's 2 MB. Exit status 77 (skipped) where the tools for a virtual
# display are missing.
#
#   tests/screenshots/check-play.sh BUILD_DIR
set -euo pipefail

[ $# -eq 1 ] || {
    echo "usage: $0 BUILD_DIR" >&2
    exit 2
}
# shellcheck source=tests/screenshots/tools.sh
. "$(dirname "${BASH_SOURCE[0]}")/tools.sh"
skip_unless_ready "${PLAY_TOOLS[@]}"

out=$(mktemp -d "${TMPDIR:-/tmp}/cargotte-play-check.XXXXXX")
trap 'rm -rf "$out"' EXIT
"$(dirname "${BASH_SOURCE[0]}")/take-play.sh" "$1" "$out/play.gif" | tee "$out/take.log"

status=0
# gifsicle reads the frames one by one; ImageMagick would hold them all.
info=$(gifsicle --info "$out/play.gif")
frames=$(awk 'NR == 1 { print $3 }' <<<"$info")
size=$(sed -n 's/.*logical screen \([0-9]*x[0-9]*\).*/\1/p' <<<"$info" | head -n 1)
# A short level is half a minute or so at eight frames a second.
if [ "$frames" -lt 100 ]; then
    echo "FAIL: only $frames frames"
    status=1
fi
# GIF delays are in hundredths of a second.
length=$(awk '{ for (i = 1; i < NF; i++) if ($i == "delay") { d = $(i + 1); sub("s", "", d); t += d } }
    END { printf "%.1f", t }' <<<"$info")
if awk -v t="$length" 'BEGIN { exit !(t > 40) }'; then
    echo "FAIL: the picture lasts $length s, more than 40 s"
    status=1
fi
bytes=$(stat -c %s "$out/play.gif")
if [ "$bytes" -gt $((2 * 1024 * 1024)) ]; then
    echo "FAIL: the picture is $bytes bytes, over 2 MB"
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
# The first and the last frame show the game, not a black window.
for k in 0 "$last"; do
    mean=$(convert "$out/frame-$k.png" -colorspace Gray -format '%[fx:mean]' info:)
    if awk -v m="$mean" 'BEGIN { exit !(m < 0.08) }'; then
        echo "FAIL: frame $k is dark (mean brightness $mean)"
        status=1
    fi
done
[ "$status" = 0 ] && echo "play.gif: $frames frames, $length s, $bytes bytes, $size, $touches touches, $changed pixels changed"
exit "$status"
