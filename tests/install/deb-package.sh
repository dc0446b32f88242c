#!/usr/bin/env bash
# deb-package.sh SOURCE WORK PROBE VERSION
# A build configured with the Debian layout packs a .deb laid out as Debian's
# games policy asks, with the SDL 1.2 runtime as dependencies, and what it
# unpacks validates and runs from wherever it is unpacked. Installing it for
# real would change this machine, so the package is only taken apart.
set -euo pipefail
. "$(dirname "$0")/common.sh"
source=$1 work=$2 probe=$3 version=$4
build=$work/build
mkdir -p "$work"

# The build directory is kept between runs so that a rerun builds little.
cmake -S "$source" -B "$build" -DCARGOTTE_DEBIAN_LAYOUT=ON -DCARGOTTE_TESTS=OFF >"$work/configure.log" 2>&1 ||
    fail "configure failed: $(tail -n 20 "$work/configure.log")"
cmake --build "$build" -j "$(nproc)" >"$work/build.log" 2>&1 || fail "build failed: $(tail -n 20 "$work/build.log")"
rm -f "$build"/cargotte_*.deb
(cd "$build" && cpack -G DEB) >"$work/cpack.log" 2>&1 || fail "cpack failed: $(tail -n 20 "$work/cpack.log")"
debs=("$build"/cargotte_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "no single cargotte_*.deb: ${debs[*]}"
deb=${debs[0]}
[ "$(basename "$deb")" = "cargotte_${version}_$(dpkg --print-architecture).deb" ] ||
    fail "unexpected package name $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = cargotte ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version $(field Version), not $version"
[ "$(field Section)" = games ] || fail "section $(field Section)"
[ "$(field Maintainer)" = "Cargotte Team <cargotte@localhost>" ] || fail "maintainer $(field Maintainer)"
depends=$(field Depends)
depends_on=$(sed 's/, */\n/g' <<<"$depends" | cut -d ' ' -f 1)
for package in libsdl1.2debian libsdl-image1.2 libsdl-mixer1.2 libc6 libstdc++6; do
    grep -qxF "$package" <<<"$depends_on" || fail "does not depend on $package: $depends"
done

# The games layout, and nothing of the plain one.
contents=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's#/$##')
for path in ./usr/games/cargotte ./usr/lib/games/cargotte/cargotte \
    ./usr/share/games/cargotte/media ./usr/share/games/cargotte/levels \
    ./usr/share/applications ./usr/share/metainfo; do
    grep -qx "$path" <<<"$contents" || fail "the package lacks $path"
done
media=$(grep -c '^\./usr/share/games/cargotte/media/.' <<<"$contents" || true)
[ "$media" = "$(find "$build/media" -type f \( -name '*.png' -o -name '*.wav' \) | wc -l)" ] ||
    fail "the package holds $media media files"
if [ -d "$build/icons" ]; then
    icons=$(grep -c '^\./usr/share/icons/hicolor/[0-9]*x[0-9]*/apps/cargotte\.png$' <<<"$contents" || true)
    [ "$icons" = "$(find "$build/icons" -name cargotte.png | wc -l)" ] || fail "the package holds $icons icons"
fi
if stray=$(grep -E '^\./usr/(bin|libexec|share/cargotte)(/|$)|^\./usr/local' <<<"$contents"); then
    fail "files outside the games layout: $stray"
fi
dpkg-deb -c "$deb" | awk '$2 != "root/root" {print; bad=1} END {exit bad}' || fail "files not owned by root"

root=$work/root
rm -rf "$root"
dpkg-deb -x "$deb" "$root"
app_id=$(app_id_of "$root/usr")
grep -qx 'Exec=/usr/games/cargotte' "$root/usr/share/applications/$app_id.desktop" ||
    fail "the desktop entry does not run /usr/games/cargotte"
"$(dirname "$0")/validate.sh" "$root/usr"

# The unpacked launcher finds the game and the data relative to itself.
cp "$probe" "$root/usr/lib/games/cargotte/cargotte"
scratch_environment "$work"
(cd / && "$root/usr/games/cargotte")
user_dir=$HOME/.local/share/cargotte
grep -qx "cwd=$(readlink -f "$user_dir")" "$user_dir/probe-report.txt" || fail "the unpacked game did not start"
[ "$(readlink "$user_dir/media")" = "$(readlink -f "$root/usr/share/games/cargotte/media")" ] ||
    fail "media links to $(readlink "$user_dir/media")"
[ "$(readlink "$user_dir/levels")" = "$(readlink -f "$root/usr/share/games/cargotte/levels")" ] ||
    fail "levels link to $(readlink "$user_dir/levels")"
echo "$(basename "$deb") is laid out for Debian and runs unpacked"
