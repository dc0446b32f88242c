#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# deb-package.sh SOURCE WORK PROBE VERSION
# A build configured with the Debian layout packs two .deb files laid out as
# Debian's games policy asks: the game for this architecture and its data for
# all, which the game depends on at its own version. lintian, as pedantic as
# it gets, finds no error, warning or experimental tag in either. The game's
# binary carries Debian's hardening, whose Depends make apt
# choose sdl12-compat's shim on a machine without SDL 1.2, and whose unpacked
# tree validates and runs from wherever it is unpacked. Installing it for
# real would change this machine, so the package is only taken apart, and apt
# only simulates, against an empty package database.
set -euo pipefail
. "$(dirname "$0")/common.sh"
source=$1 work=$2 probe=$3 version=$4
build=$work/build
mkdir -p "$work"

# The build directory is kept between runs so that a rerun builds little.
maintainer="Test Packager <packager@example.org>"
cmake -S "$source" -B "$build" -DCARGOTTE_DEBIAN_LAYOUT=ON -DCARGOTTE_TESTS=OFF \
    "-DCARGOTTE_MAINTAINER=$maintainer" >"$work/configure.log" 2>&1 ||
    fail "configure failed: $(tail -n 20 "$work/configure.log")"
cmake --build "$build" -j "$(nproc)" >"$work/build.log" 2>&1 || fail "build failed: $(tail -n 20 "$work/build.log")"
rm -f "$build"/*.deb "$build"/*.ddeb
(cd "$build" && cpack -G DEB) >"$work/cpack.log" 2>&1 || fail "cpack failed: $(tail -n 20 "$work/cpack.log")"
if grep -q 'CMake Warning' "$work/cpack.log"; then fail "cpack warns: $(cat "$work/cpack.log")"; fi
deb=$build/cargotte_${version}_$(dpkg --print-architecture).deb
data_deb=$build/cargotte-data_${version}_all.deb
[ "$(cd "$build" && ls ./*.deb | sort)" = "$(printf './%s\n' "$(basename "$data_deb")" "$(basename "$deb")" | sort)" ] ||
    fail "not the game's and the data's package: $(cd "$build" && ls ./*.deb)"

# The data: the same on every architecture, described as the game's.
data_field() { dpkg-deb -f "$data_deb" "$1"; }
[ "$(data_field Package)" = cargotte-data ] || fail "data package name $(data_field Package)"
[ "$(data_field Architecture)" = all ] || fail "data architecture $(data_field Architecture)"
[ "$(data_field Version)" = "$version" ] || fail "data version $(data_field Version)"
[ "$(data_field Maintainer)" = "$maintainer" ] || fail "data maintainer $(data_field Maintainer)"
[ "$(data_field Section)" = games ] || fail "data section $(data_field Section)"
[ -z "$(data_field Depends)" ] || fail "the data depends on $(data_field Depends)"
[ "$(data_field Description | head -n 1)" != "$(dpkg-deb -f "$deb" Description | head -n 1)" ] ||
    fail "both packages have the synopsis $(data_field Description | head -n 1)"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = cargotte ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version $(field Version), not $version"
[ "$(field Section)" = games ] || fail "section $(field Section)"
[ "$(field Maintainer)" = "$maintainer" ] || fail "maintainer $(field Maintainer), not the configured one"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture $(field Architecture)"
depends=$(field Depends)
# The data at exactly this version, then SDL 1.2 as sdl12-compat's shim; the
# rest with the versions dpkg-shlibdeps found.
[ "${depends%%,*}" = "cargotte-data (= $version)" ] || fail "the data is not asked for at $version: $depends"
depends=${depends#*, }
[ "${depends%%,*}" = "libsdl1.2-compat-shim | libsdl1.2debian (>= 1.2.15)" ] ||
    fail "SDL 1.2 is not asked for as the shim first: $depends"
rest=$(sed 's/^[^,]*, *//; s/, */\n/g' <<<"$depends")
for package in libsdl-image1.2 libsdl-mixer1.2 libc6 libstdc++6; do
    grep -qE "^${package//+/\\+} \(>= [0-9][^)]*\)$" <<<"$rest" || fail "no versioned $package: $depends"
done
if grep -q 'libsdl1.2' <<<"$rest"; then fail "SDL 1.2 named twice: $depends"; fi

# The games layout, and nothing of the plain one; the pictures, sounds and
# levels in the data package only.
contents=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's#/$##')
data_contents=$(dpkg-deb -c "$data_deb" | awk '{print $6}' | sed 's#/$##')
for path in ./usr/games/cargotte ./usr/libexec/cargotte/cargotte \
    ./usr/share/applications ./usr/share/metainfo ./usr/share/man/man6/cargotte.6.gz \
    ./usr/share/doc/cargotte/copyright ./usr/share/doc/cargotte/changelog.gz \
    ./usr/share/doc/cargotte/NEWS.gz; do
    grep -qx "$path" <<<"$contents" || fail "the package lacks $path"
done
for path in ./usr/share/games/cargotte/media ./usr/share/games/cargotte/levels \
    ./usr/share/games/cargotte/levels/1.lvl \
    ./usr/share/doc/cargotte-data/copyright ./usr/share/doc/cargotte-data/changelog.gz; do
    grep -qx "$path" <<<"$data_contents" || fail "the data package lacks $path"
done
if grep -q '^\./usr/share/games' <<<"$contents"; then fail "the game's package holds data"; fi
if stray=$(grep -vE '^\./usr(/share(/games(/cargotte(/(media|levels)(/.*)?)?)?|/doc(/cargotte-data(/.*)?)?)?)?$' \
    <<<"$data_contents"); then
    fail "the data package holds more than data: $stray"
fi
media=$(grep -c '^\./usr/share/games/cargotte/media/.' <<<"$data_contents" || true)
[ "$media" = "$(find "$build/media" -type f \( -name '*.png' -o -name '*.wav' \) | wc -l)" ] ||
    fail "the package holds $media media files"
if [ -d "$build/icons" ]; then
    icons=$(grep -c '^\./usr/share/icons/hicolor/[0-9]*x[0-9]*/apps/cargotte\.png$' <<<"$contents" || true)
    [ "$icons" = "$(find "$build/icons" -name cargotte.png | wc -l)" ] || fail "the package holds $icons icons"
fi
if stray=$(grep -E '^\./usr/(bin|lib|share/cargotte)(/|$)|^\./usr/local' <<<"$contents"); then
    fail "files outside the games layout: $stray"
fi
for package in "$deb" "$data_deb"; do
    dpkg-deb -c "$package" | awk '$2 != "root/root" {print; bad=1} END {exit bad}' ||
        fail "files not owned by root in $(basename "$package")"
    dpkg-deb -c "$package" | awk '$1 !~ /^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x|lrwxrwxrwx)$/ {print; bad=1} END {exit bad}' ||
        fail "modes other than 0755 and 0644 in $(basename "$package")"
done

root=$work/root
rm -rf "$root"
dpkg-deb -x "$deb" "$root"
dpkg-deb -x "$data_deb" "$root"
app_id=$(app_id_of "$root/usr")
grep -qx 'Exec=/usr/games/cargotte' "$root/usr/share/applications/$app_id.desktop" ||
    fail "the desktop entry does not run /usr/games/cargotte"
"$(dirname "$0")/validate.sh" "$root/usr"

# The changelog is a Debian one, signed by the maintainer, the same in both
# packages; the manual page is for section 6.
zcat "$root/usr/share/doc/cargotte/changelog.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] || fail "changelog version"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Maintainer)" = "$maintainer" ] || fail "changelog signer"
cmp -s "$root/usr/share/doc/cargotte/changelog.gz" "$root/usr/share/doc/cargotte-data/changelog.gz" ||
    fail "the data package's changelog differs"
zcat "$root/usr/share/doc/cargotte/NEWS.gz" | cmp -s - "$source/NEWS" || fail "NEWS.gz is not the source's NEWS"
zcat "$root/usr/share/man/man6/cargotte.6.gz" | grep -q '^\.TH CARGOTTE 6 ' || fail "no cargotte(6)"

# dpkg-buildflags reached the build: immediate binding, PIE, the stack
# protector and fortified C library calls.
binary=$root/usr/libexec/cargotte/cargotte
dynamic=$(readelf -d "$binary")
grep -qE '\(FLAGS\) +BIND_NOW' <<<"$dynamic" || fail "not linked with -z now"
grep -qE '\(FLAGS_1\) +Flags:.* NOW' <<<"$dynamic" || fail "no NOW flag"
grep -qE '\(FLAGS_1\) +Flags:.* PIE' <<<"$dynamic" || fail "not a PIE"
readelf -h "$binary" | grep -q 'Type: *DYN' || fail "not position-independent"
symbols=$(readelf --dyn-syms -W "$binary")
grep -q ' __stack_chk_fail' <<<"$symbols" || fail "no stack protector"
grep -qE ' __[a-z0-9_]+_chk(@|$)' <<<"$(grep -v __stack_chk_fail <<<"$symbols")" || fail "no fortified calls"

# What a packager runs before signing, every tag shown: no error, warning or
# experimental tag (informational and pedantic ones are kept in the log).
dbgsym=$build/cargotte-dbgsym_${version}_$(dpkg --print-architecture).ddeb
lintian --pedantic --display-info --display-experimental --tag-display-limit 0 "$deb" "$data_deb" "$dbgsym" \
    >"$work/lintian.log" 2>&1 || fail "lintian failed: $(cat "$work/lintian.log")"
if grep -E '^[EWX]:' "$work/lintian.log"; then
    fail "lintian reports errors, warnings or experimental tags"
fi

# The debug symbols: the stripped game's own, by its build id, in
# cargotte-dbgsym at the game's version.
build_id=$(readelf -n "$binary" | sed -n 's/^ *Build ID: //p')
[ -n "$build_id" ] || fail "the game has no build id"
file "$binary" | grep -q ', stripped' || fail "the packed game is not stripped: $(file "$binary")"
[ "$(dpkg-deb -f "$dbgsym" Build-Ids)" = "$build_id" ] || fail "cargotte-dbgsym is for $(dpkg-deb -f "$dbgsym" Build-Ids)"
[ "$(dpkg-deb -f "$dbgsym" Depends)" = "cargotte (= $version)" ] || fail "cargotte-dbgsym depends on $(dpkg-deb -f "$dbgsym" Depends)"
debug_file=./usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug
dpkg-deb -c "$dbgsym" | awk '{print $6}' | grep -qx "$debug_file" || fail "cargotte-dbgsym lacks $debug_file"

# The distribution's flags as they are: no build type's -O2 -g -DNDEBUG
# after them, so DEB_BUILD_OPTIONS=noopt gives -O0; and nostrip keeps the
# program whole, with no debug symbol package.
flags_of() { grep -o '"command": "[^"]*/main\.cpp"' "$1/compile_commands.json" | head -n 1; }
dpkg_flags=$(dpkg-buildflags --get CXXFLAGS)
[ "$(flags_of "$build" | grep -o -- ' -O[0-9s]* ' | tr -d ' ' | tr '\n' ' ')" = "-O2 " ] ||
    fail "not the one -O2 of dpkg-buildflags ($dpkg_flags): $(flags_of "$build")"
if flags_of "$build" | grep -q -- '-DNDEBUG'; then fail "a build type's -DNDEBUG: $(flags_of "$build")"; fi
DEB_BUILD_OPTIONS=noopt cmake -S "$source" -B "$work/noopt" -DCARGOTTE_DEBIAN_LAYOUT=ON -DCARGOTTE_TESTS=OFF \
    >"$work/noopt.log" 2>&1 || fail "configure with noopt failed: $(tail -n 20 "$work/noopt.log")"
[ "$(flags_of "$work/noopt" | grep -o -- ' -O[0-9s]* ' | tr -d ' ' | tr '\n' ' ')" = "-O0 " ] ||
    fail "noopt does not build with -O0 alone: $(flags_of "$work/noopt")"
rm -rf "$work/nostrip"
(cd "$build" && DEB_BUILD_OPTIONS=nostrip cpack -G DEB -B "$work/nostrip") >"$work/nostrip.log" 2>&1 ||
    fail "cpack with nostrip failed: $(tail -n 20 "$work/nostrip.log")"
if compgen -G "$work/nostrip/*.ddeb" >/dev/null; then fail "a debug symbol package with nostrip"; fi
dpkg-deb --fsys-tarfile "$work/nostrip/$(basename "$deb")" | tar -xO ./usr/libexec/cargotte/cargotte >"$work/nostrip-game"
readelf -S "$work/nostrip-game" | grep -q '\.debug_info' || fail "nostrip packed a game without its debug information"

# On a machine without SDL 1.2 (here: a package database with nothing in it)
# apt picks the shim, never the classic library.
mkdir -p "$work/apt"
: >"$work/apt/status"
apt-get -s -o Dir::State::status="$work/apt/status" -o Dir::State::extended_states="$work/apt/extended" \
    -o Debug::NoLocking=1 install "$deb" "$data_deb" >"$work/apt.log" 2>&1 ||
    fail "apt cannot install the package (are the package lists there? apt-get update): $(tail -n 5 "$work/apt.log")"
grep -q '^Inst libsdl1.2-compat-shim ' "$work/apt.log" || fail "apt would not install the shim: $(grep Inst "$work/apt.log")"
if grep -q '^Inst libsdl1.2debian ' "$work/apt.log"; then fail "apt would install the classic SDL 1.2"; fi

# The unpacked launcher finds the game and the data relative to itself.
cp "$probe" "$root/usr/libexec/cargotte/cargotte"
scratch_environment "$work"
(cd / && "$root/usr/games/cargotte")
user_dir=$HOME/.local/share/cargotte
grep -qx "cwd=$(readlink -f "$user_dir")" "$user_dir/probe-report.txt" || fail "the unpacked game did not start"
[ "$(readlink "$user_dir/media")" = "$(readlink -f "$root/usr/share/games/cargotte/media")" ] ||
    fail "media links to $(readlink "$user_dir/media")"
[ "$(readlink "$user_dir/levels")" = "$(readlink -f "$root/usr/share/games/cargotte/levels")" ] ||
    fail "levels link to $(readlink "$user_dir/levels")"
echo "$(basename "$deb") is laid out for Debian and runs unpacked"
