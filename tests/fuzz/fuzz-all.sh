#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# fuzz-all.sh BUILD SECONDS: fuzzes every target of the targets table for
# SECONDS each, from the sanitizer tree BUILD, under the sanitizer settings
# that tree was configured with. New inputs collect in
# BUILD/tests/fuzz/runs/<target>/corpus, crashes beside it.
set -euo pipefail
[ $# -eq 2 ] || {
    echo "usage: $0 BUILD SECONDS" >&2
    exit 2
}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd)
seconds=$2
# shellcheck source=/dev/null
. "$build/sanitizers.sh"
cd "$source_dir"
while read -r target dict seeds; do
    case $target in '' | '#'*) continue ;; esac
    echo "fuzz: $target for $seconds s"
    # shellcheck disable=SC2086 # the seed folders are words of the table
    "$here/run-fuzzer.sh" fuzz "$build/tests/fuzz/fuzz-$target" "$build/tests/fuzz/runs/$target" \
        $seeds "-dict=$here/$dict" "-max_total_time=$seconds"
done <"$here/targets"
