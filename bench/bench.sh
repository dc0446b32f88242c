#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# bench.sh BUILD: `make bench`. The benchmarks on the optimised build, then
# the peak memory of the game run through every scene by the soak program
# (no sanitizers: they double it), then the instructions a tick and a draw
# pass take (count-instructions.sh).
set -euo pipefail
if [ $# -ne 1 ]; then
    echo "usage: $0 BUILD" >&2
    exit 2
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_dir=$(cd "$here/.." && pwd)
build=$(cd "$1" && pwd)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
(cd "$build" && ./bench/cargotte-bench)
"$build/tests/soak/cargotte-soak" --ticks 200000 --media "$build/media" --levels "$source_dir/levels" \
    --workdir "$build/tests/soak/peak" | grep -E 'ticks per second|peak memory'
"$here/count-instructions.sh" "$build"
