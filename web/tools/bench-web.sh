#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# bench-web.sh BUILD WEB_BUILD: `make bench-web`. The browser build's figures
# (sizes, load times, frames per second, script time per frame on levels 1
# and 10, at full speed and with the CPU throttled) beside the desktop's draw
# pass on the busiest board, measured in the same run.
set -euo pipefail
# shellcheck source=web/tools/node-tests.sh
. "$(dirname "${BASH_SOURCE[0]}")/node-tests.sh"
draw_pass=$(cd "$build" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./bench/cargotte-bench \
    --benchmark_filter='FullScreenBlitFlip|DrawPass' | grep -E '^draw pass')
echo "$draw_pass"
# "draw pass:  227.52 us = ...": the microseconds.
node "$source_dir/web/tests/bench.js" "$web_build/site" 5 "$(awk '{ print $3 }' <<<"$draw_pass")"
# What a first visit downloads, and how soon it plays on a slow phone
# network.
node "$source_dir/web/tests/bench-load.js" "$web_build/site"
