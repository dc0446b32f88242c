# shellcheck shell=bash
# SPDX-License-Identifier: MIT
# Shared by the Windows window and installer tests (sourced, bash): Wine as
# the tests run it, and the prefix's folders.

wine_run=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../windows/tools" && pwd)/wine-run.sh

# windows_var NAME: a folder the prefix's Windows names (APPDATA, say), as a
# Linux path.
windows_var() {
    local value
    value=$("$wine_run" cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')
    "$wine_run" winepath -u "$value" 2>/dev/null
}
