#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Records a whole level of real play for the README: the level bot's
# one-finger player plays a short level again in a real window under a
# private virtual X server (tests/replay/replay.sh), and the window is
# grabbed frame by frame, from the level's first update until the win has
# shown a moment, into an animated GIF, doubled with nearest pixels. Every
# touch is drawn where and when the game read it, a fingertip and a ring
# that spreads and fades, so that the picture shows a person playing. The
# picture opens on the first lit frame of the board and ends on the win,
# so that a page that shows only its first frame shows the game, and it
# lasts at most MAX_SECONDS and weighs at most 2 MB.
#
#   tests/screenshots/take-play.sh BUILD_DIR [OUT_FILE]
#
# OUT_FILE defaults to docs/screenshots/play.gif of the source tree.
# PLAY_LEVEL chooses the level (19: three trucks, a whole level in about
# half a minute); PLAY_SEED the seed (otherwise the first on which the player
# wins with all five lives), PLAY_SECONDS the longest it records (40, which
# is also the most it allows) and PLAY_FPS how many frames a second it tries
# for (8). Needs Xvfb, xdotool, xwd, ImageMagick's convert and gifsicle; no
# display or sound.
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: $0 BUILD_DIR [OUT_FILE]" >&2
    exit 2
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build_dir=$(cd "$1" && pwd)
out=${2:-$source_dir/docs/screenshots/play.gif}
level=${PLAY_LEVEL:-19}
# The README asks for a picture that loads quickly and is watched to its end.
max_seconds=40
max_bytes=$((2 * 1024 * 1024))
seconds=${PLAY_SECONDS:-$max_seconds}
((seconds <= max_seconds)) || seconds=$max_seconds
fps=${PLAY_FPS:-8}
# What is kept of the result once it has been heard.
tail_ms=2500
# The board is on the screen this many milliseconds after the level's first
# update; a frame whose mean brightness (0 to 1) is below lit_mean is a
# window not drawn yet.
board_ms=100
lit_mean=0.08

say() { echo "play: $*"; }
# shellcheck source=tests/screenshots/tools.sh
. "$source_dir/tests/screenshots/tools.sh"
missing=$(tools_ready "${PLAY_TOOLS[@]}") || {
    echo "play: $missing (tools/setup/install-deps.sh --tests installs it)" >&2
    exit 1
}

# Driven through the end-to-end tests' library (tests/e2e/lib.sh); game_pid
# is the replay's script, which stops its game when it is stopped.
WORK=$(mktemp -d "${TMPDIR:-/tmp}/cargotte-play.XXXXXX")
GAME=$build_dir/cargotte
SCREEN_TOOL=$build_dir/tests/e2e/e2e_screen_tool
CARGOTTE_SCREEN_LAYOUT=${CARGOTTE_SCREEN_LAYOUT:-$build_dir/screen-layout.sh}
SCALE=2
# shellcheck source=tests/e2e/lib.sh
. "$source_dir/tests/e2e/lib.sh"
scratch_dirs+=("$WORK")
trap 'stop_game; cleanup' EXIT
trap 'exit 130' INT TERM
scratch=$WORK

start_xvfb "$WORK"

if [ -n "${PLAY_SEED:-}" ]; then
    seed=$PLAY_SEED
else
    # shellcheck source=tests/screenshots/good-run.sh
    . "$here/good-run.sh"
    seed=$(good_seed "$build_dir" "$level") ||
        fail "the one-finger player keeps all its lives on no seed of level $level"
fi

# The run lingers on its result, so that the recording ends on it.
work=$scratch/replay
REPLAY_LINGER=$((tail_ms / 1000 + 3)) "$here/../replay/replay.sh" "$build_dir" "$level" "$seed" \
    "$DISPLAY" "$work" >"$scratch/replay.out" 2>&1 &
game_pid=$!

events=$work/game-events.log
level_started() {
    [ -s "$events" ] && grep -q ' open levels/1.lvl$' "$events" && return 0
    game_running || fail "the replay ended early: $(tail -n 3 "$scratch/replay.out")"
    return 1
}
wait_for 90 level_started || fail "the level never started ($(tail -n 3 "$scratch/replay.out"))"
window=$(game_window 30) || fail "no game window"

# Each frame keeps the time it was taken, on the clock the game's log uses,
# so that the GIF plays at the game's own pace even when a grab is slow and
# the touches land on the frames they belong to.
say "recording level $level (seed $seed)"
frames=$scratch/frames
mkdir -p "$frames"
period_ms=$((1000 / fps))
now_ms() {
    local t=${EPOCHREALTIME/[.,]/}
    echo $((t / 1000))
}
start=$(now_ms)
count=0
end_ms=
while (($(now_ms) - start < seconds * 1000)); do
    taken=$(now_ms)
    printf -v name '%s/%04d' "$frames" "$count"
    xwd -silent -id "$window" >"$name.xwd" || fail "cannot grab the window"
    echo "$taken" >"$name.ms"
    count=$((count + 1))
    if [ -z "$end_ms" ]; then
        heard=$(awk '$2 == "sound" && ($3 == "snd_win.wav" || $3 == "snd_fail.wav") { print $1; exit }' "$events")
        [ -z "$heard" ] || end_ms=$((heard + tail_ms))
    fi
    if [ -n "$end_ms" ] && ((taken >= end_ms)); then
        break
    fi
    next=$((start + count * period_ms))
    wait_ms=$((next - $(now_ms)))
    if ((wait_ms > 0)); then
        printf -v wait_s '%d.%03d' $((wait_ms / 1000)) $((wait_ms % 1000))
        sleep "$wait_s"
    fi
done
((count >= 2)) || fail "only $count frames"

# The picture opens on the board: frames grabbed before the game drew it
# (the menu it came from, a black window) are dropped, and the rest are
# numbered from 0 again.
t0=$(grep -m 1 ' open levels/1.lvl$' "$events" | cut -d' ' -f1)
# The trucks' first sound is played in the level's first update, and the
# board is drawn right after it.
drawn=$(awk -v t0="$t0" '$1 >= t0 && $2 == "sound" && $3 == "snd_truck_back.wav" { print $1; exit }' "$events")
drawn=${drawn:-$t0}
lead=0
while ((lead < count)); do
    printf -v name '%s/%04d' "$frames" "$lead"
    if (($(cat "$name.ms") >= drawn + board_ms)); then
        mean=$(convert "xwd:$name.xwd" -colorspace Gray -format '%[fx:mean]' info:)
        awk -v m="$mean" -v lit="$lit_mean" 'BEGIN { exit !(m >= lit) }' && break
    fi
    lead=$((lead + 1))
done
((lead < count)) || fail "no frame of the recording shows the game"
if ((lead > 0)); then
    for ((i = lead; i < count; i++)); do
        printf -v from '%s/%04d' "$frames" "$i"
        printf -v to '%s/%04d' "$frames" $((i - lead))
        mv "$from.xwd" "$to.xwd"
        mv "$from.ms" "$to.ms"
    done
    count=$((count - lead))
    say "dropped $lead frames before the board was drawn"
fi
((count >= 2)) || fail "only $count lit frames"
[ -n "$end_ms" ] || say "the level did not end within $seconds s; the recording stops there"

# The touches as the game read them: the n-th press and release after the
# level's start are the n-th touch of the player's log, which says where.
awk -v t0="$t0" '$1 >= t0 && $2 == "press" { print "press", $1 } $1 >= t0 && $2 == "release" { print "release", $1 }' \
    "$events" >"$scratch/reads"
awk '$2 == "down" { print $3, $4 }' "$work/touches.log" >"$scratch/where"
awk 'FNR == NR { x[NR] = $1; y[NR] = $2; next }
    $1 == "press" { n++; down[n] = $2 }
    $1 == "release" && n > 0 && !(n in up) { up[n] = $2 }
    END { for (i = 1; i <= n; i++) if (i in x) print down[i], (i in up ? up[i] : down[i] + 80), x[i], y[i] }' \
    "$scratch/where" "$scratch/reads" >"$scratch/marks"
say "$(wc -l <"$scratch/marks") touches to draw"

# One frame with the marks of the touches near its time: a fingertip while
# the finger is down, then a ring that spreads and fades.
scale=2
first_ms=$(cat "$frames/0000.ms")
for ((i = 0; i < count; i++)); do
    printf -v name '%s/%04d' "$frames" "$i"
    at=$(cat "$name.ms")
    mapfile -t draw < <(awk -v at="$at" -v s="$scale" '{
            down = $1; up = $2; x = $3 * s; y = $4 * s; age = at - down
            if (age < 0 || age > 700) next
            if (at <= up + 60) {
                printf "-fill\nrgba(255,255,255,0.7)\n-stroke\nrgba(20,22,27,0.9)\n-strokewidth\n3\n-draw\ncircle %d,%d %d,%d\n", x, y, x + 11, y
            }
            t = age / 700; r = 12 + 22 * t; a = 1 - t
            printf "-fill\nnone\n-stroke\nrgba(20,22,27,%.2f)\n-strokewidth\n6\n-draw\ncircle %d,%d %d,%d\n", a * 0.7, x, y, x + r, y
            printf "-fill\nnone\n-stroke\nrgba(255,255,255,%.2f)\n-strokewidth\n3\n-draw\ncircle %d,%d %d,%d\n", a, x, y, x + r, y
        }' "$scratch/marks")
    convert "xwd:$name.xwd" ${draw[@]+"${draw[@]}"} "png24:$name.png"
done

# GIF delays are in hundredths of a second: each frame shows until the next
# was taken; rounding is carried on so that the whole keeps its length.
args=()
shown=0
for ((i = 0; i < count; i++)); do
    printf -v name '%s/%04d' "$frames" "$i"
    if ((i + 1 < count)); then
        printf -v next '%s/%04d' "$frames" $((i + 1))
        until_ms=$(($(cat "$next.ms") - first_ms))
    else
        until_ms=$(($(cat "$name.ms") - first_ms + period_ms))
    fi
    delay=$((until_ms / 10 - shown))
    ((delay > 0)) || delay=1
    shown=$((shown + delay))
    args+=(-delay "$delay" "$name.png")
done
# One palette for every frame, taken from frames across the whole level and
# a ramp of greys, so that colours hold still from frame to
# frame; gifsicle then puts the frames together a few at a time in memory,
# where ImageMagick would hold the whole level at once.
sample=()
for ((i = 0; i < count; i += count / 12 + 1)); do
    printf -v name '%s/%04d' "$frames" "$i"
    sample+=("$name.png")
done
convert "${sample[@]}" -append \( -size 640x4 gradient:black-white \) -append \
    +dither -colors 255 -unique-colors "$scratch/palette.gif"
gif_args=()
for ((i = 0; i < ${#args[@]}; i += 3)); do
    png=${args[i + 2]}
    convert "$png" +dither -remap "$scratch/palette.gif" "${png%.png}.gif"
    gif_args+=(-d "${args[i + 1]}" "${png%.png}.gif")
done
mkdir -p "$(dirname "$out")"
gifsicle --loop=0 -O2 "${gif_args[@]}" >"$scratch/play.gif"
bytes=$(stat -c %s "$scratch/play.gif")
((bytes <= max_bytes)) || fail "the recording is $bytes bytes, over $max_bytes"
mv "$scratch/play.gif" "$out"
say "wrote $out: $count frames, $bytes bytes"
