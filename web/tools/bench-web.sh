#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# bench-web.sh BUILD WEB_BUILD: `make bench-web`. The browser build's figures
# (sizes, load times, frames per second, script time per frame) beside the
# desktop's draw pass on the busiest board.
set -euo pipefail
# shellcheck source=web/tools/node-tests.sh
. "$(dirname "${BASH_SOURCE[0]}")/node-tests.sh"
(cd "$build" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./bench/cargotte-bench \
    --benchmark_filter='FullScreenBlitFlip|DrawPass' | grep -E '^draw pass')
node "$source_dir/web/tests/bench.js" "$web_build/site"
# What a first visit downloads, and how soon it plays on a slow phone
# network.
node "$source_dir/web/tests/bench-load.js" "$web_build/site"
