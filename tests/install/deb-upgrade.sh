#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# deb-upgrade.sh BUILD WORK VERSION
# The packages that Install.debPackage built in BUILD, installed for real by
# dpkg into a root of their own (never this machine's): over the released
# 1.1, which was one package cargotte holding the pictures, sounds and levels
# itself, the new pair installs in one go and the data package takes those
# files over; and a packager's revision (CPACK_DEBIAN_PACKAGE_RELEASE=2)
# gives a pair whose game depends on exactly its own data. cargotte-data
# serves a foreign architecture's game (Multi-Arch: foreign).
set -euo pipefail
. "$(dirname "$0")/common.sh"
build=$1 work=$2 version=$3
arch=$(dpkg --print-architecture)
deb=$build/cargotte_${version}_$arch.deb
data_deb=$build/cargotte-data_${version}_all.deb
{ [ -f "$deb" ] && [ -f "$data_deb" ]; } || fail "no packages in $build: run Install.debPackage first"
if [ "$(id -u)" != 0 ]; then
    echo "skipped: dpkg installs into a root of its own only as root"
    exit 77
fi
rm -rf "$work"
mkdir -p "$work"

data_field() { dpkg-deb -f "$data_deb" "$1"; }
[ "$(data_field Multi-Arch)" = foreign ] || fail "cargotte-data is not Multi-Arch: foreign: [$(data_field Multi-Arch)]"
for relation in Breaks Replaces; do
    [ "$(data_field "$relation")" = "cargotte (<< 1.2)" ] ||
        fail "cargotte-data $relation [$(data_field "$relation")], not cargotte (<< 1.2)"
done

# The released 1.1 as it was laid out: one package, the game and its data,
# which depended on no data package. Made from the new pair's files, which
# lie at the same paths.
old=$work/old
mkdir -p "$old/DEBIAN"
dpkg-deb -x "$deb" "$old"
dpkg-deb -x "$data_deb" "$old"
rm -rf "$old/usr/share/doc/cargotte-data"
cat >"$old/DEBIAN/control" <<EOF
Package: cargotte
Version: 1.1
Architecture: $arch
Maintainer: Test Packager <packager@example.org>
Section: games
Priority: optional
Description: isometric arcade puzzle game on conveyor belts
 The released 1.1, with its pictures, sounds and levels.
EOF
dpkg-deb --root-owner-group -b "$old" "$work/cargotte_1.1_$arch.deb" >/dev/null

# root_for NAME: a fresh root whose package database holds this machine's
# packages (so the libraries the game needs count as installed) less any
# cargotte. Triggers are left pending: their programs are not in the root.
root_for() {
    local root=$work/$1
    mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
    awk -v RS= -v ORS='\n\n' '!/^Package: cargotte(-data)?\n/' /var/lib/dpkg/status >"$root/var/lib/dpkg/status"
    : >"$root/var/lib/dpkg/available"
    echo "$root"
}
# dpkg as apt runs it (--auto-deconfigure), in the root; its warnings about
# the borrowed database's missing file lists are left out of the log.
in_root() {
    local root=$1 log=$2
    shift 2
    local status=0
    dpkg --root="$root" --no-triggers --auto-deconfigure --force-script-chrootless --log=/dev/null "$@" \
        >"$log.all" 2>&1 || status=$?
    grep -v "^dpkg: warning: files list file for package .* missing" "$log.all" >"$log" || true
    return "$status"
}
installed_version() {
    dpkg-query --admindir="$1/var/lib/dpkg" -W -f '${db:Status-Abbrev}${Version}' "$2" 2>/dev/null || true
}

# The upgrade from 1.1 as apt makes it: the data first, which the new game
# depends on, then the game.
root=$(root_for upgrade)
in_root "$root" "$work/old.log" -i "$work/cargotte_1.1_$arch.deb" ||
    fail "the 1.1 package does not install: $(cat "$work/old.log")"
in_root "$root" "$work/upgrade.log" -i "$data_deb" "$deb" ||
    fail "the upgrade from 1.1 fails: $(cat "$work/upgrade.log")"
[ "$(installed_version "$root" cargotte)" = "ii $version" ] ||
    fail "cargotte after the upgrade: $(installed_version "$root" cargotte)"
[ "$(installed_version "$root" cargotte-data)" = "ii $version" ] ||
    fail "cargotte-data after the upgrade: $(installed_version "$root" cargotte-data)"
level=/usr/share/games/cargotte/levels/1.lvl
[ -f "$root$level" ] || fail "the upgrade lost $level"
owner=$(dpkg-query --admindir="$root/var/lib/dpkg" -S "$level" 2>/dev/null)
[ "$owner" = "cargotte-data: $level" ] || fail "$level belongs to [$owner]"
[ -x "$root/usr/libexec/cargotte/cargotte" ] || fail "the upgrade lost the game"

# A packager's revision: both packages VERSION-2, and the game depends on
# its data at that whole version, so that dpkg installs the pair.
(cd "$build" && cpack -G DEB -D CPACK_DEBIAN_PACKAGE_RELEASE=2 -B "$work/revision") >"$work/revision.log" 2>&1 ||
    fail "cpack with a revision failed: $(tail -n 20 "$work/revision.log")"
rev_deb=$work/revision/cargotte_${version}-2_$arch.deb
rev_data=$work/revision/cargotte-data_${version}-2_all.deb
{ [ -f "$rev_deb" ] && [ -f "$rev_data" ]; } || fail "no revision 2 packages: $(ls "$work/revision")"
depends=$(dpkg-deb -f "$rev_deb" Depends)
[ "${depends%%,*}" = "cargotte-data (= $version-2)" ] || fail "the revision's game depends on $depends"
root=$(root_for revision)
in_root "$root" "$work/revision-install.log" -i "$rev_data" "$rev_deb" ||
    fail "the revision's pair does not install: $(cat "$work/revision-install.log")"
[ "$(installed_version "$root" cargotte)" = "ii $version-2" ] ||
    fail "cargotte of the revision: $(installed_version "$root" cargotte)"
echo "the pair upgrades cargotte 1.1 and installs with a packager's revision"
