#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# other-owner.sh SOURCE WORK VERSION
# A checkout owned by another user (nobody), built by root, as a packager's
# or a CI machine's build may be: the packages' file times are still the
# commit's (git is not left to refuse the "dubious ownership" unheard), and
# `make dist` still writes the tarball. A checkout that git cannot read
# stops with git's own message; the tarball carries its commit's time, so a
# build from it dates its files as a build from git; and only a tree with
# neither says that it falls back to the release day. Skipped outside a git
# checkout and when not run as root (no second user to own the checkout).
set -euo pipefail
. "$(dirname "$0")/common.sh"
source=$1 work=$2 version=$3

if ! git -C "$source" rev-parse --verify -q HEAD >/dev/null 2>&1; then
    echo "skipped: $source is not a git checkout"
    exit 77
fi
if [ "$(id -u)" != 0 ]; then
    echo "skipped: needs root to build a checkout of another user's"
    exit 77
fi
rm -rf "$work"
mkdir -p "$work"
commit_time() { cmake -DSOURCE="$1" -DFALLBACK=12345 -P "$source/cmake/CommitTime.cmake"; }
expected=$(git -C "$source" log -1 --format=%ct)

# The committed tree, as the other user's checkout.
checkout=$work/checkout
git clone -q --no-hardlinks "$source" "$checkout"
chown -R nobody: "$checkout"
if git -C "$checkout" log -1 >/dev/null 2>&1; then
    echo "note: this git reads another user's checkout without asking"
fi
time=$(commit_time "$checkout" 2>"$work/other.err") || fail "the other user's checkout: $(cat "$work/other.err")"
[ "$time" = "$expected" ] || fail "the other user's checkout dated $time, not the commit's $expected"
[ ! -s "$work/other.err" ] || fail "warned about a checkout it could read: $(cat "$work/other.err")"

# make dist there, as root: the tarball, whose stamp holds the commit's time.
make -C "$checkout" --no-print-directory dist DIST_DIR="$work/dist" >"$work/dist.log" 2>&1 ||
    fail "make dist in the other user's checkout: $(cat "$work/dist.log")"
tar -xzf "$work/dist/cargotte-$version.tar.gz" -C "$work"
tree=$work/cargotte-$version
[ "$(cat "$tree/dist/commit-time")" = "$expected" ] ||
    fail "the tarball's commit time is [$(cat "$tree/dist/commit-time")]"
time=$(commit_time "$tree" 2>"$work/tarball.err") || fail "the tarball: $(cat "$work/tarball.err")"
[ "$time" = "$expected" ] || fail "the tarball dated $time, not $expected"
[ ! -s "$work/tarball.err" ] || fail "warned about the tarball: $(cat "$work/tarball.err")"

# A checkout git cannot read: git's own words, and no time.
echo "not a ref" >"$checkout/.git/HEAD"
if time=$(commit_time "$checkout" 2>"$work/broken.err"); then
    fail "a checkout git cannot read was dated $time"
fi
grep -q 'git cannot read' "$work/broken.err" && grep -q 'fatal:' "$work/broken.err" ||
    fail "not git's own message: $(cat "$work/broken.err")"

# Neither git nor the stamp: the release day, said aloud.
cp -r "$tree" "$work/plain"
printf '%s\n' '$Format:%ct$' >"$work/plain/dist/commit-time"
time=$(commit_time "$work/plain" 2>"$work/plain.err") || fail "the plain tree: $(cat "$work/plain.err")"
[ "$time" = 12345 ] || fail "the plain tree dated $time"
grep -q 'release day' "$work/plain.err" || fail "the fallback was silent: $(cat "$work/plain.err")"
echo "a checkout of another user's, its tarball and a plain tree are dated as they should be"
