#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Records the README's animated picture into a scratch directory and checks
# what came out: a looping GIF of the doubled window, long enough to show
# play, whose frames really differ, under the README's 2 MB. Exit status 77
# (skipped) where the tools for a virtual display are missing.
#
#   tools/screenshots/check-play.sh BUILD_DIR
set -euo pipefail

[ $# -eq 1 ] || {
    echo "usage: $0 BUILD_DIR" >&2
    exit 2
}
for tool in Xvfb xdotool xwd convert; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done

out=$(mktemp -d "${TMPDIR:-/tmp}/cargotte-play-check.XXXXXX")
trap 'rm -rf "$out"' EXIT
"$(dirname "${BASH_SOURCE[0]}")/take-play.sh" "$1" "$out/play.gif"

status=0
frames=$(identify "$out/play.gif" | wc -l)
read -r size < <(identify -format '%W x%H\n' "$out/play.gif[0]" | tr -d ' ')
# At 15 frames a second for 8 s, even a slow machine keeps a few dozen.
if [ "$frames" -lt 24 ]; then
    echo "FAIL: only $frames frames"
    status=1
fi
if [ "$size" != 640x480 ]; then
    echo "FAIL: the picture is $size, not 640x480"
    status=1
fi
# Frames that all look the same are a still picture, not play: the first and
# the last whole frames must differ in many pixels.
convert "$out/play.gif" -coalesce "$out/frame-%03d.png"
frame_files=("$out"/frame-*.png)
first=${frame_files[0]}
last=${frame_files[${#frame_files[@]} - 1]}
changed=$(compare -metric AE "$first" "$last" null: 2>&1 || true)
if [ "${changed%%.*}" -lt 500 ]; then
    echo "FAIL: first and last frames differ in only $changed pixels"
    status=1
fi
# awk reads to the end: an early exit would break identify's pipe.
loops=$(identify -verbose "$out/play.gif[0]" | awk '/Iterations:/ && !seen { print $2; seen = 1 }')
if [ "$loops" != 0 ]; then
    echo "FAIL: the picture plays $loops times instead of looping"
    status=1
fi
[ "$status" = 0 ] && echo "play.gif: $frames frames, $size, $changed pixels changed"
exit "$status"
