#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes the screenshots into a scratch directory and checks what came out:
# four full screens of the doubled window, each a different picture. Exit
# status 77 (skipped) where the tools for a virtual display are missing.
#
#   tests/screenshots/check.sh BUILD_DIR
set -euo pipefail

[ $# -eq 1 ] || {
    echo "usage: $0 BUILD_DIR" >&2
    exit 2
}
# shellcheck source=tests/screenshots/tools.sh
. "$(dirname "${BASH_SOURCE[0]}")/tools.sh"
skip_unless_ready "${SCREENSHOT_TOOLS[@]}"

out=$(mktemp -d "${TMPDIR:-/tmp}/cargotte-shots-check.XXXXXX")
trap 'rm -rf "$out"' EXIT
SCREENSHOT_SCALE=2 "$(dirname "${BASH_SOURCE[0]}")/take.sh" "$1" "$out"

status=0
sums=()
for name in splash menu game highscore; do
    file=$out/$name.png
    if [ ! -f "$file" ]; then
        echo "FAIL: no $name.png"
        status=1
        continue
    fi
    read -r size colours < <(convert "$file" -format '%wx%h %k\n' info:)
    if [ "$size" != 640x480 ]; then
        echo "FAIL: $name.png is $size, not 640x480"
        status=1
    fi
    # A window that never drew, or drew one flat colour, is no screenshot.
    if [ "$colours" -le 16 ]; then
        echo "FAIL: $name.png has only $colours colours"
        status=1
    fi
    sums+=("$(convert "$file" rgb:- | md5sum)")
done
if [ "$(printf '%s\n' "${sums[@]}" | sort -u | wc -l)" -ne "${#sums[@]}" ]; then
    echo "FAIL: two of the screenshots show the same picture"
    status=1
fi
exit $status
