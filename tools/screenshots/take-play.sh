#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Records a few seconds of real play for the README: the level bot's
# one-finger player plays a mid-set level again in a real window under a
# private virtual X server (tools/replay/replay.sh), and the window is
# grabbed frame by frame into an animated GIF, doubled with nearest pixels.
#
#   tools/screenshots/take-play.sh BUILD_DIR [OUT_FILE]
#
# OUT_FILE defaults to docs/screenshots/play.gif of the source tree.
# PLAY_LEVEL and PLAY_SEED choose the run (level 11, seed 5), PLAY_SKIP the
# seconds of the level left out before the recording starts, PLAY_SECONDS
# how long it records and PLAY_FPS how many frames a second it tries for.
# Needs Xvfb, xdotool, xwd and ImageMagick's convert; no display or sound.
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: $0 BUILD_DIR [OUT_FILE]" >&2
    exit 2
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build_dir=$(cd "$1" && pwd)
out=${2:-$source_dir/docs/screenshots/play.gif}
level=${PLAY_LEVEL:-11}
seed=${PLAY_SEED:-5}
skip=${PLAY_SKIP:-6}
seconds=${PLAY_SECONDS:-8}
fps=${PLAY_FPS:-15}
# The README asks for a picture that loads quickly.
max_bytes=$((2 * 1024 * 1024))

say() { echo "play: $*"; }
fail() {
    echo "play: $*" >&2
    exit 1
}
for tool in Xvfb xdotool xwd convert; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing (tools/install-deps.sh installs it)"
done
convert -version 2>/dev/null | grep -q ImageMagick || fail "convert is not ImageMagick's"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/cargotte-play.XXXXXX")
xvfb_pid=
replay_pid=
cleanup() {
    if [ -n "$replay_pid" ]; then kill "$replay_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

. "$here/private-display.sh"
start_private_display 141 190 "$scratch/xvfb.log" || fail "no free display between :141 and :190"

# The run lingers on its result, so that a recording that starts late in a
# short level still ends on a whole screen.
work=$scratch/replay
REPLAY_LINGER=$((skip + seconds)) "$here/../replay/replay.sh" "$build_dir" "$level" "$seed" \
    "$display" "$work" >"$scratch/replay.out" 2>&1 &
replay_pid=$!

deadline=$((SECONDS + 90))
until [ -s "$work/game-events.log" ] && grep -q ' open levels/1.lvl$' "$work/game-events.log"; do
    ((SECONDS < deadline)) || fail "the level never started ($(tail -n 3 "$scratch/replay.out"))"
    kill -0 "$replay_pid" 2>/dev/null || fail "the replay ended early: $(tail -n 3 "$scratch/replay.out")"
    sleep 0.05
done
window=$(xdotool search --onlyvisible --name '^Cargotte$' | head -n 1)
[ -n "$window" ] || fail "no game window"
sleep "$skip"

# Each frame keeps the time it was taken, so that the GIF plays at the
# game's own pace even when a grab is slow.
say "recording level $level (seed $seed) for $seconds s"
frames=$scratch/frames
mkdir -p "$frames"
period_ms=$((1000 / fps))
now_ms() {
    local t=${EPOCHREALTIME/[.,]/}
    echo $((t / 1000))
}
start=$(now_ms)
count=0
while (($(now_ms) - start < seconds * 1000)); do
    taken=$(now_ms)
    printf -v name '%s/%04d' "$frames" "$count"
    xwd -silent -id "$window" >"$name.xwd" || fail "cannot grab the window"
    echo "$((taken - start))" >"$name.ms"
    count=$((count + 1))
    next=$((start + count * period_ms))
    wait_ms=$((next - $(now_ms)))
    if ((wait_ms > 0)); then
        printf -v wait_s '%d.%03d' $((wait_ms / 1000)) $((wait_ms % 1000))
        sleep "$wait_s"
    fi
done
((count >= 2)) || fail "only $count frames"

# GIF delays are in hundredths of a second: each frame shows until the next
# was taken; rounding is carried on so that the whole keeps its length.
args=()
shown=0
for ((i = 0; i < count; i++)); do
    printf -v name '%s/%04d' "$frames" "$i"
    if ((i + 1 < count)); then
        printf -v next '%s/%04d' "$frames" $((i + 1))
        until_ms=$(cat "$next.ms")
    else
        until_ms=$(($(cat "$name.ms") + period_ms))
    fi
    delay=$((until_ms / 10 - shown))
    ((delay > 0)) || delay=1
    shown=$((shown + delay))
    args+=(-delay "$delay" "xwd:$name.xwd")
done
mkdir -p "$(dirname "$out")"
convert "${args[@]}" -loop 0 +dither +remap -layers Optimize "$scratch/play.gif"
bytes=$(stat -c %s "$scratch/play.gif")
((bytes <= max_bytes)) || fail "the recording is $bytes bytes, over $max_bytes"
mv "$scratch/play.gif" "$out"
say "wrote $out: $count frames, $bytes bytes"
