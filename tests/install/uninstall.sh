#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# uninstall.sh SOURCE BUILD WORK
# make uninstall removes what make install put there and the directories it
# made, for a plain prefix and for a staged DESTDIR install; a directory that
# was there before, and whatever else is in it, stays. Without a matching
# install it refuses.
set -euo pipefail
. "$(dirname "$0")/common.sh"
source=$1 build=$2 work=$3

rm -rf "$work"
mkdir -p "$work"
mk() { make -C "$source" --no-print-directory BUILD="$build" "$@"; }
install_to() { DESTDIR=${2:-} cmake --install "$build" --prefix "$1" >/dev/null; }

# A fresh prefix: nothing but the (empty) prefix itself is left.
install_to "$work/fresh"
[ -x "$work/fresh/bin/cargotte" ] || fail "nothing installed"
mk uninstall PREFIX="$work/fresh" >"$work/fresh.log" 2>&1 || fail "uninstall failed: $(cat "$work/fresh.log")"
[ -z "$(ls -A "$work/fresh")" ] || fail "left behind: $(cd "$work/fresh" && find . -mindepth 1)"

# A prefix in use: its own files and folders stay. Installing twice and
# uninstalling once still removes the folders the first install made.
mkdir -p "$work/used/share/applications" "$work/used/bin"
echo other >"$work/used/share/applications/other.desktop"
echo tool >"$work/used/bin/tool"
install_to "$work/used"
install_to "$work/used"
mk uninstall PREFIX="$work/used" >"$work/used.log" 2>&1 || fail "uninstall failed: $(cat "$work/used.log")"
left=$(cd "$work/used" && find . -mindepth 1 | LC_ALL=C sort | tr '\n' ' ')
[ "$left" = "./bin ./bin/tool ./share ./share/applications ./share/applications/other.desktop " ] ||
    fail "after uninstalling from a prefix in use: $left"

# Staged: the same prefix under DESTDIR, beside a real install there.
install_to "$work/both"
install_to "$work/both" "$work/stage"
mk uninstall PREFIX="$work/both" DESTDIR="$work/stage" >"$work/stage.log" 2>&1 ||
    fail "staged uninstall failed: $(cat "$work/stage.log")"
[ -z "$(find "$work/stage" -type f)" ] || fail "staged files left: $(find "$work/stage" -type f)"
[ -x "$work/both/bin/cargotte" ] || fail "the staged uninstall removed the real install"
mk uninstall PREFIX="$work/both" >/dev/null 2>&1 || fail "the real install could not be uninstalled"
[ -z "$(ls -A "$work/both")" ] || fail "left behind: $(cd "$work/both" && find . -mindepth 1)"

# Nothing recorded for this destination: an error, and nothing removed.
mkdir -p "$work/never/bin" && echo tool >"$work/never/bin/cargotte"
if mk uninstall PREFIX="$work/never" >"$work/never.log" 2>&1; then fail "uninstalled what was never installed"; fi
grep -q 'nothing was installed' "$work/never.log" || fail "no explanation: $(cat "$work/never.log")"
[ -f "$work/never/bin/cargotte" ] || fail "removed a file it never installed"
echo "make uninstall removes exactly what make install put there"
