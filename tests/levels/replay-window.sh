#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# replay-window.sh SOURCE BUILD LEVEL SEED
# The one-finger player's run of LEVEL on SEED, replayed in real time into
# the game on a private X server at twice the size (tests/replay/replay.sh),
# must end as it ended headless: won or lost, with the same score and the
# same lives left. How late the window read the touches is printed.
set -euo pipefail
source_dir=$1 build=$2 level=$3 seed=$4

fail() {
    echo "FAIL: $*"
    exit 1
}
# shellcheck source=tests/e2e/xserver.sh
. "$source_dir/tests/e2e/xserver.sh"

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work"

# On a busy machine the game can fall behind the wall clock, or a touch land
# an update late, and the game then ends otherwise: such a run proves
# nothing but the load. How far off the touches were does not tell it apart
# (the game's lag behind the clock does not show in them), so a game that
# ends otherwise is played again, a few times at most; a game that never
# ends as the headless one did fails.
for attempt in 1 2 3; do
    "$source_dir/tests/replay/replay.sh" "$build" "$level" "$seed" "$DISPLAY" \
        "$work/replay" >"$work/out" 2>&1 || { cat "$work/out"; echo "FAIL: the replay did not run"; exit 1; }
    cat "$work/out"
    read -r _ want_outcome want_score want_lives want_end < <(grep '^headless ' "$work/out")
    read -r _ outcome score lives end late latest < <(grep '^window ' "$work/out")
    echo "level $level seed $seed: headless $want_outcome, score $want_score, $want_lives lives," \
        "ended at $want_end ms; window $outcome, score $score, $lives lives, ended at $end ms;" \
        "touches read $late ms after their update on average, $latest ms at most"
    if [ "$outcome $score $lives" = "$want_outcome $want_score $want_lives" ]; then
        echo PASS
        exit 0
    fi
    echo "the window's game ended otherwise: played again (try $attempt)"
done
echo "FAIL: the window's game ended otherwise than the headless one in every try"
exit 1
