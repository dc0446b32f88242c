#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# reproducible.sh SOURCE WORK VERSION
# One commit, two checkouts in two folders of different depth, built under two
# umasks (022 and 002) with no SOURCE_DATE_EPOCH set, one inside its checkout
# and one beside it: the Debian packages and the `make dist` tarballs come
# out as the same bytes. Skipped outside a
# git checkout (it builds the committed tree, as a packager would).
set -euo pipefail
. "$(dirname "$0")/common.sh"
source=$1 work=$2 version=$3

if ! commit=$(git -C "$source" rev-parse --verify -q HEAD 2>/dev/null); then
    echo "skipped: $source is not a git checkout"
    exit 77
fi
rm -rf "$work"
mkdir -p "$work"
unset SOURCE_DATE_EPOCH
arch=$(dpkg --print-architecture)
jobs=${JOBS:-$(nproc)}

# build NAME UMASK FOLDER BUILD: a fresh checkout of the commit in FOLDER,
# its packages built in BUILD and its tarball, all under UMASK.
build() {
    local name=$1 mask=$2 tree=$3 build=$4
    local out=$work/$name
    mkdir -p "$out"
    (
        umask "$mask"
        git clone -q --no-checkout "$source" "$tree" && git -C "$tree" checkout -q --detach "$commit"
        cmake -S "$tree" -B "$build" -DCARGOTTE_DEBIAN_LAYOUT=ON -DCARGOTTE_TESTS=OFF
        cmake --build "$build" -j "$jobs"
        cd "$build" && cpack -G DEB
        make -C "$tree" --no-print-directory dist DIST_DIR="$out"
    ) >"$work/$name.log" 2>&1 || fail "build $name (umask $mask) failed: $(tail -n 20 "$work/$name.log")"
    cp "$build/cargotte_${version}_$arch.deb" "$build/cargotte-data_${version}_all.deb" \
        "$build/cargotte-dbgsym_${version}_$arch.ddeb" "$out/"
}
build first 022 "$work/a/cargotte" "$work/a/cargotte/build-deb"
build second 002 "$work/b/somewhere/deeper/cargotte" "$work/b/elsewhere/build"

# explain FILE: where the two builds' FILE differ, file by file.
explain() {
    local file=$1
    case $file in
        *.deb | *.ddeb)
            for side in first second; do
                mkdir -p "$work/$side/x"
                dpkg-deb -R "$work/$side/$file" "$work/$side/x/${file%.*}"
            done
            diff -r "$work/first/x/${file%.*}" "$work/second/x/${file%.*}" | head -n 5
            diff <(dpkg-deb -c "$work/first/$file") <(dpkg-deb -c "$work/second/$file") | head -n 5
            ;;
        *) diff <(tar -tvzf "$work/first/$file") <(tar -tvzf "$work/second/$file") | head -n 5 ;;
    esac
}
for file in "cargotte_${version}_$arch.deb" "cargotte-data_${version}_all.deb" \
    "cargotte-dbgsym_${version}_$arch.ddeb" "cargotte-$version.tar.gz"; do
    cmp -s "$work/first/$file" "$work/second/$file" || fail "$file differs between the builds: $(explain "$file")"
    echo "$file: $(sha256sum <"$work/first/$file" | cut -d ' ' -f 1), twice"
done
rm -rf "$work/a" "$work/b"
