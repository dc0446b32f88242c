#!/bin/bash
# SPDX-License-Identifier: MIT
# Fails when a test of the build tree carries none of the labels that say
# what it costs: such a test would fall out of `make check` and of every
# other chosen set without a word.
# Usage: every-test-labelled.sh CTEST BUILD_DIR
set -euo pipefail
ctest=$1
cd "$2"
names() {
    "$ctest" -N "$@" | sed -n 's/^ *Test *#[0-9]*: //p' | sort
}
all=$(names)
if [ -z "$all" ]; then
    echo "ctest lists no test in $PWD" >&2
    exit 1
fi
labelled=$(names -L '^(unit|sweep|style|display|install|slow)$')
unlabelled=$(comm -23 <(echo "$all") <(echo "$labelled"))
if [ -n "$unlabelled" ]; then
    echo "tests without a label of what they cost (cmake/TestLabels.cmake):" >&2
    echo "$unlabelled" >&2
    exit 1
fi
echo "$(echo "$all" | wc -l) tests, each labelled"
