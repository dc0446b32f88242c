#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# deb.sh ARCH SOURCE WORK [SYSROOT_DIR]
# Packs the game for ARCH (arm64 or armhf) from a cross build with the same
# CPack set-up as the native package, and checks it against the native one:
# the same paths, modes and control fields (maintainer included) but for the
# architecture, Depends with versions from the target's own libraries and the
# one data package at the same version, a game program of the target's
# machine (armhf: with 64-bit file offsets and times), and from lintian, as
# pedantic as it gets, no error, warning or experimental tag and none that the
# native package does not have too. The cross build packs the game only: the
# native build's cargotte-data (Architecture: all) serves every architecture.
# The packages and their lintian reports stay in WORK. CARGOTTE_MAINTAINER,
# when set, signs both builds.
# The target's sysroot is laid out in SYSROOT_DIR (by default in WORK; the
# cross build's own directory shares it).
set -euo pipefail
arch=${1:?usage: deb.sh arm64|armhf SOURCE WORK}
source=$(cd "${2:?}" && pwd)
work=$(mkdir -p "${3:?}" && cd "$3" && pwd)
sysroot_dir=$(mkdir -p "${4:-$work/$arch-sysroot}" && cd "${4:-$work/$arch-sysroot}" && pwd)
jobs=${JOBS:-$(nproc)}
maintainer=()
[ -z "${CARGOTTE_MAINTAINER:-}" ] || maintainer=("-DCARGOTTE_MAINTAINER=$CARGOTTE_MAINTAINER")
fail() { echo "FAIL: $*" >&2; exit 1; }

case $arch in
    arm64) machine=AArch64 ;;
    armhf) machine=ARM ;;
    *) fail "unknown architecture '$arch' (arm64 or armhf)" ;;
esac
native=$(dpkg --print-architecture)

# pack NAME [CMAKE ARGS...]: configures, builds and packs WORK/NAME, and
# prints the one .deb it made.
pack() {
    local name=$1 build=$work/$1
    shift
    cmake -S "$source" -B "$build" -DCARGOTTE_DEBIAN_LAYOUT=ON -DCARGOTTE_TESTS=OFF "${maintainer[@]}" "$@" \
        >"$work/$name-configure.log" 2>&1 || fail "configure $name: $(tail -n 20 "$work/$name-configure.log")"
    cmake --build "$build" -j "$jobs" >"$work/$name-build.log" 2>&1 ||
        fail "build $name: $(tail -n 20 "$work/$name-build.log")"
    rm -f "$build"/*.deb
    (cd "$build" && cpack -G DEB) >"$work/$name-cpack.log" 2>&1 ||
        fail "cpack $name: $(tail -n 20 "$work/$name-cpack.log")"
    local debs=("$build"/cargotte_*.deb)
    [ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "$name made no single cargotte_*.deb"
    echo "${debs[0]}"
}

"$source/tools/setup/cross/sysroot.sh" "$arch" "$sysroot_dir"
native_deb=$(pack "deb-$native")
cross_deb=$(pack "deb-$arch" -DCMAKE_TOOLCHAIN_FILE="$source/cmake/cross/$arch.cmake" \
    -DCARGOTTE_SYSROOT="$sysroot_dir/sysroot")

version=$(dpkg-deb -f "$native_deb" Version)
data_deb=$work/deb-$native/cargotte-data_${version}_all.deb
[ -f "$data_deb" ] || fail "the $native build made no $(basename "$data_deb")"
[ -z "$(ls "$work/deb-$arch"/cargotte-data_*.deb 2>/dev/null)" ] || fail "the $arch build packed the data again"
[ -z "${CARGOTTE_MAINTAINER:-}" ] || [ "$(dpkg-deb -f "$cross_deb" Maintainer)" = "$CARGOTTE_MAINTAINER" ] ||
    fail "Maintainer: $(dpkg-deb -f "$cross_deb" Maintainer)"
[ "$(basename "$cross_deb")" = "cargotte_${version}_$arch.deb" ] ||
    fail "unexpected package name $(basename "$cross_deb")"
[ "$(dpkg-deb -f "$cross_deb" Architecture)" = "$arch" ] ||
    fail "Architecture: $(dpkg-deb -f "$cross_deb" Architecture)"

# The same fields as the native package but for those the architecture sets
# (and Depends, which dpkg-shlibdeps versions natively: the same packages).
fields() {
    dpkg-deb -f "$1" | grep -vE '^(Architecture|Installed-Size|Depends):'
}
diff <(fields "$native_deb") <(fields "$cross_deb") >"$work/fields.diff" ||
    fail "control fields differ from the $native package: $(cat "$work/fields.diff")"
depends() { dpkg-deb -f "$1" Depends | tr ',' '\n' | sed 's/^ *//; s/ *(.*//' | sort; }
diff <(depends "$native_deb") <(depends "$cross_deb") >"$work/depends.diff" ||
    fail "Depends names other packages than the $native one: $(cat "$work/depends.diff")"
# Every library with the version the target's packages ask for, as natively
# (dpkg-shlibdeps on the sysroot's symbols files), and the data at exactly
# this version.
cross_depends=$(dpkg-deb -f "$cross_deb" Depends)
[ "${cross_depends%%,*}" = "cargotte-data (= $version)" ] || fail "the data is not asked for at $version: $cross_depends"
unversioned=$(tr ',' '\n' <<<"$cross_depends" | sed 's/^ *//' | grep -v '(' || true)
[ -z "$unversioned" ] || fail "Depends without versions: $unversioned"

# The same paths with the same modes and owners; sizes differ with the code.
listing() { dpkg-deb -c "$1" | awk '{print $1, $2, $6}' | sort; }
diff <(listing "$native_deb") <(listing "$cross_deb") >"$work/layout.diff" ||
    fail "the layout differs from the $native package: $(cat "$work/layout.diff")"

root=$work/root-$arch
rm -rf "$root"
dpkg-deb -x "$cross_deb" "$root"
packed=$(readelf -h "$root/usr/libexec/cargotte/cargotte" | sed -n 's/^ *Machine: *//p')
[ "$packed" = "$machine" ] || fail "the packed game is for $packed, not $machine"
[ -z "$(find "$root" -name '*.debug')" ] || fail "debug files packed"
if [ "$arch" = armhf ]; then
    # glibc's functions under their 64-bit names: file offsets (open64,
    # lseek64) and times (__time64, __fstat64_time64).
    symbols=$(readelf --dyn-syms -W "$root/usr/libexec/cargotte/cargotte")
    grep -qE ' (open|lseek)64@' <<<"$symbols" || fail "the armhf game is built without 64-bit file offsets"
    grep -qE ' __[a-z0-9_]*time64@' <<<"$symbols" || fail "the armhf game is built without 64-bit times"
fi

# lintian on both, as pedantic as on the native package: no error or warning
# at all, and no tag of the target's own.
tags() {
    lintian --pedantic --display-info --display-experimental --tag-display-limit 0 "$@" 2>/dev/null |
        grep -E '^[EWIPXO]: ' | sed -E 's/^([EWIPXO]): cargotte[^:]*: /\1: /' | sort -u
}
tags "$native_deb" "$data_deb" >"$work/lintian-$native.txt" || true
tags "$cross_deb" >"$work/lintian-$arch.txt" || true
echo "lintian on cargotte_${version}_$arch.deb:"
sed 's/^/  /' "$work/lintian-$arch.txt"
! grep -E '^[EWX]: ' "$work/lintian-$native.txt" || fail "lintian finds errors, warnings or experimental tags in the $native packages"
! grep -E '^[EWX]: ' "$work/lintian-$arch.txt" || fail "lintian finds errors, warnings or experimental tags in the $arch package"
extra=$(comm -13 "$work/lintian-$native.txt" "$work/lintian-$arch.txt")
[ -z "$extra" ] || fail "lintian tags the $arch package only: $extra"
echo "$(basename "$cross_deb") is laid out as $(basename "$native_deb") and holds $machine code"
