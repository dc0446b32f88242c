#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# launcher-case.sh PREFIX CASE WORK VERSION
# Runs the installed launcher of PREFIX, whose game is the probe, in one
# situation a user may be in, and checks the per-user directory it prepares
# and what the game is handed. WORK is a scratch directory for this case.
set -euo pipefail
. "$(dirname "$0")/common.sh"
prefix=$1 case=$2 work=$3 version=$4

rm -rf "$work"
mkdir -p "$work"
scratch_environment "$work"
data=$(cd "$prefix/share/games/cargotte" && pwd -P)
default_dir=$HOME/.local/share/cargotte

# run_launcher COMMAND...: runs it from an unrelated directory.
run_launcher() {
    (cd "$work" && mkdir -p elsewhere && cd elsewhere && "$@")
}

# expect_user_dir DIR [SCALING [METHOD [SYNC]]]: the game ran in DIR, with no
# arguments and that window scaling, method and vertical sync, and DIR links
# to the installed data.
expect_user_dir() {
    local dir=$1 scaling=${2:-2} method=${3:-nearest} sync=${4:-1}
    local report=$dir/probe-report.txt
    [ -f "$report" ] || fail "the game did not run in $dir"
    grep -qx "cwd=$(cd "$dir" && pwd -P)" "$report" || fail "game ran elsewhere: $(cat "$report")"
    grep -qx 'argc=1' "$report" || fail "the game was given arguments: $(cat "$report")"
    grep -qx "scaling=$scaling" "$report" || fail "expected scaling $scaling: $(cat "$report")"
    grep -qx "method=$method" "$report" || fail "expected scale method $method: $(cat "$report")"
    grep -qx "sync=$sync" "$report" || fail "expected vertical sync $sync: $(cat "$report")"
    expect_link "$dir/media" "$data/media"
    expect_link "$dir/levels" "$data/levels"
}

expect_link() {
    [ -L "$1" ] || fail "$1 is not a link"
    [ "$(readlink "$1")" = "$2" ] || fail "$1 points at $(readlink "$1"), not $2"
}

case $case in
fresh)
    # No directory yet.
    run_launcher "$prefix/bin/cargotte"
    expect_user_dir "$default_dir"
    ;;
options)
    # --help and --version answer on stdout and start nothing; anything else
    # is a usage error on stderr, status 2, also before the user directory
    # is made.
    out=$(run_launcher "$prefix/bin/cargotte" --version)
    [ "$out" = "cargotte $version" ] || fail "--version printed [$out]"
    out=$(run_launcher "$prefix/bin/cargotte" --help)
    grep -q '^usage: cargotte \[--help | --version\]$' <<<"$out" || fail "--help printed [$out]"
    grep -q 'cargotte(6)' <<<"$out" || fail "--help does not point at the manual: [$out]"
    for args in "--fullscreen" "-x" "extra" "--help extra" "--version --help" "-- extra"; do
        status=0
        # shellcheck disable=SC2086
        run_launcher "$prefix/bin/cargotte" $args >"$work/out" 2>"$work/err" || status=$?
        [ "$status" = 2 ] || fail "[$args] exited $status, not 2"
        [ ! -s "$work/out" ] || fail "[$args] printed on stdout: $(cat "$work/out")"
        [ "$(cat "$work/err")" = "usage: cargotte [--help | --version]" ] ||
            fail "[$args] printed [$(cat "$work/err")] on stderr"
    done
    [ ! -e "$default_dir" ] || fail "made $default_dir for an option"
    # A lone -- ends the options, of which there are then none.
    run_launcher "$prefix/bin/cargotte" --
    expect_user_dir "$default_dir"
    ;;
sync-set-by-user)
    SDL12COMPAT_SYNC_TO_VBLANK=0 run_launcher "$prefix/bin/cargotte"
    expect_user_dir "$default_dir" 2 nearest 0
    ;;
xdg)
    XDG_DATA_HOME=$work/xdg run_launcher "$prefix/bin/cargotte"
    expect_user_dir "$work/xdg/cargotte"
    [ ! -e "$default_dir" ] || fail "made $default_dir despite XDG_DATA_HOME"
    ;;
xdg-empty-or-relative)
    XDG_DATA_HOME='' run_launcher "$prefix/bin/cargotte"
    expect_user_dir "$default_dir"
    rm -rf "$default_dir"
    XDG_DATA_HOME=relative run_launcher "$prefix/bin/cargotte"
    expect_user_dir "$default_dir"
    [ ! -e "$work/elsewhere/relative" ] || fail "used a relative XDG_DATA_HOME"
    ;;
scaling-set-by-user)
    SDL12COMPAT_WINDOW_SCALING=1 run_launcher "$prefix/bin/cargotte"
    expect_user_dir "$default_dir" 1
    SDL12COMPAT_WINDOW_SCALING=3 SDL12COMPAT_SCALE_METHOD=linear run_launcher "$prefix/bin/cargotte"
    expect_user_dir "$default_dir" 3 linear
    ;;
moved-installation)
    # The links follow the installation when it moves; a link into a removed
    # installation is renewed as well.
    cp -a "$prefix" "$work/old"
    run_launcher "$work/old/bin/cargotte"
    expect_link "$default_dir/media" "$(cd "$work/old/share/games/cargotte" && pwd -P)/media"
    rm -rf "$work/old"
    run_launcher "$prefix/bin/cargotte"
    expect_user_dir "$default_dir"
    ;;
user-data-kept)
    # A real directory the user made and the highscores stay as they are.
    mkdir -p "$default_dir/media"
    echo mine >"$default_dir/media/title.png"
    printf '300=ACE\n' >"$default_dir/highscores.ksv"
    run_launcher "$prefix/bin/cargotte"
    [ -d "$default_dir/media" ] && [ ! -L "$default_dir/media" ] || fail "the user's media directory was replaced"
    [ "$(cat "$default_dir/media/title.png")" = mine ] || fail "the user's media were changed"
    [ "$(cat "$default_dir/highscores.ksv")" = "300=ACE" ] || fail "the highscores were changed"
    expect_link "$default_dir/levels" "$data/levels"
    ;;
through-link-and-path)
    # Started through a link to the launcher, and by name through PATH.
    mkdir -p "$work/bin"
    ln -s "$prefix/bin/cargotte" "$work/bin/cargotte"
    run_launcher "$work/bin/cargotte"
    expect_user_dir "$default_dir"
    rm -rf "$default_dir"
    PATH=$prefix/bin:$PATH run_launcher cargotte
    expect_user_dir "$default_dir"
    ;;
no-home)
    if out=$(env -u HOME -u XDG_DATA_HOME "$prefix/bin/cargotte" 2>&1); then
        fail "started without HOME or XDG_DATA_HOME"
    fi
    grep -q 'HOME' <<<"$out" || fail "no explanation: $out"
    ;;
relative-home)
    # A relative HOME would give every starting folder a table of its own:
    # refused with the reason, nothing made; an absolute XDG_DATA_HOME still
    # serves.
    for home in relative . ./x; do
        status=0
        out=$(cd "$work" && mkdir -p elsewhere && cd elsewhere &&
            env -u XDG_DATA_HOME HOME="$home" "$prefix/bin/cargotte" 2>&1) || status=$?
        [ "$status" != 0 ] || fail "[HOME=$home] started the game"
        grep -q "HOME ($home) is not an absolute path" <<<"$out" || fail "[HOME=$home] no explanation: $out"
        [ -z "$(ls -A "$work/elsewhere")" ] || fail "[HOME=$home] made $(ls -A "$work/elsewhere")"
    done
    (cd "$work" && mkdir -p elsewhere && cd elsewhere &&
        HOME=relative XDG_DATA_HOME=$work/xdg "$prefix/bin/cargotte")
    expect_user_dir "$work/xdg/cargotte"
    ;;
*)
    fail "unknown case $case"
    ;;
esac
echo "launcher case $case passed"
