#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# test-whole.sh BUILD JOBS [SEED]: the whole-program runs of the suite, every
# test program with all its tests in one process, shuffled (ctest's Whole.*
# tests); with SEED, each program once more in the order that seed gives.
set -euo pipefail
if [ $# -lt 2 ] || [ $# -gt 3 ]; then
    echo "usage: $0 BUILD JOBS [SEED]" >&2
    exit 2
fi
cd "$1"
jobs=$2 seed=${3:-}
if [ -z "$seed" ]; then
    exec ctest --output-on-failure -j "$jobs" -R '^Whole\.'
fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
while read -r program; do
    echo "$program, seed $seed"
    "./$program" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1
done < <(find tests -name '*_tests' -type f -perm -u+x)
