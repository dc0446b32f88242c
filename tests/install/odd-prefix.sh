#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# odd-prefix.sh BUILD WORK PROBE
# A prefix with a blank and shell and desktop-entry specials in its name: the
# desktop entry quotes the launcher's path so that it still validates and
# names the launcher, and the launcher still finds the game and its data.
set -euo pipefail
here=$(dirname "$0")
. "$here/common.sh"
build=$1 work=$2 probe=$3

rm -rf "$work"
mkdir -p "$work"
prefix=$work/'my games $HOME 100%'
"$here/install-tree.sh" "$build" "$prefix" "$probe"
app_id=$(app_id_of "$prefix")

# Inside double quotes $ is escaped with a backslash, which the string level
# doubles; a percent sign is doubled for the field codes.
expected="Exec=\"${prefix//\$/\\\\\$}/bin/cargotte\""
expected=${expected//%/%%}
actual=$(grep '^Exec=' "$prefix/share/applications/$app_id.desktop")
[ "$actual" = "$expected" ] || fail "expected [$expected], got [$actual]"
"$here/validate.sh" "$prefix"

scratch_environment "$work"
(cd / && "$prefix/bin/cargotte")
user_dir=$HOME/.local/share/cargotte
grep -qx "cwd=$(readlink -f "$user_dir")" "$user_dir/probe-report.txt" || fail "the game did not start"
[ "$(readlink "$user_dir/media")" = "$(readlink -f "$prefix/share/games/cargotte/media")" ] ||
    fail "media link to $(readlink "$user_dir/media")"
echo "a prefix named [$prefix] installs and runs"
