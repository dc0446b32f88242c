#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
#
# build-web.sh NATIVE_BUILD WEB_BUILD
# The browser build: the libraries (build-libs.sh, cached), the game on the
# SDL 1.2 layer with the native build's media and icon, and the folder of
# static files a web host serves, WEB_BUILD/site: index.html, cargotte.js,
# cargotte.wasm, cargotte.data and favicon.png.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
native=$(cd "${1:?usage: build-web.sh NATIVE_BUILD WEB_BUILD}" && pwd)
out=$(mkdir -p "${2:?usage: build-web.sh NATIVE_BUILD WEB_BUILD}" && cd "$2" && pwd)
jobs=${JOBS:-6}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export EM_FROZEN_CACHE=1

"$here/build-libs.sh" "$out/libs"
for needed in "$native/media" "$native/generated/WindowIcon.cpp" "$native/generated/window-icon.png"; do
    [ -e "$needed" ] || { echo "web: $needed is missing: build the native tree first" >&2; exit 1; }
done
if [ ! -f "$out/game/CMakeCache.txt" ]; then
    emcmake cmake -S "$here/../emscripten" -B "$out/game" -DCARGOTTE_WEB_LIBS="$out/libs/prefix" \
        -DCARGOTTE_MEDIA="$native/media" -DCARGOTTE_ICON_SOURCE="$native/generated/WindowIcon.cpp" \
        >"$out/configure.log" 2>&1 || { cat "$out/configure.log" >&2; exit 1; }
fi
# The media are generated files: a change there must reach the .data file.
find "$native/media" -newer "$out/game/cargotte.data" -print -quit 2>/dev/null | grep -q . &&
    rm -f "$out/game/cargotte.js"
cmake --build "$out/game" -j "$jobs" >"$out/build.log" 2>&1 || { grep -B2 -A8 -E 'error|Error' "$out/build.log" | head -n 60 >&2; exit 1; }

site=$out/site
mkdir -p "$site"
for file in cargotte.js cargotte.wasm cargotte.data; do
    cp -p "$out/game/$file" "$site/"
done
cp -p "$here/../page/index.html" "$site/"
cp -p "$native/generated/window-icon.png" "$site/favicon.png"
echo "web: $(du -sh "$site" | cut -f1) of static files in $site"
