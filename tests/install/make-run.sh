#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# make-run.sh SOURCE BUILD PROBE WORK
# `make run` plays in the build tree through the launcher's script: the game
# (here the probe, in a copy of the tree's launcher beside media/ and
# levels/) runs in the tree itself, with no arguments, the window scaled
# twice with nearest pixels and vertical sync on, unless the player set any
# of them; no per-user folder is made.
set -euo pipefail
. "$(dirname "$0")/common.sh"
source=$1 build=$2 probe=$3 work=$4

rm -rf "$work"
mkdir -p "$work/tree/media" "$work/tree/levels"
scratch_environment "$work"
cp "$build/cargotte-run" "$work/tree/"
cp "$probe" "$work/tree/cargotte"
tree=$(cd "$work/tree" && pwd -P)
report=$tree/probe-report.txt

# The build is there already: make only runs it.
run() {
    (cd / && env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL "$@" make -C "$source" --no-print-directory \
        -o build BUILD="$work/tree" run >"$work/out" 2>&1) || fail "make run failed: $(cat "$work/out")"
}
for settings in "2 nearest 1" "3 linear 0" "1 nearest 1"; do
    read -r scaling method sync <<<"$settings"
    rm -f "$report"
    case $settings in
    "2 nearest 1") run ;;
    "3 linear 0") run SDL12COMPAT_WINDOW_SCALING=3 SDL12COMPAT_SCALE_METHOD=linear SDL12COMPAT_SYNC_TO_VBLANK=0 ;;
    "1 nearest 1") run SDL12COMPAT_WINDOW_SCALING=1 ;;
    esac
    [ -f "$report" ] || fail "the game did not run in the tree: $(cat "$work/out")"
    expected=$(printf '%s\n' "cwd=$tree" argc=1 "scaling=$scaling" "method=$method" "sync=$sync")
    [ "$(cat "$report")" = "$expected" ] || fail "for [$settings] the game saw: $(cat "$report")"
done
[ ! -e "$HOME/.local" ] || fail "make run made $(find "$HOME/.local")"
echo "make run plays in the build tree with the launcher's settings"
