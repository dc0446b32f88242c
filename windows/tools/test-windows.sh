#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
#
# test-windows.sh NATIVE_BUILD WINDOWS_BUILD VERSION
# `make test-windows`: the Windows build with its test programs
# (build-windows.sh), then the Windows suite (tests/windows/WindowsTests.cmake)
# under Wine. One Wine prefix a run, made fresh in WINDOWS_BUILD/wine and
# shared by every test of the run (wineboot is slow to start), and one
# private X server for it, since a prefix keeps its desktop on the X server
# it first met. Wine's menu builder is off throughout (windows/tools/wine-run.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
native=$(cd "${1:?usage: test-windows.sh NATIVE_BUILD WINDOWS_BUILD VERSION}" && pwd)
out=$(mkdir -p "${2:?usage: test-windows.sh NATIVE_BUILD WINDOWS_BUILD VERSION}" && cd "$2" && pwd)
version=${3:?usage: test-windows.sh NATIVE_BUILD WINDOWS_BUILD VERSION}
jobs=${JOBS:-6}
started=$SECONDS

"$here/build-windows.sh" "$native" "$out" "$version" -DCARGOTTE_WINDOWS_TESTS=ON \
    -DCARGOTTE_WINDOWS_DATA="$out" -DCARGOTTE_NATIVE_BUILD="$native" -DCARGOTTE_VERSION="$version"

fail() {
    echo "test-windows: $*" >&2
    exit 1
}
# shellcheck source=tests/e2e/xserver.sh
. "$here/../../tests/e2e/xserver.sh"
export CARGOTTE_WINEPREFIX=$out/wine/prefix
finish() {
    WINEPREFIX=$CARGOTTE_WINEPREFIX wineserver -k 2>/dev/null || true
    if [ -n "${xvfb_pid:-}" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
}
trap finish EXIT
rm -rf "$out/wine"
mkdir -p "$out/wine"
start_xvfb "$out/wine"
boot=$SECONDS
"$here/wine-run.sh" wineboot -i >"$out/wine/wineboot.log" 2>&1 || { cat "$out/wine/wineboot.log" >&2; exit 1; }
echo "test-windows: Wine prefix made in $((SECONDS - boot)) s"
(cd "$out/game" && ctest --output-on-failure -j "$jobs")
echo "test-windows: done in $((SECONDS - started)) s"
