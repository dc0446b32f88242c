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
# This checkout is read whoever owns it (git's "dubious ownership" guards
# against running another user's configuration, but `make dist` runs this
# checkout's own scripts already); outside a checkout, git's own message.
# Never a checkout around this one either.
git() { GIT_CEILING_DIRECTORIES=$(dirname "$PWD") command git -c safe.directory="$PWD" "$@"; }
if ! inside=$(git rev-parse --is-inside-work-tree 2>&1) || [ "$inside" != true ]; then
    echo "dist: $PWD is not a git checkout git can read: $inside" >&2
    exit 1
fi
git diff --quiet HEAD || echo "dist: uncommitted changes are left out" >&2
mkdir -p "$dir"
# dist/commit-time gets the commit's time (export-subst, .gitattributes): a
# build from the tarball dates the packages' files as a build from git does.
git -c tar.umask=0022 archive --format=tar --prefix="cargotte-$version/" \
    -o "$dir/cargotte-$version.tar" HEAD
gzip -9 -n -f "$dir/cargotte-$version.tar"
(cd "$dir" && sha256sum "$name" >"$name.sha256")
echo "dist: $dir/$name and $name.sha256"
