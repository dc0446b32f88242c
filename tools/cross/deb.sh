#!/usr/bin/env bash
# deb.sh ARCH SOURCE WORK [SYSROOT_DIR]
# Packs the game for ARCH (arm64 or armhf) from a cross build with the same
# CPack set-up as the native package, and checks it against the native one:
# the same paths, modes and control fields but for the architecture, a game
# program of the target's machine, and no lintian tag that the native package
# does not have too. Both packages and their lintian reports stay in WORK.
# The target's sysroot is laid out in SYSROOT_DIR (by default in WORK; the
# cross build's own directory shares it).
set -euo pipefail
arch=${1:?usage: deb.sh arm64|armhf SOURCE WORK}
source=$(cd "${2:?}" && pwd)
work=$(mkdir -p "${3:?}" && cd "$3" && pwd)
sysroot_dir=$(mkdir -p "${4:-$work/$arch-sysroot}" && cd "${4:-$work/$arch-sysroot}" && pwd)
jobs=${JOBS:-$(nproc)}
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
    cmake -S "$source" -B "$build" -DCARGOTTE_DEBIAN_LAYOUT=ON -DCARGOTTE_TESTS=OFF "$@" \
        >"$work/$name-configure.log" 2>&1 || fail "configure $name: $(tail -n 20 "$work/$name-configure.log")"
    cmake --build "$build" -j "$jobs" >"$work/$name-build.log" 2>&1 ||
        fail "build $name: $(tail -n 20 "$work/$name-build.log")"
    rm -f "$build"/cargotte_*.deb
    (cd "$build" && cpack -G DEB) >"$work/$name-cpack.log" 2>&1 ||
        fail "cpack $name: $(tail -n 20 "$work/$name-cpack.log")"
    local debs=("$build"/cargotte_*.deb)
    [ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "$name made no single cargotte_*.deb"
    echo "${debs[0]}"
}

"$source/tools/cross/sysroot.sh" "$arch" "$sysroot_dir"
native_deb=$(pack "deb-$native")
cross_deb=$(pack "deb-$arch" -DCMAKE_TOOLCHAIN_FILE="$source/cmake/cross/$arch.cmake" \
    -DCARGOTTE_SYSROOT="$sysroot_dir/sysroot")

version=$(dpkg-deb -f "$native_deb" Version)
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

# lintian on both, as pedantic as on the native package: no error or warning
# at all, and no tag of the target's own.
tags() { lintian --pedantic --info --tag-display-limit 0 "$1" 2>/dev/null | grep -E '^[EWIPXO]: ' | sed -E 's/^([EWIPX]): cargotte[^:]*: /\1: /' | sort -u; }
tags "$native_deb" >"$work/lintian-$native.txt" || true
tags "$cross_deb" >"$work/lintian-$arch.txt" || true
echo "lintian on cargotte_${version}_$arch.deb:"
sed 's/^/  /' "$work/lintian-$arch.txt"
! grep -E '^[EW]: ' "$work/lintian-$arch.txt" || fail "lintian finds errors or warnings in the $arch package"
extra=$(comm -13 "$work/lintian-$native.txt" "$work/lintian-$arch.txt")
[ -z "$extra" ] || fail "lintian tags the $arch package only: $extra"
echo "$(basename "$cross_deb") is laid out as $(basename "$native_deb") and holds $machine code"
