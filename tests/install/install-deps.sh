#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# install-deps.sh SOURCE WORK
# tools/setup/install-deps.sh goes by the package database, never by command names:
# with a scratch copy of this machine's database that lacks some packages, and
# a stand-in `convert` first on PATH, it names exactly the missing packages of
# the set asked for; the play set holds nothing only the tests need.
set -euo pipefail
. "$(dirname "$0")/common.sh"
source=$1 work=$2
deps=$source/tools/setup/install-deps.sh

rm -rf "$work"
mkdir -p "$work/admin" "$work/bin"
real_status=${DPKG_ADMINDIR:-/var/lib/dpkg}/status

# make test has just installed both sets: nothing is missing here, which also
# proves every name in the lists is a real, installable package.
out=$("$deps" --tests --dry-run)
[ -z "$out" ] || fail "packages missing on a machine after make test: $out"

# without PACKAGES...: this machine's database without those packages.
without() {
    local pattern
    pattern=$(printf '%s|' "$@" | sed 's/[+.]/\\&/g; s/|$//')
    awk -v RS= -v ORS='\n\n' -v pat="^Package: ($pattern)\n" '$0 !~ pat' "$real_status" >"$work/admin/status"
}

# A stand-in that answers to the name and to -version like any program.
printf '#!/bin/sh\necho "convert: not the one you think"\n' >"$work/bin/convert"
chmod +x "$work/bin/convert"
export PATH=$work/bin:$PATH DPKG_ADMINDIR=$work/admin

# set, removed packages, then what each set must report missing.
cases=(
    "imagemagick|--tests|imagemagick"
    "imagemagick||"
    "file lintian|--tests|file lintian"
    "g++ libsdl-mixer1.2-dev|--tests|g++ libsdl-mixer1.2-dev"
    "g++ libsdl-mixer1.2-dev||g++ libsdl-mixer1.2-dev"
    "xvfb libgtest-dev clang|| "
    # The ARM build's host tools, whether or not this machine has them yet.
    "qemu-user-static g++-aarch64-linux-gnu|--cross arm64|qemu-user-static g++-aarch64-linux-gnu"
)
for case in "${cases[@]}"; do
    IFS='|' read -r removed option expected <<<"$case"
    read -ra removed_list <<<"$removed"
    without "${removed_list[@]}"
    actual=$("$deps" $option --dry-run | sort | tr '\n' ' ' | sed 's/ $//')
    expected=$(tr ' ' '\n' <<<"$expected" | sed '/^$/d' | sort | tr '\n' ' ' | sed 's/ $//')
    [ "$actual" = "$expected" ] ||
        fail "without [$removed] ${option:-(play set)}: reported [$actual], expected [$expected]"
done

# An empty database: the play set is the packages a fresh machine installs
# for make run, and none of the test tools are among them.
: >"$work/admin/status"
play=$("$deps" --dry-run)
for package in g++ make cmake libsdl1.2-compat-dev fonts-dejavu-core; do
    grep -qx "$package" <<<"$play" || fail "the play set lacks $package: $play"
done
for package in clang xvfb xdotool imagemagick lintian libgtest-dev appstream dpkg-dev; do
    if grep -qx "$package" <<<"$play"; then fail "make run would install $package"; fi
done
all=$("$deps" --tests --dry-run)
[ "$(grep -cvxFf <(echo "$play") <<<"$all")" -gt 0 ] || fail "--tests adds nothing"

if "$deps" --bogus 2>"$work/usage"; then fail "an unknown option was accepted"; fi
grep -q '^usage:' "$work/usage" || fail "no usage line for an unknown option"
echo "install-deps goes by the package database"
