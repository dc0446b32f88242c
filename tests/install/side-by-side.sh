#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# side-by-side.sh BUILD DEB_ROOT PROBE ORDER WORK
# A system install (the unpacked .deb of DEB_ROOT), an install into
# ~/.local (`make install PREFIX=$HOME/.local` from BUILD) and a staged
# DESTDIR install live side by side in either ORDER (deb-first, local-first):
# each launcher uses its own data, the player's highscores survive all of
# them, no install or launcher run changes another's files, and
# uninstalling the ~/.local copy removes exactly what it installed.
set -euo pipefail
here=$(dirname "$0")
. "$here/common.sh"
build=$1 deb_root=$2 probe=$3 order=$4 work=$5

rm -rf "$work"
mkdir -p "$work"
scratch_environment "$work"
user_dir=$HOME/.local/share/cargotte
system=$work/system
local_prefix=$HOME/.local
stage=$work/stage

# The game behind every launcher is the probe, which reports where it ran.
cp -a "$deb_root" "$system"
cp "$probe" "$system/usr/libexec/cargotte/cargotte"

install_local() {
    DESTDIR='' cmake --install "$build" --prefix "$local_prefix" >"$work/install-local.log" 2>&1 ||
        fail "the ~/.local install failed: $(tail -n 5 "$work/install-local.log")"
    cp "$local_prefix/libexec/cargotte/cargotte" "$work/installed-game"
    cp "$probe" "$local_prefix/libexec/cargotte/cargotte"
}
install_staged() {
    DESTDIR=$stage cmake --install "$build" --prefix /usr/local >"$work/install-staged.log" 2>&1 ||
        fail "the staged install failed: $(tail -n 5 "$work/install-staged.log")"
    [ -x "$stage/usr/local/bin/cargotte" ] || fail "the staged install is not under DESTDIR"
}

# fingerprint TREE: every file's path and contents, links by target.
fingerprint() {
    (cd "$1" && find . \( -type f -o -type l \) -print | LC_ALL=C sort | while read -r f; do
        if [ -L "$f" ]; then echo "$f -> $(readlink "$f")"; else echo "$f $(md5sum <"$f")"; fi
    done)
}
snapshot() { fingerprint "$system" >"$work/system.sum"; }
system_unchanged() {
    fingerprint "$system" | cmp -s - "$work/system.sum" || fail "the system install changed ($1)"
}

# play LAUNCHER DATA: the launcher runs the game in the user directory,
# linked to DATA, and the player's highscores are still there.
play() {
    (cd / && "$1") || fail "$1 failed"
    grep -qx "cwd=$(readlink -f "$user_dir")" "$user_dir/probe-report.txt" || fail "$1 ran elsewhere"
    local name
    for name in media levels; do
        [ "$(readlink "$user_dir/$name")" = "$(readlink -f "$2/$name")" ] ||
            fail "after $1, $name links to $(readlink "$user_dir/$name"), not $2/$name"
    done
    [ "$(cat "$user_dir/highscores.ksv")" = "900=MINE" ] || fail "the highscores changed after $1"
}

mkdir -p "$user_dir"
printf '900=MINE\n' >"$user_dir/highscores.ksv"
snapshot
sys_launcher=$system/usr/games/cargotte
sys_data=$system/usr/share/games/cargotte
local_launcher=$local_prefix/bin/cargotte
local_data=$local_prefix/share/games/cargotte

case $order in
deb-first)
    play "$sys_launcher" "$sys_data"
    install_local
    system_unchanged "installing into ~/.local after the system copy ran"
    play "$local_launcher" "$local_data"
    play "$sys_launcher" "$sys_data"
    ;;
local-first)
    install_local
    play "$local_launcher" "$local_data"
    play "$sys_launcher" "$sys_data"
    # Installing again over the first install, with the links pointing at
    # the system copy.
    install_local
    system_unchanged "installing into ~/.local again"
    play "$local_launcher" "$local_data"
    ;;
*)
    fail "unknown order $order"
    ;;
esac
fingerprint "$local_prefix" | grep -v '^\./share/cargotte/' >"$work/local.sum"
install_staged
system_unchanged "the staged install"
fingerprint "$local_prefix" | grep -v '^\./share/cargotte/' | cmp -s - "$work/local.sum" ||
    fail "the staged install changed the ~/.local one"
[ "$(cat "$user_dir/highscores.ksv")" = "900=MINE" ] || fail "the staged install touched the highscores"

# Uninstalling the ~/.local copy leaves the player's directory, the system
# copy and the staged one, and nothing else of it under ~/.local. The game
# goes back first: uninstall leaves a file that changed since the install.
fingerprint "$stage" >"$work/stage.sum"
cp "$work/installed-game" "$local_prefix/libexec/cargotte/cargotte"
make -C "$(dirname "$here")/.." --no-print-directory uninstall BUILD="$build" PREFIX="$local_prefix" DESTDIR= \
    >"$work/uninstall.log" 2>&1 || fail "make uninstall failed: $(tail -n 5 "$work/uninstall.log")"
left=$(cd "$local_prefix" && find . -mindepth 1 | LC_ALL=C sort | grep -v '^\./share/cargotte' | tr '\n' ' ')
[ "$left" = "./share " ] || fail "left in ~/.local after uninstalling: $left"
system_unchanged "uninstalling the ~/.local copy"
fingerprint "$stage" | cmp -s - "$work/stage.sum" || fail "uninstalling ~/.local changed the staged install"
play "$sys_launcher" "$sys_data"
echo "the system, ~/.local and staged installs live side by side ($order)"
