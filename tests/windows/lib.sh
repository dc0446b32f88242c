# shellcheck shell=bash
# SPDX-License-Identifier: MIT
# Shared by the Windows tests' scripts (sourced, bash): failing, Wine as the
# tests run it, the run's X server and the prefix's folders.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# shellcheck source=tests/e2e/xserver.sh
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/xserver.sh"

wine_run=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../windows/tools" && pwd)/wine-run.sh

# windows_var NAME: a folder the prefix's Windows names (APPDATA, say), as a
# Linux path.
windows_var() {
    local value
    value=$("$wine_run" cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')
    "$wine_run" winepath -u "$value" 2>/dev/null
}

# The run's X server and prefix (windows/tools/test-windows.sh) or none: a
# Wine prefix keeps its desktop on the X server it first met.
need_run_display() {
    [ -n "${DISPLAY:-}" ] || fail "no X server: run through make test-windows"
}
