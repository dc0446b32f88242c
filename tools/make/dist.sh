#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# dist.sh DIST_DIR VERSION: a source tarball of the committed tree (git
# archive of HEAD), cargotte-VERSION.tar.gz in DIST_DIR, with its SHA-256
# sum beside it in cargotte-VERSION.tar.gz.sha256. Entries are 0644 or 0755
# whatever git's tar.umask, and carry the commit's time: one commit gives the
# same bytes every time. Work that is not committed is not in it, so say so.
set -euo pipefail
[ $# -eq 2 ] || {
    echo "usage: $0 DIST_DIR VERSION" >&2
    exit 2
}
dir=$1 version=$2
name=cargotte-$version.tar.gz
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || {
    echo "dist: not a git checkout" >&2
    exit 1
}
git diff --quiet HEAD || echo "dist: uncommitted changes are left out" >&2
mkdir -p "$dir"
git -c tar.umask=0022 archive --format=tar --prefix="cargotte-$version/" \
    -o "$dir/cargotte-$version.tar" HEAD
gzip -9 -n -f "$dir/cargotte-$version.tar"
(cd "$dir" && sha256sum "$name" >"$name.sha256")
echo "dist: $dir/$name and $name.sha256"
