#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# uninstall-hostile.sh SOURCE BUILD WORK
# make install and make uninstall with prefixes a shell, a glob or a CMake
# list would take apart, and installs the user has changed since: uninstall
# removes only the files it installed that are still as installed, never
# reaches anything through a link, leaves every folder with something in it,
# and refuses a record that names a path outside the prefix.
set -euo pipefail
. "$(dirname "$0")/common.sh"
source=$1 build=$2 work=$3

rm -rf "$work"
mkdir -p "$work"
# The build is there already: make only installs and uninstalls.
mk() { make -C "$source" --no-print-directory -o build BUILD="$build" "$@"; }
data=share/games/cargotte

# Everything under DIR but what an uninstall must leave, one path a line.
listing() { (cd "$1" && find . -mindepth 1 | LC_ALL=C sort); }

# The record of one destination, found by its prefix line.
record_of() {
    local prefix=$1 file
    for file in "$build"/install-records/*.record; do
        if grep -qaF "prefix ${#prefix}:$prefix" "$file"; then
            echo "$file"
            return 0
        fi
    done
    return 1
}

# Odd prefixes: each installs, gets the user's own files in bin/ and in a
# folder of their own among the levels, and is uninstalled again. Only the
# user's files and the folders that hold them stay. The part before a ";"
# names a file of the user's too, which a split path would hit.
newline=$'\n'
for name in 'pre[x]' 'pre;fix' 'star*dir' 'what?' 'with blanks' "new${newline}line" '-dash' \
    '[a-z]*;?'; do
    case_dir=$work/case-$(printf '%s' "$name" | od -An -tx1 | tr -d ' \n')
    mkdir -p "$case_dir"
    prefix=$case_dir/$name
    echo "the user's" >"$case_dir/pre"
    mk install PREFIX="$prefix" >"$case_dir/install.log" 2>&1 ||
        fail "[$name]: install failed: $(cat "$case_dir/install.log")"
    [ -x "$prefix/bin/cargotte" ] && [ -f "$prefix/$data/levels/1.lvl" ] || fail "[$name]: nothing installed"
    echo mine >"$prefix/bin/mine"
    mkdir "$prefix/$data/levels/custom"
    echo mine >"$prefix/$data/levels/custom/1.lvl"
    mk uninstall PREFIX="$prefix" >"$case_dir/uninstall.log" 2>&1 ||
        fail "[$name]: uninstall failed: $(cat "$case_dir/uninstall.log")"
    expected=$(printf '%s\n' ./bin ./bin/mine ./share ./share/games ./share/games/cargotte \
        ./$data/levels ./$data/levels/custom ./$data/levels/custom/1.lvl)
    [ "$(listing "$prefix")" = "$expected" ] || fail "[$name]: left [$(listing "$prefix")]"
    [ "$(cat "$case_dir/pre")" = "the user's" ] || fail "[$name]: removed a file outside the prefix"
    [ "$(cat "$prefix/bin/mine")" = mine ] || fail "[$name]: changed the user's file"
done

# A staged install whose DESTDIR is odd as well.
stage=$work/'stage; [1] *'
mk install PREFIX=/usr/local DESTDIR="$stage" >"$work/stage.log" 2>&1 || fail "staged install: $(cat "$work/stage.log")"
[ -x "$stage/usr/local/bin/cargotte" ] || fail "nothing staged"
mk uninstall PREFIX=/usr/local DESTDIR="$stage" >>"$work/stage.log" 2>&1 || fail "staged uninstall: $(cat "$work/stage.log")"
[ "$(listing "$stage")" = "$(printf '%s\n' ./usr ./usr/local)" ] || fail "staged: left [$(listing "$stage")]"

# The root as the prefix, staged: CMake's install takes "/" as the empty
# prefix, and the uninstall must find the record it wrote.
stage=$work/root-stage
mk install PREFIX=/ DESTDIR="$stage" >"$work/root-stage.log" 2>&1 || fail "install with PREFIX=/: $(cat "$work/root-stage.log")"
[ -x "$stage/bin/cargotte" ] && [ -f "$stage/$data/levels/1.lvl" ] || fail "nothing staged under PREFIX=/"
mk uninstall PREFIX=/ DESTDIR="$stage" >>"$work/root-stage.log" 2>&1 ||
    fail "uninstall with PREFIX=/: $(cat "$work/root-stage.log")"
[ -z "$(listing "$stage")" ] || fail "PREFIX=/: left [$(listing "$stage")]"

# After the install the levels folder became a link to the user's own levels,
# copies of the installed ones: nothing is removed through it, and the link
# stays. A file the user edited and one replaced by a link are theirs now.
# The edited picture and the untouched one are installed files: checked
# before anything is done to them, so that a renamed picture fails here
# instead of the edit making a new file that no uninstall would touch.
prefix=$work/linked
mk install PREFIX="$prefix" >/dev/null 2>&1 || fail "install into $prefix failed"
edited=$prefix/$data/media/bg_title.png
untouched=$prefix/$data/media/crate-red.png
for file in "$edited" "$untouched"; do
    [ -f "$file" ] || fail "$file was not installed: the checks below would prove nothing"
done
mkdir "$work/my-levels"
cp "$prefix/$data/levels/"{1,2,3}.lvl "$work/my-levels/"
rm -rf "$prefix/$data/levels"
ln -s "$work/my-levels" "$prefix/$data/levels"
echo "edited" >>"$edited"
edited_sum=$(sha256sum <"$edited")
echo "my own" >"$work/my-copyright"
rm "$prefix/share/doc/cargotte/copyright"
ln -s "$work/my-copyright" "$prefix/share/doc/cargotte/copyright"
mk uninstall PREFIX="$prefix" >"$work/linked.log" 2>&1 || fail "uninstall failed: $(cat "$work/linked.log")"
[ "$(cd "$work/my-levels" && echo *)" = "1.lvl 2.lvl 3.lvl" ] || fail "removed levels through a link"
[ -L "$prefix/$data/levels" ] || fail "removed the link to the user's levels"
[ -f "$edited" ] && [ "$(sha256sum <"$edited")" = "$edited_sum" ] || fail "removed or changed a file the user changed"
[ -L "$prefix/share/doc/cargotte/copyright" ] && [ "$(cat "$work/my-copyright")" = "my own" ] ||
    fail "removed the user's link or what it points at"
[ ! -e "$prefix/bin/cargotte" ] && [ ! -e "$untouched" ] ||
    fail "left installed files behind: $(listing "$prefix")"

# Edited records: a path that leaves the prefix, or a record that speaks of
# another destination, removes nothing at all.
prefix=$work/edited
for edit in 'file-dotdot' 'file-absolute' 'dir-dotdot' 'other-prefix' 'cut-short'; do
    mk install PREFIX="$prefix" >/dev/null 2>&1 || fail "install into $prefix failed"
    record=$(record_of "$prefix") || fail "no record for $prefix"
    echo "the user's" >"$work/victim"
    hash=$(sha256sum "$work/victim" | cut -d ' ' -f 1)
    case $edit in
    file-dotdot) entry="../victim" ;;
    file-absolute) entry="$work/victim" ;;
    dir-dotdot) entry="bin/../.." ;;
    esac
    case $edit in
    file-*) printf 'file %s %d:%s\n' "$hash" "${#entry}" "$entry" >>"$record" ;;
    dir-*) printf 'dir %d:%s\n' "${#entry}" "$entry" >>"$record" ;;
    other-prefix) sed -i "s#^prefix [0-9]*:.*#prefix 4:/usr#" "$record" ;;
    cut-short) printf 'file %s 900:bin' "$hash" >>"$record" ;;
    esac
    before=$(listing "$prefix")
    if mk uninstall PREFIX="$prefix" >"$work/edited.log" 2>&1; then
        fail "[$edit]: uninstalled with an edited record"
    fi
    grep -q 'nothing was removed' "$work/edited.log" || fail "[$edit]: no explanation: $(cat "$work/edited.log")"
    [ "$(listing "$prefix")" = "$before" ] || fail "[$edit]: removed files although it refused"
    [ -f "$work/victim" ] || fail "[$edit]: removed a file outside the prefix"
    rm "$record"
done
# A file that cannot be removed (immutable) fails the uninstall and keeps
# the record, so that it can be tried again; the rest goes. Where the file
# system has no immutable flag this part cannot be shown.
prefix=$work/stuck
mk install PREFIX="$prefix" >/dev/null 2>&1 || fail "install into $prefix failed"
if chattr +i "$prefix/bin/cargotte" 2>/dev/null; then
    status=0
    mk uninstall PREFIX="$prefix" >"$work/stuck.log" 2>&1 || status=$?
    chattr -i "$prefix/bin/cargotte"
    [ "$status" != 0 ] || fail "uninstall reported success with a file left: $(cat "$work/stuck.log")"
    grep -q 'could not be removed' "$work/stuck.log" || fail "no explanation: $(cat "$work/stuck.log")"
    [ "$(listing "$prefix")" = "$(printf '%s\n' ./bin ./bin/cargotte)" ] ||
        fail "after a failed uninstall: $(listing "$prefix")"
    mk uninstall PREFIX="$prefix" >"$work/stuck.log" 2>&1 || fail "the second try failed: $(cat "$work/stuck.log")"
    [ -z "$(listing "$prefix")" ] || fail "after the second try: $(listing "$prefix")"
else
    echo "no immutable files here: the failed removal is not tried"
    mk uninstall PREFIX="$prefix" >/dev/null 2>&1 || fail "uninstall from $prefix failed"
fi
echo "make uninstall removes only what it installed, whatever the paths"
