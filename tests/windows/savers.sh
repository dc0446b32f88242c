#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# savers.sh SAVER WORK
# Three games saving the same table at the same moment, as three Windows
# processes under Wine, each result a save of its own: every result of each
# is in the table afterwards, and nothing but the table and its lock file is
# left beside it.
set -euo pipefail
saver=$1 work=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/windows/lib.sh
. "$here/lib.sh"
rm -rf "$work"
mkdir -p "$work/table"
table=$("$wine_run" winepath -w "$work/table/highscores.ksv" 2>/dev/null | tr -d '\r')
[ -n "$table" ] || fail "no Windows name for the table"

pids=()
for game in A B C; do
    "$wine_run" "$saver" "$table" "$game" 40000 3 >"$work/$game.log" 2>&1 &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
[ "$status" = 0 ] || fail "a save failed: $(cat "$work"/*.log)"
for game in A B C; do
    for i in 1 2 3; do
        grep -qx "$((40000 + i))=$game-$i" "$work/table/highscores.ksv" ||
            fail "$game-$i is lost: $(cat "$work/table/highscores.ksv")"
    done
done
left=$(cd "$work/table" && ls)
[ "$left" = "$(printf 'highscores.ksv\nhighscores.ksv.lock')" ] || fail "left beside the table: $left"
echo "three games saving at once kept all nine results"
