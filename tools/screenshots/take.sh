#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes the README's screenshots from the game itself: starts a private
# virtual X server, runs the built game in a scratch directory and touches
# its way to the splash and the menu, then has a good game of a mid-set
# level played again in the window (tools/replay) for the game and the
# table that follows it. Every touch is held until the window shows that
# the game took it, so a loaded machine only makes it slower.
#
#   tools/screenshots/take.sh BUILD_DIR [OUT_DIR]
#
# BUILD_DIR holds cargotte and media/; OUT_DIR defaults to docs/screenshots/
# of the source tree. Writes splash.png, menu.png, game.png and
# highscore.png: the 320 x 240 screen, doubled with nearest pixels by
# sdl12-compat (SCREENSHOT_SCALE=1 keeps it at its own size). Needs Xvfb,
# xdotool, xwd and ImageMagick's convert; no display or sound card.
set -euo pipefail

usage() {
    echo "usage: $0 BUILD_DIR [OUT_DIR]" >&2
    exit 2
}
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    usage
fi

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build_dir=$(cd "$1" && pwd)
out_dir=${2:-$source_dir/docs/screenshots}
scale=${SCREENSHOT_SCALE:-2}

for tool in Xvfb xdotool xwd convert; do
    command -v "$tool" >/dev/null 2>&1 || {
        echo "screenshots: $tool is missing (tools/install-deps.sh installs it)" >&2
        exit 1
    }
done
# Another program may answer to the name convert; only ImageMagick's will do.
convert -version 2>/dev/null | grep -q ImageMagick || {
    echo "screenshots: convert is not ImageMagick's (tools/install-deps.sh --tests installs it)" >&2
    exit 1
}
[ -x "$build_dir/cargotte" ] || {
    echo "screenshots: no cargotte in $build_dir" >&2
    exit 1
}
[ -d "$build_dir/media" ] || {
    echo "screenshots: no media/ in $build_dir" >&2
    exit 1
}
mkdir -p "$out_dir"
out_dir=$(cd "$out_dir" && pwd)

scratch=$(mktemp -d "${TMPDIR:-/tmp}/cargotte-shots.XXXXXX")
xvfb_pid=
game_pid=
cleanup() {
    if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

say() { echo "screenshots: $*"; }
fail() {
    echo "screenshots: $*" >&2
    exit 1
}

# --- A display of our own ---------------------------------------------------

. "$here/private-display.sh"
. "$here/good-run.sh"
start_private_display 90 140 "$scratch/xvfb.log" || fail "no free display between :90 and :140"

# --- The game, in a directory of its own ------------------------------------

ln -s "$build_dir/media" "$scratch/media"
ln -s "$source_dir/levels" "$scratch/levels"

# The test suite's dummy video driver may be in the environment: this run
# needs the real window.
(
    cd "$scratch"
    # On a cross build the game runs under the emulator (words of a command).
    # shellcheck disable=SC2086
    SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL12COMPAT_WINDOW_SCALING=$scale \
        SDL12COMPAT_SCALE_METHOD=nearest exec ${CARGOTTE_EMULATOR:-} "$build_dir/cargotte"
) >"$scratch/game.log" 2>&1 &
game_pid=$!

window=$(timeout 30 xdotool search --sync --name '^Cargotte$' | head -n 1) ||
    fail "the game window did not open ($(cat "$scratch/game.log"))"
read -r width height < <(xdotool getwindowgeometry "$window" |
    sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
if [ "$width" != $((320 * scale)) ] || [ "$height" != $((240 * scale)) ]; then
    fail "the window is ${width}x$height, not $((320 * scale))x$((240 * scale))"
fi

# --- Seeing and touching ----------------------------------------------------

grab() { xwd -id "$window" -silent >"$scratch/frame.xwd"; }

# A fingerprint of the whole window, or of a part of it given in game pixels
# (x y w h).
fingerprint() {
    grab
    if [ $# -eq 4 ]; then
        convert "xwd:$scratch/frame.xwd" \
            -crop "$(($3 * scale))x$(($4 * scale))+$(($1 * scale))+$(($2 * scale))" rgb:- | md5sum
    else
        md5sum <"$scratch/frame.xwd"
    fi
}

# Number of colours on screen: a window that has not drawn yet has one.
colours() {
    grab
    convert "xwd:$scratch/frame.xwd" -format %k info:
}

# Waits (up to $1 seconds) until the window has not changed for $2 seconds
# (0.3 unless given); carries on regardless when it keeps moving.
wait_still() {
    local deadline=$((SECONDS + $1)) checks last now still=0
    checks=$(awk -v s="${2:-0.3}" 'BEGIN { n = int(s / 0.3 + 0.999); print n < 1 ? 1 : n }')
    last=$(fingerprint)
    while [ $SECONDS -lt "$deadline" ]; do
        sleep 0.3
        now=$(fingerprint)
        if [ "$now" = "$last" ]; then
            still=$((still + 1))
            [ "$still" -ge "$checks" ] && return 0
        else
            still=0
        fi
        last=$now
    done
}

# Waits (up to $1 seconds) until the window, or the part given after it,
# differs from the fingerprint in $2.
wait_change() {
    local deadline=$((SECONDS + $1)) before=$2
    shift 2
    while [ $SECONDS -lt "$deadline" ]; do
        [ "$(fingerprint "$@")" != "$before" ] && return 0
        sleep 0.1
    done
    return 1
}

shoot() {
    grab
    convert "xwd:$scratch/frame.xwd" -strip -define png:compression-level=9 \
        "png24:$out_dir/$1.png"
    say "took $1.png"
}

# A touch at a point in game pixels; the game samples the pointer once per
# 10 ms tick, so the finger stays down for a tenth of a second.
press() { xdotool mousemove --window "$window" $(($1 * scale)) $(($2 * scale)) mousedown 1; }
lift() { xdotool mouseup 1; }
# A touch held until the window shows that the game took it (up to $1
# seconds), however late the game reads its input; then the finger lifts
# and the window settles.
touch_until_change() {
    local before
    before=$(fingerprint)
    press "$2" "$3"
    if ! wait_change "$1" "$before"; then
        lift
        return 1
    fi
    lift
    wait_still 2
}

# Width or height of a picture in media/, read from its PNG header.
png_width() { png_word 16 "$1"; }
png_height() { png_word 20 "$1"; }
png_word() {
    od -An -tu1 -j"$1" -N4 "$build_dir/media/$2" |
        awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }'
}

# --- Splash -----------------------------------------------------------------

# Every picture loads before the splash first draws: wait for a full screen.
deadline=$((SECONDS + 30))
until [ "$(colours)" -gt 16 ]; do
    [ $SECONDS -lt "$deadline" ] || fail "the splash screen never appeared"
    sleep 0.2
done
wait_still 5
shoot splash

# --- Menu, with the finger on Play ------------------------------------------

touch_until_change 30 160 120 || fail "the splash did not give way to the menu"
wait_still 5
before=$(fingerprint)
press 61 97
wait_change 30 "$before" || fail "Play did not light up"
shoot menu

# --- A good game, played again in the window --------------------------------

# The game and the table come from a game that goes well: the one-finger
# player's game of a mid-set level (SHOT_LEVEL, 13 unless given), on the
# first seed on which it keeps all five lives and scores enough for the
# built-in table, played again with real X input (tools/replay). Winning the
# only level of its directory ends the game, and the score goes to the
# table a player finds on a fresh install.
lift
kill "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true
game_pid=
shot_level=${SHOT_LEVEL:-13}
# The last line of the built-in table: anything above it earns a name.
shot_seed=$(good_seed "$build_dir" "$shot_level" 251) ||
    fail "the one-finger player keeps all its lives on no seed of level $shot_level"
say "level $shot_level, seed $shot_seed"
events=
count_events() {
    local n
    n=$(grep -c -E " $1( |\$)" "$events" 2>/dev/null) || true
    echo "${n:-0}"
}
# Waits (up to $1 seconds) until the game has logged $3 events matching $2.
wait_events() {
    local deadline=$((SECONDS + $1))
    until [ "$(count_events "$2")" -ge "$3" ]; do
        ((SECONDS < deadline)) || return 1
        kill -0 "$game_pid" 2>/dev/null || fail "the replay ended early: $(tail -n 3 "$scratch/replay.out")"
        sleep 0.05
    done
}
# The touches are made again in real time: on a machine busy with other
# work a touch can land a few frames late and the replay lose a life the
# headless game kept. The picture is of a game going well, so such a run is
# played again, a few times at most.
for attempt in 1 2 3; do
    work=$scratch/replay-$attempt
    REPLAY_SCALE=$scale REPLAY_LINGER=120 "$here/../replay/replay.sh" "$build_dir" "$shot_level" \
        "$shot_seed" "$display" "$work" >"$scratch/replay.out" 2>&1 &
    game_pid=$!
    events=$work/game-events.log
    wait_events 90 'open levels/1\.lvl' 1 || fail "the replayed level never started"
    window=$(xdotool search --onlyvisible --name '^Cargotte$' | head -n 1)
    [ -n "$window" ] || fail "no window for the replayed game"

    # The third crate at its gate: its stars fly to the score.
    wait_events 120 'sound snd_point\.wav' "${SHOT_DELIVERY:-3}" ||
        fail "no crate reached its gate in the replayed game"
    sleep 0.25
    shoot game
    lost=$(count_events 'sound snd_life\.wav')
    [ "$lost" = 0 ] && break
    say "the replay lost a life before the shot (try $attempt)"
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=
    # The next try starts from the splash of a fresh window.
    deadline=$((SECONDS + 10))
    while xdotool search --onlyvisible --name '^Cargotte$' >/dev/null 2>&1; do
        ((SECONDS < deadline)) || fail "the lost replay's window did not close"
        sleep 0.1
    done
done
[ "$lost" = 0 ] || fail "the game shot shows a lost life"

# --- Highscore: the name goes into the table ----------------------------------

wait_events 240 'sound snd_(win|fail)\.wav' 1 || fail "the replayed level did not end"
[ "$(count_events 'sound snd_win\.wav')" = 1 ] || fail "the replayed level was lost"
# The table follows three seconds after the win, when the game reads the
# highscore file; the keyboard slides in during the next half second.
wait_events 60 'open highscores\.ksv' 1 || fail "the win did not lead to the highscore table"
sleep 1
wait_still 5

# The keyboard's letter rows: 28-pixel keys every 30 pixels; Return below.
key_at() {
    local rows=(QWERTYUIOP ASDFGHJKL ZXCVBNM) r i
    if [ "$1" = RETURN ]; then
        echo "$((237 + 73 / 2)) $((210 + 14))"
        return
    fi
    for r in 0 1 2; do
        i=$(awk -v row="${rows[$r]}" -v c="$1" 'BEGIN { print index(row, c) - 1 }')
        if [ "$i" -ge 0 ]; then
            echo "$((12 + 15 * r + 30 * i + 14)) $((120 + 30 * r + 14))"
            return
        fi
    done
    fail "no key for $1"
}
name=CARGO
for ((k = 0; k < ${#name}; ++k)); do
    # shellcheck disable=SC2046
    touch_until_change 10 $(key_at "${name:k:1}") || fail "the keyboard did not take ${name:k:1}"
done
# shellcheck disable=SC2046
touch_until_change 10 $(key_at RETURN) || fail "the keyboard did not take Return"
# The keyboard slides out and the new name blinks for five seconds, 0.6 s
# shown and 0.6 s hidden, then stays: the table is still for good only then.
wait_still 30 1.5
shoot highscore

kill -0 "$game_pid" 2>/dev/null || fail "the game ended before the last shot"
say "four screenshots in $out_dir"
