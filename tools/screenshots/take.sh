#!/usr/bin/env bash
# Takes the README's screenshots from the game itself: starts a private
# virtual X server, runs the built game in a scratch directory and plays it
# with synthetic touches, one screen after the other.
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
start_private_display 90 140 "$scratch/xvfb.log" || fail "no free display between :90 and :140"

# --- The game, in a directory of its own ------------------------------------

ln -s "$build_dir/media" "$scratch/media"
ln -s "$source_dir/levels" "$scratch/levels"

# Nine results, the lowest below anything a short game can reach, and a
# last line of -1 that only sets the bar: any result of 0 or more qualifies,
# lands in the top ten and pushes the -1 out of view.
cat >"$scratch/highscores.ksv" <<'EOF'
4200=FORKLIFT
3150=STACKER
2400=DOCKHAND
1750=BELTWAY
1100=PALLET
800=SHIPPER
450=LOADER
200=ROOKIE
10=NEWCOMER
-1=
EOF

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

# Waits (up to $1 seconds) until the window stops changing for 0.3 s;
# carries on regardless when it keeps moving.
wait_still() {
    local deadline=$((SECONDS + $1)) last now
    last=$(fingerprint)
    while [ $SECONDS -lt "$deadline" ]; do
        sleep 0.3
        now=$(fingerprint)
        [ "$now" = "$last" ] && return 0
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
tap() {
    press "$1" "$2"
    sleep 0.1
    lift
    sleep 0.1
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

before=$(fingerprint)
tap 160 120
wait_change 30 "$before" || fail "the splash did not give way to the menu"
wait_still 5
before=$(fingerprint)
press 61 97
wait_change 30 "$before" || fail "Play did not light up"
shoot menu

# --- A game in play ---------------------------------------------------------

# Play starts when the finger lifts on it.
before=$(fingerprint)
lift
wait_change 30 "$before" || fail "the game did not start"

# The first truck backs up and puts its first crate out about six seconds
# into level 1; the first delivery is some seconds after that.
sleep 7

# Level 1's only switch, from the board string (18 cells a row, F to I are
# switches), on the screen.
tiles=$(sed -n 's/^tiles=//p' "$source_dir/levels/1.lvl")
cell=$(awk -v t="$tiles" 'BEGIN { print match(t, /[FGHI]/) - 1 }')
[ "$cell" -ge 0 ] || fail "level 1 has no switch"
switch_x=$((20 * (cell % 18 + cell / 18) - 200))
switch_y=$((10 * (cell / 18 - cell % 18) + 120))

# A crate that reaches its own gate raises the score and sends stars to it:
# watch the score box, and shoot while the stars fly, touching the switch
# just before so that it lights up too. Half the crates go to the right gate
# whichever way the switch stands; the level's six crates take about 30 s.
score_box=(0 222 80 18)
score=$(fingerprint "${score_box[@]}")
if wait_change 45 "$score" "${score_box[@]}"; then
    sleep 0.15
else
    say "no crate reached its gate; the game shot shows no stars"
fi
press "$switch_x" "$switch_y"
sleep 0.15
shoot game
lift

# --- Highscore, with the keyboard out ---------------------------------------

pause_w=$(png_width button_pause.png)
quit_w=$(png_width button_quit.png)
quit_h=$(png_height button_quit.png)
before=$(fingerprint)
tap $((320 - pause_w / 2 - 5)) $((pause_w / 2 + 5))
wait_change 30 "$before" || fail "the game did not pause"
sleep 0.2
before=$(fingerprint)
tap $((320 - pause_w - quit_w / 2 - 10)) $((quit_h / 2 + 5))
# The table follows half a second after the quit; the keyboard slides in
# during the next half second.
wait_change 30 "$before" || fail "quitting did not lead to the highscore table"
sleep 1
wait_still 5

# The keyboard's letter rows: 28-pixel keys every 30 pixels.
key_at() {
    local rows=(QWERTYUIOP ASDFGHJKL ZXCVBNM) r i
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
for ((k = 0; k < ${#name} - 1; ++k)); do
    # shellcheck disable=SC2046
    tap $(key_at "${name:k:1}")
done
# The last key is shot while the finger is still on it, so that it lights up.
before=$(fingerprint)
# shellcheck disable=SC2046
press $(key_at "${name: -1}")
wait_change 3 "$before" || say "the last key did not light up"
sleep 0.1
shoot highscore
lift

kill -0 "$game_pid" 2>/dev/null || fail "the game ended before the last shot"
say "four screenshots in $out_dir"
