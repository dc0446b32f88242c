#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the host tools an ARM build needs on top of the test suite's: the
# cross compiler of each target and qemu's user-mode emulators, ordinary
# packages of this machine's own architecture, checked by package like the
# rest (tools/setup/install-deps.sh). The target's libraries never come from here:
# tools/setup/cross/sysroot.sh unpacks them under the build directory.
# Usage: install-cross-tools.sh [arm64|armhf ...]  (both when none is named)
set -euo pipefail

arches=("$@")
[ ${#arches[@]} -gt 0 ] || arches=(arm64 armhf)
args=(--tests)
for arch in "${arches[@]}"; do
    args+=(--cross "$arch")
done
exec "$(dirname "${BASH_SOURCE[0]}")/../install-deps.sh" "${args[@]}"
