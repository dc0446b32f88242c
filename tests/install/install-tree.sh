#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# install-tree.sh BUILD PREFIX [PROBE]
# Installs the build tree into a fresh PREFIX, as a user would. With PROBE,
# the installed game is then replaced by the probe program, so that tests see
# what the launcher hands to the game.
set -euo pipefail
build=$1 prefix=$2 probe=${3:-}

rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
if [ -n "$probe" ]; then
    cp "$probe" "$prefix/libexec/cargotte/cargotte"
fi
