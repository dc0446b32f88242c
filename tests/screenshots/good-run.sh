# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the screenshot scripts: good_seed BUILD_DIR LEVEL [MIN_SCORE]
# prints the first seed from 1 to 20 on which the level bot's one-finger
# player wins LEVEL with all five lives and at least MIN_SCORE points (0
# unless given), so that the README shows a game going well whatever the
# level files hold. Returns 1 when no seed does.
good_seed() {
    local build=$1 level=$2 min=${3:-0} seed log emulator
    read -r -a emulator <<<"${CARGOTTE_EMULATOR:-}"
    log=$(mktemp "${TMPDIR:-/tmp}/cargotte-seed.XXXXXX")
    for seed in $(seq 1 20); do
        (cd "$build" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
            ${emulator[@]+"${emulator[@]}"} tools/levels/levelbot/cargotte-levelbot \
            --first-seed "$seed" --touch-log "$level" "$log") >/dev/null 2>&1 || continue
        # "# level L seed S won score N lives K ticks T"
        if awk -v min="$min" 'NR == 1 { ok = $6 == "won" && $8 >= min && $10 == 5 } END { exit !ok }' "$log"; then
            rm -f "$log"
            echo "$seed"
            return 0
        fi
    done
    rm -f "$log"
    return 1
}
