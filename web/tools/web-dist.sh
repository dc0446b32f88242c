#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# web-dist.sh WEB_BUILD VERSION: WEB_BUILD/cargotte-web-VERSION.zip, the site
# with the game's licence and copyright notice and the licences of SDL2,
# SDL2_image, SDL2_mixer, libpng and zlib beside it.
set -euo pipefail
out=$(cd "${1:?usage: web-dist.sh WEB_BUILD VERSION}" && pwd)
version=${2:?usage: web-dist.sh WEB_BUILD VERSION}
root=$(cd "$(dirname "$0")/../.." && pwd)
name=cargotte-web-$version
stage=$out/dist/$name
rm -rf "$out/dist"
mkdir -p "$stage/licences"
cp -p "$out"/site/* "$stage/"
cp "$root/LICENSE" "$stage/licences/LICENSE.cargotte"
# The game's own notice, with that of the font its lettering is drawn from.
cp "$root/dist/copyright" "$stage/licences/COPYRIGHT.cargotte"
for lib in SDL2 SDL2_image SDL2_mixer libpng zlib; do
    [ -f "$out/libs/prefix/LICENSE.$lib" ] || { echo "web-dist: no licence notice of $lib" >&2; exit 1; }
    cp "$out/libs/prefix/LICENSE.$lib" "$stage/licences/"
done
rm -f "$out/$name.zip"
(cd "$out/dist" && zip -qr "$out/$name.zip" "$name")
echo "web-dist: $out/$name.zip"
