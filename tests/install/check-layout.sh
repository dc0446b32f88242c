#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check-layout.sh PREFIX BUILD SOURCE
# The installed tree holds exactly what the game needs, where desktop Linux
# looks for it, and nothing in it points back into the build or source tree.
set -euo pipefail
. "$(dirname "$0")/common.sh"
prefix=$1 build=$2 source=$3
app_id=$(app_id_of "$prefix")

[ -x "$prefix/bin/cargotte" ] || fail "no executable launcher bin/cargotte"
[ "$(head -n 1 "$prefix/bin/cargotte")" = "#!/bin/sh" ] || fail "the launcher is not a sh script"
[ -x "$prefix/libexec/cargotte/cargotte" ] || fail "no game binary under libexec/cargotte"
cmp -s "$build/cargotte" "$prefix/libexec/cargotte/cargotte" || fail "the installed game is not the built one"

# same_files WHAT FROM TO FIND-TESTS...: the files of FROM that pass the
# tests, and no others, are in TO with the same contents.
same_files() {
    local what=$1 from=$2 to=$3
    shift 3
    local expected actual
    expected=$(cd "$from" && find . -type f \( "$@" \) | sort)
    actual=$(cd "$to" && find . -type f | sort)
    [ "$expected" = "$actual" ] || fail "$what differ: expected [$expected], installed [$actual]"
    local file
    while read -r file; do
        [ -z "$file" ] || cmp -s "$from/$file" "$to/$file" || fail "$what: $file differs"
    done <<<"$expected"
}
data=$prefix/share/games/cargotte
[ -n "$(ls "$build/media")" ] || fail "the build made no media to install"
same_files media "$build/media" "$data/media" -name '*.png' -o -name '*.wav'
same_files levels "$source/levels" "$data/levels" -name '*.lvl'
if [ -d "$build/icons" ]; then
    same_files icons "$build/icons" "$prefix/share/icons" -name cargotte.png
else
    [ ! -e "$prefix/share/icons" ] || fail "icons installed though the build made none"
fi

desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
[ -f "$desktop" ] || fail "no desktop entry $app_id.desktop"
[ -f "$metainfo" ] || fail "no metainfo $app_id.metainfo.xml"
grep -qx "  <launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $app_id.desktop"
exec_line=$(grep '^Exec=' "$desktop")
[ "$exec_line" = "Exec=$prefix/bin/cargotte" ] || fail "desktop entry runs [$exec_line], not the launcher"
grep -qx 'Icon=cargotte' "$desktop" || fail "desktop entry names another icon"

# Nothing else lands in the prefix, and nothing in share/cargotte, which is
# the player's own directory when the prefix is ~/.local.
top=$(cd "$prefix" && find . -mindepth 1 -maxdepth 2 | sort | tr '\n' ' ')
[ "$top" = "./bin ./bin/cargotte ./libexec ./libexec/cargotte ./share ./share/applications ./share/doc ./share/games $([ -d "$build/icons" ] && echo './share/icons ')./share/man ./share/metainfo " ] ||
    fail "unexpected layout: $top"
[ "$(cd "$prefix/share/games" && echo *)" = cargotte ] || fail "share/games holds $(ls "$prefix/share/games")"
[ "$(cd "$prefix/share/doc/cargotte" && LC_ALL=C ls | tr '\n' ' ')" = "NEWS changelog.gz copyright " ] ||
    fail "share/doc/cargotte holds $(ls "$prefix/share/doc/cargotte")"
cmp -s "$source/NEWS" "$prefix/share/doc/cargotte/NEWS" || fail "NEWS differs from the source's"
[ "$(cd "$prefix/share/man" && find . -type f)" = ./man6/cargotte.6.gz ] ||
    fail "manual pages: $(cd "$prefix/share/man" && find . -type f)"
# The manual page names this install's own data and documentation folders.
man=$(zcat "$prefix/share/man/man6/cargotte.6.gz")
grep -qxF ".I $prefix/share/games/cargotte" <<<"$man" || fail "the manual page names another data folder: $(grep -A1 '^\.SH FILES' <<<"$man")"
grep -qxF ".I $prefix/share/doc/cargotte/NEWS" <<<"$man" || fail "the manual page names another NEWS: $(grep NEWS <<<"$man")"
if grep -qE 'PREFIX|/usr/share/games' <<<"$man"; then fail "the manual page names a folder of no install: $(grep -E 'PREFIX|/usr/share/games' <<<"$man")"; fi
cmp -s "$source/dist/copyright" "$prefix/share/doc/cargotte/copyright" || fail "the copyright file differs"
grep -qx 'StartupWMClass=cargotte' "$desktop" || fail "the desktop entry has no StartupWMClass"

for file in "$prefix/bin/cargotte" "$metainfo"; do
    if grep -qF -e "$build" -e "$source" "$file"; then
        fail "$file refers to the build or source tree"
    fi
done
echo "layout of $prefix is as expected"
