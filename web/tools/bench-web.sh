#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# bench-web.sh BUILD WEB_BUILD: `make bench-web`. The browser build's figures
# (sizes, load times, frames per second, script time per frame) beside the
# desktop's draw pass on the busiest board.
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: $0 BUILD WEB_BUILD" >&2
    exit 2
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd)
web_build=$(cd "$2" && pwd)
(cd "$source_dir/web/tests" && npm ci --no-audit --no-fund --silent)
(cd "$build" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./bench/cargotte-bench \
    --benchmark_filter='FullScreenBlitFlip|DrawPass' | grep -E '^draw pass')
node "$source_dir/web/tests/bench.js" "$web_build/site"
