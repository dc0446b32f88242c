#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# dist.sh SOURCE WORK VERSION
# make dist writes cargotte-VERSION.tar.gz holding exactly the committed
# files under cargotte-VERSION/, as 0644 files, 0755 programs and folders,
# with its SHA-256 sum beside it; and the unpacked tarball builds with the
# README's `make` (the game and its media; the suite is left out to keep this
# short) into a game that starts. Skipped outside a git checkout.
set -euo pipefail
. "$(dirname "$0")/common.sh"
source=$1 work=$2 version=$3

if ! git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "skipped: $source is not a git checkout"
    exit 77
fi
rm -rf "$work"
mkdir -p "$work"
make -C "$source" --no-print-directory dist DIST_DIR="$work" >"$work/dist.log" 2>&1 ||
    fail "make dist failed: $(cat "$work/dist.log")"
tarball=$work/cargotte-$version.tar.gz
[ -f "$tarball" ] || fail "no $tarball: $(cat "$work/dist.log")"

expected=$(git -C "$source" ls-tree -r --name-only HEAD | sed "s#^#cargotte-$version/#" | LC_ALL=C sort)
actual=$(tar -tzf "$tarball" | grep -v '/$' | LC_ALL=C sort)
[ "$expected" = "$actual" ] || fail "the tarball differs from HEAD: $(diff <(echo "$expected") <(echo "$actual") | head)"
for file in LICENSE NEWS README.md Makefile CMakeLists.txt dist/copyright; do
    grep -qx "cargotte-$version/$file" <<<"$actual" || fail "the tarball lacks $file"
done
# Owned by nobody in particular and writable by the owner only, unpacked as
# root or by anybody; programs as git has them.
if odd=$(tar -tvzf "$tarball" | grep -vE '^(-rw-r--r--|-rwxr-xr-x|drwxr-xr-x) '); then
    fail "entries with other modes: $(head -n 5 <<<"$odd")"
fi
programs=$(tar -tvzf "$tarball" | awk '$1 == "-rwxr-xr-x" {print $NF}' | sed "s#^cargotte-$version/##" | LC_ALL=C sort)
executable=$(git -C "$source" ls-tree -r HEAD | awk '$1 == "100755" {print $4}' | LC_ALL=C sort)
[ "$programs" = "$executable" ] || fail "programs differ from git's: $(diff <(echo "$executable") <(echo "$programs") | head)"
[ "$(cat "$tarball.sha256")" = "$(cd "$work" && sha256sum "cargotte-$version.tar.gz")" ] ||
    fail "no matching $tarball.sha256: $(cat "$tarball.sha256" 2>&1)"

tar -xzf "$tarball" -C "$work"
tree=$work/cargotte-$version
make -C "$tree" --no-print-directory build JOBS="$(nproc)" CMAKE_FLAGS=-DCARGOTTE_TESTS=OFF \
    >"$work/build.log" 2>&1 || fail "the tarball does not build: $(tail -n 20 "$work/build.log")"
[ -x "$tree/build/cargotte" ] && [ -n "$(ls "$tree/build/media")" ] || fail "no game or media built"
# Started headless, the game is still running after two seconds.
status=0
(cd "$tree/build" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 2 ./cargotte) || status=$?
[ "$status" = 124 ] || fail "the game from the tarball stopped with status $status"
echo "cargotte-$version.tar.gz holds the committed tree and builds"
