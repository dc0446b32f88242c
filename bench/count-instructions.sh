#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# count-instructions.sh BUILD_DIR [EMULATOR...]
# Instructions per game tick and per draw pass of the busiest full board,
# counted by callgrind, and whether one second of play fits the original
# console class: a 533 MHz single-core ARM9 that retires an instruction every
# 1.5 cycles on average. A second of play is 100 ticks and 60 draws (a 60 Hz
# display).
#
# The count is of the build's own instruction set: x86-64 on a native build.
# An ARM build would need a counting tool that runs under qemu-user, and
# Debian's static qemu has no instruction-counting plugins, nor does valgrind
# run under it; the ARM9 figure is therefore an estimate from the x86-64 count.
set -euo pipefail
build=${1:?usage: count-instructions.sh BUILD_DIR}
ticks=${COUNT_TICKS:-2000}
draws=${COUNT_DRAWS:-200}
command -v valgrind >/dev/null || { echo "count-instructions: valgrind is not installed" >&2; exit 1; }

out=$(mktemp -d "${TMPDIR:-/tmp}/cargotte-count.XXXXXX")
trap 'rm -rf "$out"' EXIT

# count FUNCTION: the instructions executed inside it, in total.
count() {
    (cd "$build" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        valgrind --tool=callgrind --collect-atstart=no --toggle-collect="$1" \
        --callgrind-out-file="$out/$1.out" ./bench/cargotte-instruction-count "$ticks" "$draws" \
        >"$out/$1.log" 2>&1) || { cat "$out/$1.log" >&2; exit 1; }
    sed -n 's/^totals: *\([0-9]*\).*/\1/p' "$out/$1.out"
}
tick_total=$(count cargotte_counted_tick)
draw_total=$(count cargotte_counted_draw)
flip_total=$(count cargotte_counted_flip)
grep -h '^level' "$out/cargotte_counted_tick.log" || true

awk -v tt="$tick_total" -v dt="$draw_total" -v ft="$flip_total" -v ticks="$ticks" -v draws="$draws" 'BEGIN {
    tick = tt / ticks; draw = dt / draws; flip = ft / draws
    second = 100 * tick + 60 * draw
    budget = 533e6 / 1.5
    printf "instructions per game tick:  %10.0f\n", tick
    printf "instructions per draw pass:  %10.0f (floor, a full-screen blit and flip: %.0f)\n", draw, flip
    printf "one game second (100 ticks, 60 draws): %.2f M instructions\n", second / 1e6
    printf "533 MHz ARM9 at 1.5 cycles an instruction: %.1f M instructions a second; " \
           "a game second uses %.1f %% of it, headroom %.1f x\n", budget / 1e6,
           100 * second / budget, budget / second
}'
