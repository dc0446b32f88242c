#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# replay.sh BUILD LEVEL SEED DISPLAY [WORK]
#
# Plays LEVEL in a real window the way the one-finger player of the level bot
# plays it headless on SEED: the bot writes its touches, the unchanged game
# starts on DISPLAY at twice the size with the seed fixed by a preloaded
# library, is taken from the splash through the menu into the level, and
# every touch is made with real X input (xdotool) at its time. Once the
# level is over, prints both outcomes and the timing, stops the game and
# exits 0. BUILD is a build directory (it holds cargotte, media/, levels/ and
# the tools); WORK keeps the logs (a temporary directory otherwise, removed).
# REPLAY_LINGER (seconds, default 0) keeps the game showing the result before
# it is stopped. Output, last two lines:
#   headless <won|lost> <score> <lives left> <ms until the end>
#   window <won|lost> <score> <lives left> <ms until the end> <mean lateness ms> <max ms>
set -euo pipefail
build=$(cd "$1" && pwd) level=$2 seed=$3
export DISPLAY=$4
work=${5:-}
scale=${REPLAY_SCALE:-2}
limit=${REPLAY_LIMIT:-60}

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ -z "$work" ]; then
    work=$(mktemp -d)
    remove_work=1
else
    rm -rf "$work"
    mkdir -p "$work"
    remove_work=0
fi
# The game is driven through the end-to-end tests' library
# (tests/e2e/lib.sh), whose clean-up stops it whatever way this ends.
WORK=$work GAME=$build/cargotte SCREEN_TOOL=$build/tests/e2e/e2e_screen_tool SCALE=$scale
LIMIT=$limit
CARGOTTE_SCREEN_LAYOUT=${CARGOTTE_SCREEN_LAYOUT:-$build/screen-layout.sh}
# shellcheck source=tests/e2e/lib.sh
. "$here/../e2e/lib.sh"
if [ "$remove_work" = 1 ]; then
    scratch_dirs+=("$work")
fi

[ -f "$build/levels/$level.lvl" ] || fail "no level $level under $build/levels"
hooks=$build/tests/replay/libcargotte-replay-hooks.so
[ -f "$hooks" ] || fail "no $hooks: build the game first"

# On a cross build the bot and the game are programs of the target, run
# through the emulator (the library reads CARGOTTE_EMULATOR into emulator).

# The headless run and its touches.
touches=$work/touches.log
(cd "$build" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    ${emulator[@]+"${emulator[@]}"} tools/levels/levelbot/cargotte-levelbot --first-seed "$seed" --touch-log "$level" "$touches") >/dev/null ||
    fail "the level bot could not play level $level"
read -r _ _ _ _ _ want_outcome _ want_score _ want_lives _ want_ticks <"$touches"

# The game plays the level as its first: the only level of its directory.
mkdir -p "$work/game/levels"
ln -s "$build/media" "$work/game/media"
cp "$build/levels/$level.lvl" "$work/game/levels/1.lvl"
events=$work/game-events.log
: >"$events"
start_game "$work/game" env SDL12COMPAT_SCALE_METHOD=nearest LD_PRELOAD="$hooks" \
    CARGOTTE_FIXED_TIME="$seed" CARGOTTE_REPLAY_LOG="$events"

now_ms() {
    local t=${EPOCHREALTIME/[.,]/}
    echo $((t / 1000))
}
started() {
    grep -m 1 ' open levels/1.lvl$' "$events" | cut -d' ' -f1
}

# Splash, then the menu's first entry (Play), which opens the level when the
# finger is lifted on it: tapped until the level is read. A touch that came
# while the level opened would land on the board, so each is followed by
# time enough for the game to log the opening.
read -r play_x play_y <<<"$(menu_middle 0)"
deadline=$((SECONDS + limit))
until [ -n "$(started)" ]; do
    ((SECONDS < deadline)) || fail "the game never started the level"
    expect_running
    xdotool mousemove --window "$window" $((play_x * scale)) $((play_y * scale)) mousedown 1
    sleep 0.1
    xdotool mouseup 1
    sleep 0.3
done
t0=$(started)

# The touches, each at its time from the level's first update; the finger
# moves to the next switch as soon as it is lifted. Each touch is one xdotool
# started ahead of its time by what xdotool takes to start, which then
# sleeps until the press: the start-up does not make the touches late, and
# every touch is timed afresh from the clock, so lateness does not add up.
downs=() ups=() xs=() ys=()
while read -r ms kind x y; do
    case $ms in '#'*) continue ;; esac
    if [ "$kind" = down ]; then
        downs+=("$ms") xs+=($((x * scale))) ys+=($((y * scale)))
    else
        ups+=("$ms")
    fi
done <"$touches"
planned=("${downs[@]}")
# The game reads the touch screen at the start of each update, 10 ms apart:
# aimed half an update early, a touch is read in the update it was made for.
early=5
if ((${#downs[@]} > 0)); then
    before=$(now_ms)
    xdotool mousemove --window "$window" "${xs[0]}" "${ys[0]}"
    startup=$(($(now_ms) - before))
    for ((i = 0; i < ${#downs[@]}; i++)); do
        next=()
        if ((i + 1 < ${#downs[@]})); then
            next=(mousemove --window "$window" "${xs[i + 1]}" "${ys[i + 1]}")
        fi
        lead=$((t0 + downs[i] - early - $(now_ms) - startup))
        ((lead > 0)) || lead=0
        printf -v wait_s '%d.%03d' $((lead / 1000)) $((lead % 1000))
        hold=$((ups[i] - downs[i]))
        printf -v hold_s '%d.%03d' $((hold / 1000)) $((hold % 1000))
        xdotool sleep "$wait_s" mousedown 1 sleep "$hold_s" mouseup 1 "${next[@]}"
    done
fi

ended() {
    grep -q -E ' sound snd_(win|fail)\.wav ' "$events"
}
wait_for $((want_ticks / 100 + limit)) ended || fail "the level did not end in the window"
# The result slides in and stays a while: REPLAY_LINGER seconds of it, for
# whoever watches or records the window.
sleep "${REPLAY_LINGER:-0}"
kill -KILL "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true
game_pid=

# The outcome as the game showed it: the result sound, a life for every
# wrong crate, and each delivery's value from the stars it drew (three
# rand() calls a star, value ÷ 8 + 4 stars for a value of 25 a switch).
awk -v t0="$t0" -v planned="${planned[*]}" '
    BEGIN { count = split(planned, want, " ") }
    $2 == "sound" && $3 == "snd_life.wav" { lives++ }
    $2 == "sound" && $3 == "snd_point.wav" {
        stars = int($4 / 3)
        for (k = 0; int(25 * k / 8) + 4 < stars; k++) {}
        score += 25 * k
    }
    $2 == "sound" && ($3 == "snd_win.wav" || $3 == "snd_fail.wav") && outcome == "" {
        outcome = $3 == "snd_win.wav" ? "won" : "lost"
        end = $1 - t0
    }
    $2 == "press" && $1 >= t0 { n++; if (n <= count) { late = $1 - t0 - want[n]; sum += late; if (late > max) max = late } }
    END {
        printf "window %s %d %d %d %.0f %d\n", outcome, score, 5 - lives, end, n ? sum / n : 0, max
    }' "$events" >"$work/window.txt"
echo "headless $want_outcome $want_score $want_lives $(((want_ticks + 1) * 10))"
cat "$work/window.txt"
