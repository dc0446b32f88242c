#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# sound-fallback.sh CASE WORK GAME LAUNCHER...
# The launcher's script in front of the real game GAME: LAUNCHER is the
# installed launcher, or `make run` of a build tree. no-sound-device: the
# sound device cannot be opened (SDL's disk driver aimed at a directory that
# does not exist), so the game reports "Failed to open audio"; the launcher
# says so in one line and starts it again without sound, and a TERM to the
# launcher then ends the game too. closed-stderr and broken-stderr: the same
# with the launcher's error stream closed (`cargotte 2>&-`) or a pipe whose
# reader has gone: the game plays on all the same. no-display: another
# start-up failure, which the launcher passes on unchanged, without a second
# start.
set -euo pipefail
. "$(dirname "$0")/common.sh"
case=$1 work=$2 game=$3
shift 3

rm -rf "$work"
mkdir -p "$work"
scratch_environment "$work"
game=$(readlink -f "$game")
notice="cargotte: the sound device could not be opened; starting again without sound"

# The running games started with this test's HOME.
games_of_this_test() {
    local dir pid
    for dir in /proc/[0-9]*; do
        pid=${dir#/proc/}
        [ "$(readlink "$dir/exe" 2>/dev/null)" = "$game" ] || continue
        tr '\0' '\n' 2>/dev/null <"$dir/environ" | grep -qx "HOME=$HOME" || continue
        echo "$pid"
    done
}

game_running() { [ -n "$(games_of_this_test)" ]; }
no_game_running() { [ -z "$(games_of_this_test)" ]; }

# After the first start failed: one game runs, without sound, and stays;
# a TERM to the launcher ends it.
expect_game_without_sound() {
    local launcher=$1 pids
    wait_for 20 game_running || fail "no game is running: $(cat "$work/err" 2>/dev/null || true)"
    sleep 0.5
    pids=$(games_of_this_test)
    [ "$(wc -w <<<"$pids")" = 1 ] || fail "not one game running: [$pids] $(cat "$work/err" 2>/dev/null || true)"
    tr '\0' '\n' <"/proc/$pids/environ" | grep -qx SDL_AUDIODRIVER=dummy ||
        fail "the game runs with another sound driver"
    kill -TERM "$launcher"
    wait_for 20 no_game_running || fail "the game outlived the launcher's TERM"
    wait "$launcher" || true
}

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/missing/sound.raw
case $case in
no-sound-device)
    "$@" >"$work/out" 2>"$work/err" &
    launcher=$!
    started_pids+=("$launcher")
    wait_for 20 grep -qxF "$notice" "$work/err" || fail "no notice: $(cat "$work/err")"
    expected=$(printf '%s\n' "Failed to open audio" "Failed to init app" "$notice")
    [ "$(cat "$work/err")" = "$expected" ] || fail "stderr: [$(cat "$work/err")]"
    expect_game_without_sound "$launcher"
    [ ! -s "$work/out" ] || fail "stdout: $(cat "$work/out")"
    ;;
closed-stderr)
    "$@" >"$work/out" 2>&- &
    launcher=$!
    started_pids+=("$launcher")
    expect_game_without_sound "$launcher"
    ;;
broken-stderr)
    # The reader takes the first line and goes.
    "$@" >"$work/out" 2> >(head -n 1 >"$work/first-line") &
    launcher=$!
    started_pids+=("$launcher")
    expect_game_without_sound "$launcher"
    [ "$(cat "$work/first-line")" = "Failed to open audio" ] || fail "first line: $(cat "$work/first-line")"
    ;;
no-display)
    export SDL_VIDEODRIVER=no-such-driver
    status=0
    timeout 20 "$@" >"$work/out" 2>"$work/err" || status=$?
    # make says that its recipe failed, with a status of its own.
    [ "$status" = 1 ] || { [[ " $* " == *" make "* ]] && [ "$status" = 2 ]; } ||
        fail "exit status $status: $(cat "$work/err")"
    expected=$(printf '%s\n' "Failed to initialize SDL" "Failed to init app")
    [ "$(grep -v '^make\(\[[0-9]*\]\)\?: \*\*\*' "$work/err")" = "$expected" ] || fail "stderr: [$(cat "$work/err")]"
    ;;
*)
    fail "unknown case $case"
    ;;
esac
echo "sound fallback case $case passed"
