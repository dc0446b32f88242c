#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# sound-fallback.sh PREFIX CASE WORK
# The installed launcher in front of the real game. no-sound-device: the
# sound device cannot be opened (SDL's disk driver aimed at a directory that
# does not exist), so the game reports "Failed to open audio"; the launcher
# says so in one line and starts it again without sound, and a TERM to the
# launcher then ends the game too. no-display: another start-up failure,
# which the launcher passes on unchanged, without a second start.
set -euo pipefail
. "$(dirname "$0")/common.sh"
prefix=$1 case=$2 work=$3

rm -rf "$work"
mkdir -p "$work"
scratch_environment "$work"
game=$(readlink -f "$prefix/libexec/cargotte/cargotte")
notice="cargotte: the sound device could not be opened; starting again without sound"

# The running installed games started with this test's HOME.
games_of_this_test() {
    local dir pid
    for dir in /proc/[0-9]*; do
        pid=${dir#/proc/}
        [ "$(readlink "$dir/exe" 2>/dev/null)" = "$game" ] || continue
        tr '\0' '\n' <"$dir/environ" 2>/dev/null | grep -qx "HOME=$HOME" || continue
        echo "$pid"
    done
}

game_running() { [ -n "$(games_of_this_test)" ]; }
no_game_running() { [ -z "$(games_of_this_test)" ]; }

case $case in
no-sound-device)
    export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/missing/sound.raw
    "$prefix/bin/cargotte" >"$work/out" 2>"$work/err" &
    launcher=$!
    started_pids+=("$launcher")
    wait_until 20 game_running || fail "no game is running: $(cat "$work/err")"
    wait_until 20 grep -qxF "$notice" "$work/err" || fail "no notice: $(cat "$work/err")"
    sleep 0.5
    pids=$(games_of_this_test)
    [ "$(wc -w <<<"$pids")" = 1 ] || fail "not one game running: $pids"
    tr '\0' '\n' <"/proc/$pids/environ" | grep -qx SDL_AUDIODRIVER=dummy ||
        fail "the game runs with another sound driver"
    expected=$(printf '%s\n' "Failed to open audio" "Failed to init app" "$notice")
    [ "$(cat "$work/err")" = "$expected" ] || fail "stderr: [$(cat "$work/err")]"
    [ ! -s "$work/out" ] || fail "stdout: $(cat "$work/out")"
    kill -TERM "$launcher"
    wait_until 20 no_game_running || fail "the game outlived the launcher's TERM"
    wait "$launcher" || true
    ;;
no-display)
    export SDL_VIDEODRIVER=no-such-driver SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/missing/sound.raw
    status=0
    timeout 20 "$prefix/bin/cargotte" >"$work/out" 2>"$work/err" || status=$?
    [ "$status" = 1 ] || fail "exit status $status: $(cat "$work/err")"
    expected=$(printf '%s\n' "Failed to initialize SDL" "Failed to init app")
    [ "$(cat "$work/err")" = "$expected" ] || fail "stderr: [$(cat "$work/err")]"
    ;;
*)
    fail "unknown case $case"
    ;;
esac
echo "sound fallback case $case passed"
