#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# launcher-hostile.sh PREFIX CASE WORK
# The installed launcher, whose game is the probe, where timing turns
# against it:
#   concurrent: launchers started together on a fresh data home (a double
#     click), also over links left by a removed installation: every one
#     starts the game, the links are right, and nothing is ever written into
#     the installed data; on an install the player may write to, and (as
#     root) on a root-owned one played by the user nobody;
#   signals: TERM, HUP or INT at any moment from the first millisecond on,
#     with a sound device (the game then runs until stopped) and without one
#     (the first start fails and the launcher starts it again without
#     sound): the launcher ends by that signal, no game outlives it, no game
#     starts after it, and nothing is left in TMPDIR or the user's folder.
set -euo pipefail
. "$(dirname "$0")/common.sh"
prefix=$1 case=$2 work=$3

rm -rf "$work"
mkdir -p "$work"
scratch_environment "$work"
launcher=$prefix/bin/cargotte
data=$(cd "$prefix/share/games/cargotte" && pwd -P)
probe=$(readlink -f "$prefix/libexec/cargotte/cargotte")

# Everything in the installed data, to see that no launcher wrote into it.
data_listing() { (cd "$data" && find . | LC_ALL=C sort); }

# The probes still running that were started for TRIAL.
games_of_trial() {
    local dir
    for dir in /proc/[0-9]*; do
        [ "$dir/exe" -ef "$probe" ] || continue
        tr '\0' '\n' 2>/dev/null <"$dir/environ" | grep -qxF "CARGOTTE_TEST_TRIAL=$work:$1" || continue
        echo "${dir#/proc/}"
    done
}
no_game_of_trial() { [ -z "$(games_of_trial "$1")" ]; }
# A child that has ended but is not yet waited for is no longer running.
not_running() { [ ! -e "/proc/$1" ] || grep -q '^[0-9]* (.*) Z' "/proc/$1/stat" 2>/dev/null; }

# concurrent_rounds HOMES [WRAPPER...]: rounds of four launchers started
# together, each round on a fresh data home under HOMES, run through WRAPPER
# (another user).
concurrent_rounds() {
    local homes=$1 round pid name left before
    shift
    before=$(data_listing)
    for round in $(seq 1 24); do
        user_dir=$homes/round-$round/cargotte
        if ((round % 2 == 0)); then
            # Left by an installation that has gone since.
            "$@" mkdir -p "$user_dir"
            "$@" ln -s "$work/gone/media" "$user_dir/media"
            "$@" ln -s "$work/gone/levels" "$user_dir/levels"
        fi
        pids=()
        for _ in 1 2 3 4; do
            XDG_DATA_HOME=$homes/round-$round "$@" "$launcher" >/dev/null 2>>"$work/err" &
            pids+=($!)
        done
        for pid in "${pids[@]}"; do
            wait "$pid" || fail "round $round: a launcher failed: $(cat "$work/err")"
        done
        for name in media levels; do
            [ -L "$user_dir/$name" ] && [ "$(readlink "$user_dir/$name")" = "$data/$name" ] ||
                fail "round $round: $name is $(ls -ld "$user_dir/$name")"
        done
        [ "$(data_listing)" = "$before" ] ||
            fail "round $round: written into the installed data: $(diff <(echo "$before") <(data_listing) || true)"
        left=$(cd "$user_dir" && find . -mindepth 1 -name '.*')
        [ -z "$left" ] || fail "round $round: left $left"
        [ ! -s "$work/err" ] || fail "round $round: $(cat "$work/err")"
    done
}

case $case in
concurrent)
    # An install the player may write to, where a link written through an
    # old one would land inside the data.
    concurrent_rounds "$work/homes"
    # A root-owned install played by another user, where it cannot.
    if [ "$(id -u)" = 0 ]; then
        shared=$(mktemp -d "${TMPDIR:-/tmp}/cargotte-launcher-XXXXXX")
        trap 'rm -rf "$shared"; kill_started' EXIT
        chmod 755 "$shared"
        cp -a "$prefix" "$shared/prefix"
        chmod -R a+rX,go-w "$shared/prefix"
        mkdir "$shared/homes"
        chown 65534:65534 "$shared/homes"
        # A sanitizer build reads its suppressions as that user too.
        case ${LSAN_OPTIONS:-} in
        *suppressions=*)
            supp=${LSAN_OPTIONS#*suppressions=}
            supp=${supp%%:*}
            cp "$supp" "$shared/lsan.supp"
            chmod a+r "$shared/lsan.supp"
            LSAN_OPTIONS=${LSAN_OPTIONS/"suppressions=$supp"/"suppressions=$shared/lsan.supp"}
            ;;
        esac
        launcher=$shared/prefix/bin/cargotte
        data=$(cd "$shared/prefix/share/games/cargotte" && pwd -P)
        concurrent_rounds "$shared/homes" "${AS_PLAYER[@]}"
    fi
    ;;
signals)
    export SDL_VIDEODRIVER=dummy CARGOTTE_PROBE_WINDOW=1
    export TMPDIR=$work/tmp
    mkdir -p "$TMPDIR"
    trial=0
    # Delays in milliseconds after the start; the first ones fall into the
    # launcher's own set-up, the later ones into a running game.
    for sound in device none; do
        for delay in 0 0 1 1 2 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 18 20 22 25 30 40 60 100 250; do
            trial=$((trial + 1))
            signal=$(echo TERM HUP INT | cut -d ' ' -f $((trial % 3 + 1)))
            XDG_DATA_HOME=$work/trial-$trial
            export XDG_DATA_HOME
            if [ "$sound" = device ]; then
                export SDL_AUDIODRIVER=dummy
            else
                export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/missing/sound.raw
            fi
            # A shell script's background job ignores INT, unless it is a job
            # of its own; the launcher run from a terminal does not.
            set -m
            CARGOTTE_TEST_TRIAL="$work:$trial" "$launcher" >/dev/null 2>"$work/err" &
            launcher_pid=$!
            set +m
            started_pids+=("$launcher_pid")
            sleep "$(printf '0.%03d' "$delay")"
            kill -s "$signal" "$launcher_pid"
            what="trial $trial ($signal after $delay ms, sound $sound)"
            wait_for 10 not_running "$launcher_pid" ||
                fail "$what: the launcher is still running: $(ps -o pid,stat,wchan:20,args --ppid "$launcher_pid" || true)"
            status=0
            wait "$launcher_pid" || status=$?
            started_pids=()
            expected=$((128 + $(kill -l "$signal")))
            [ "$status" = "$expected" ] || fail "$what: exit status $status: $(cat "$work/err")"
            wait_for 10 no_game_of_trial "$trial" || fail "$what: the game outlived the launcher"
            # Nothing starts the game again once the launcher is gone.
            sleep 0.05
            no_game_of_trial "$trial" || fail "$what: a game started after the launcher ended"
            left=$(find "$TMPDIR" -mindepth 1)
            [ -z "$left" ] || fail "$what: left $left"
            if [ -d "$XDG_DATA_HOME/cargotte" ]; then
                left=$(cd "$XDG_DATA_HOME/cargotte" && find . -mindepth 1 -name '.*')
                [ -z "$left" ] || fail "$what: left $left in the user's folder"
            fi
        done
    done
    ;;
*)
    fail "unknown case $case"
    ;;
esac
echo "launcher case $case passed"
