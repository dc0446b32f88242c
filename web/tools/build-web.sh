#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
#
# build-web.sh NATIVE_BUILD WEB_BUILD
# The browser build: the libraries (build-libs.sh, cached), the game on the
# SDL 1.2 layer with the native build's media and icon, the game's sound
# generator built for the browser, and the folder of static files a web host
# serves, WEB_BUILD/site: the page (index.html, the service worker sw.js, the
# manifest and its icons), the game (cargotte.js, .wasm and .data, each beside
# its gzip form, which the page inflates itself) and the sound generator
# (cargotte-soundgen.js and .wasm, the same way). The sounds and music are not in the data: the page
# makes them in the browser.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
native=$(cd "${1:?usage: build-web.sh NATIVE_BUILD WEB_BUILD}" && pwd)
out=$(mkdir -p "${2:?usage: build-web.sh NATIVE_BUILD WEB_BUILD}" && cd "$2" && pwd)
jobs=${JOBS:-6}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export EM_FROZEN_CACHE=1

"$here/build-libs.sh" "$out/libs"
for needed in "$native/media" "$native/generated/WindowIcon.cpp" "$native/generated/window-icon.png" \
    "$native/web-icons/icon-192.png"; do
    [ -e "$needed" ] || { echo "web: $needed is missing: build the native tree first" >&2; exit 1; }
done
# The data holds the pictures and the levels; the generator makes the sounds
# and music (every .wav of the media), and the build's stamp files stay out.
media=$out/media
rm -rf "$media"
mkdir -p "$media"
find "$native/media" -maxdepth 1 -type f ! -name '.*' ! -name '*.wav' -exec cp -p -t "$media" {} +
emcmake cmake -S "$here/../emscripten" -B "$out/game" -DCARGOTTE_WEB_LIBS="$out/libs/prefix" \
    -DCARGOTTE_MEDIA="$media" -DCARGOTTE_ICON_SOURCE="$native/generated/WindowIcon.cpp" \
    >"$out/configure.log" 2>&1 || { cat "$out/configure.log" >&2; exit 1; }
# The media are generated files: a change there must reach the .data file.
find "$media" -newer "$out/game/cargotte.data" -print -quit 2>/dev/null | grep -q . &&
    rm -f "$out/game/cargotte.js"
cmake --build "$out/game" -j "$jobs" >"$out/build.log" 2>&1 || { grep -B2 -A8 -E 'error|Error' "$out/build.log" | head -n 60 >&2; exit 1; }

site=$out/site
rm -rf "$site"
mkdir -p "$site"
for file in cargotte.js cargotte.wasm cargotte.data cargotte-soundgen.js cargotte-soundgen.wasm; do
    cp -p "$out/game/$file" "$site/"
done
for file in cargotte.js cargotte.wasm cargotte.data cargotte-soundgen.js cargotte-soundgen.wasm; do
    gzip -9 -n -c "$site/$file" >"$site/$file.gz"
done
cp -p "$here/../page/manifest.webmanifest" "$site/"
cp -p "$native/generated/window-icon.png" "$site/favicon.png"
cp -p "$native"/web-icons/*.png "$site/"
# The release's name is a digest of everything it serves: the service worker
# keeps each release in a cache of that name, so that a new one replaces the
# old whole. The page and the worker get it with the files' sizes, which the
# page's progress counts against.
version=$( (cd "$site" && sha256sum -- *; sha256sum "$here/../page/index.html" "$here/../page/sw.js" | cut -d ' ' -f 1) |
    sha256sum | cut -c 1-16)
sizes=$(cd "$site" && for file in *; do printf '"%s": %s, ' "$file" "$(stat -c %s "$file")"; done)
sizes=${sizes%, }
for page in index.html sw.js; do
    sed -e "s/@VERSION@/$version/g" -e "s/@FILES@/$sizes/g" "$here/../page/$page" >"$site/$page"
done
echo "web: $(du -sh "$site" | cut -f1) of static files in $site, release $version"
