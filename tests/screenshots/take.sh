#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes the README's screenshots from the game itself: starts a private
# virtual X server, runs the built game in a scratch directory and touches
# its way to the splash and the menu, then has a good game of a mid-set
# level played again in the window (tests/replay) for the game and the
# table that follows it. The game is driven through the end-to-end tests'
# library (tests/e2e/lib.sh): every touch is held until the window shows
# that the game took it, and every wait is for what the window or the
# game's log shows, so a loaded machine only makes it slower.
#
#   tests/screenshots/take.sh BUILD_DIR [OUT_DIR]
#
# BUILD_DIR holds cargotte, media/ and the suite's screen tool; OUT_DIR defaults to docs/screenshots/
# of the source tree. Writes splash.png, menu.png, game.png and
# highscore.png: the 320 x 240 screen, doubled with nearest pixels by
# sdl12-compat (SCREENSHOT_SCALE=1 keeps it at its own size). Needs Xvfb,
# xdotool, xwd and ImageMagick's convert (which writes the PNGs); no display
# or sound card.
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

# shellcheck source=tests/screenshots/tools.sh
. "$here/tools.sh"
missing=$(tools_ready "${SCREENSHOT_TOOLS[@]}") || {
    echo "screenshots: $missing (tools/setup/install-deps.sh --tests installs it)" >&2
    exit 1
}
for file in cargotte media tests/e2e/e2e_screen_tool; do
    [ -e "$build_dir/$file" ] || {
        echo "screenshots: no $file in $build_dir (make screenshots builds it)" >&2
        exit 1
    }
done
mkdir -p "$out_dir"
out_dir=$(cd "$out_dir" && pwd)

WORK=$(mktemp -d "${TMPDIR:-/tmp}/cargotte-shots.XXXXXX")
GAME=$build_dir/cargotte
SCREEN_TOOL=$build_dir/tests/e2e/e2e_screen_tool
CARGOTTE_SCREEN_LAYOUT=${CARGOTTE_SCREEN_LAYOUT:-$build_dir/screen-layout.sh}
SCALE=$scale
# shellcheck source=tests/e2e/lib.sh
. "$source_dir/tests/e2e/lib.sh"
scratch_dirs+=("$WORK")
# The replay's script is stopped politely, so that it stops its game; the
# library's clean-up then ends the rest.
trap 'stop_game; cleanup' EXIT
trap 'exit 130' INT TERM

say() { echo "screenshots: $*"; }

# shoot NAME [DUMP]: the last dump (or DUMP) as OUT_DIR/NAME.png.
shoot() {
    convert "xwd:${2:-$last_shot}" -strip -define png:compression-level=9 "png24:$out_dir/$1.png"
    say "took $1.png"
}

# --- Splash and menu, in a game of its own ------------------------------------

start_xvfb "$WORK"
mkdir -p "$WORK/game"
ln -s "$build_dir/media" "$WORK/game/media"
ln -s "$source_dir/levels" "$WORK/game/levels"
start_game "$WORK/game" env SDL12COMPAT_SCALE_METHOD=nearest

reach_menu
shoot splash "$WORK/splash.xwd"

# The menu, with the finger on Play: held there until the entry lights up.
read -r -a play_box <<<"${MENU_BOXES[0]}"
# shellcheck disable=SC2046
press $(menu_middle 0) "${play_box[@]}"
shoot menu
lift
stop_game

# --- A good game, played again in the window --------------------------------

# The game and the table come from a game that goes well: the one-finger
# player's game of a mid-set level (SHOT_LEVEL, 13 unless given), on the
# first seed on which it keeps all five lives and scores enough for the
# built-in table, played again with real X input (tests/replay). Winning the
# only level of its directory ends the game, and the score goes to the
# table a player finds on a fresh install.
# shellcheck source=tests/screenshots/good-run.sh
. "$here/good-run.sh"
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
# has_events PATTERN COUNT: the replayed game has logged that many events
# matching PATTERN; the replay must still be running to log more.
has_events() {
    [ "$(count_events "$1")" -ge "$2" ] && return 0
    game_running || fail "the replay ended early: $(tail -n 3 "$WORK/replay.out")"
    return 1
}
no_window() {
    ! xdotool search --onlyvisible --name '^Cargotte$' >/dev/null 2>&1
}
# The touches are made again in real time: on a machine busy with other
# work a touch can land a few frames late and the replay lose a life the
# headless game kept, or even the level. The picture is of a game going well
# and the table needs the win, so such a run is played again, a few times at
# most.
outcome=
for attempt in 1 2 3; do
    replay_work=$WORK/replay-$attempt
    REPLAY_SCALE=$scale REPLAY_LINGER=120 "$here/../replay/replay.sh" "$build_dir" "$shot_level" \
        "$shot_seed" "$DISPLAY" "$replay_work" >"$WORK/replay.out" 2>&1 &
    game_pid=$!
    events=$replay_work/game-events.log
    wait_for 90 has_events 'open levels/1\.lvl' 1 || fail "the replayed level never started"
    window=$(game_window 30) || fail "no window for the replayed game"

    # The third crate at its gate: its stars fly to the score, a quarter of
    # a second of play, which is the moment the picture shows.
    wait_for 120 has_events 'sound snd_point\.wav' "${SHOT_DELIVERY:-3}" ||
        fail "no crate reached its gate in the replayed game"
    sleep 0.25
    shot game || fail "cannot dump the window"
    if [ "$(count_events 'sound snd_life\.wav')" = 0 ]; then
        wait_for 240 has_events 'sound snd_(win|fail)\.wav' 1 || fail "the replayed level did not end"
        if [ "$(count_events 'sound snd_win\.wav')" = 1 ]; then
            outcome=won
            shoot game "$WORK/game.xwd"
            break
        fi
        say "the replay lost the level after the shot (try $attempt)"
    else
        say "the replay lost a life before the shot (try $attempt)"
    fi
    stop_game
    # The next try starts from the splash of a fresh window.
    wait_for 10 no_window || fail "the lost replay's window did not close"
done
[ "$outcome" = won ] || fail "the replay went wrong in every try"

# --- Highscore: the name goes into the table ----------------------------------

# The table follows three seconds after the win, when the game reads the
# highscore file; the keyboard slides in during the next half second.
wait_for 60 has_events 'open highscores\.ksv' 1 || fail "the win did not lead to the highscore table"
wait_stable keyboard 1 || fail "the keyboard keeps moving"
# The picture shows the name half typed: the keyboard up, the letters so far
# in the new row of the table. The cursor blinks, so the wait is for the
# rest of the screen to hold still.
name=CARGO
for ((i = 0; i < ${#name} - 1; i++)); do
    type_key "${name:i:1}"
done
wait_stable keyboard 1 || fail "the keyboard keeps moving"
shoot highscore
type_key "${name: -1}"
read -r -a box <<<"${KEY_BOXES[return]}"
# shellcheck disable=SC2046
press $(key_middle return) "${box[@]}"
lift
# The keyboard slides out and the new name blinks for five seconds, 0.6 s
# shown and 0.6 s hidden, then stays in the table.
wait_stable table 1.5 || fail "the table keeps changing"

game_running || fail "the game ended before the last shot"
say "four screenshots in $out_dir"
