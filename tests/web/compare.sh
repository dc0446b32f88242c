#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# compare.sh DESKTOP LAYER LEVELBOT MEDIA LEVELS SCRIPT WORK
# Plays SCRIPT, with the level bot's touches on level 1 added, on the game
# built on SDL 1.2 (DESKTOP) and on the web build's layer over SDL2 (LAYER),
# and wants the same pixels in every frame of both runs, on every screen.
set -euo pipefail
desktop=$1 layer=$2 levelbot=$3 media=$4 levels=$5 script=$6 work=$7
seed=7
rm -rf "$work"
mkdir -p "$work/game/levels"
ln -s "$(cd "$media" && pwd)" "$work/game/media"
cp "$levels/1.lvl" "$work/game/levels/"
(cd "$work/game" && "$levelbot" --touch-log 1 "$work/touches.log" --first-seed "$seed" >"$work/bot.txt")
awk '$1 ~ /^[0-9]+$/ { print "+" $1, $2, $3, $4 }' "$work/touches.log" >"$work/level.script"
# "# level L seed S won score N lives K ticks T": the bot's game, whose end
# the @ms lines of the script follow.
read -r score ticks < <(awk 'NR == 1 { print $8, $12 }' "$work/touches.log")
[ "${ticks:-}" -gt 0 ] 2>/dev/null || { echo "FAIL: no length in the bot's touch log" >&2; exit 1; }
echo "$score" >"$work/score"
# The level starts a little after tick 500 (the menu's Play); the end comes
# well after the last step.
awk -v length_ms=$((ticks * 10)) -v ticks="$ticks" '
    $1 ~ /^@[0-9]+$/ && $2 == "end" { print 600 + ticks + substr($1, 2) / 10, "end"; next }
    $1 ~ /^@[0-9]+$/ { $1 = "+" (length_ms + substr($1, 2)) }
    { print }' "$script" >"$work/steps.script"
cat "$work/steps.script" "$work/level.script" >"$work/tour.script"

run() {
    local program=$1 name=$2
    # A table that the bot's points beat, so that the keyboard shows.
    printf '100=NOOB\n' >"$work/game/highscores.ksv"
    (cd "$work/game" && "$program" "$work/tour.script" "$work/$name.frames" --seed "$seed" \
        "${@:3}") || { echo "FAIL: the $name build stopped with status $?" >&2; exit 1; }
}
# shellcheck disable=SC2086
run "$desktop" desktop ${FRAME_DUMPS:-}
run "$layer" layer

# The run must have gone through every screen, or equal frames prove little.
for scene in splash menu howtoplay game highscore credits; do
    grep -q " $scene\$" "$work/desktop.frames" || { echo "FAIL: the tour never reached $scene" >&2; exit 1; }
done
# The level ended as it did headless: the bot's points went into the table
# under the name typed on the keyboard.
grep -q 'won, score ' "$work/bot.txt" || { echo "FAIL: the bot did not win: $(cat "$work/bot.txt")" >&2; exit 1; }
[ "$score" -gt 100 ] || { echo "FAIL: the bot's $score points do not beat the table" >&2; exit 1; }
grep -qx "$score=WEB" "$work/game/highscores.ksv" ||
    { echo "FAIL: the tour's table is not the headless game's: $(tr '\n' ' ' <"$work/game/highscores.ksv")" >&2; exit 1; }
if ! cmp -s "$work/desktop.frames" "$work/layer.frames"; then
    echo "FAIL: the frames differ; the first differences:" >&2
    diff "$work/desktop.frames" "$work/layer.frames" | head -n 10 >&2
    exit 1
fi
echo "$(wc -l <"$work/desktop.frames") frames equal, $(cut -d' ' -f2 "$work/desktop.frames" | sort -u | wc -l) different pictures"
