# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Helpers shared by the installation tests (sourced, bash).

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# shellcheck source=tests/e2e/xserver.sh
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/xserver.sh"

# Kills, at exit, only what the test itself started.
started_pids=()
kill_started() {
    local pid
    for pid in "${started_pids[@]}" ${xvfb_pid:+"$xvfb_pid"}; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${started_pids[@]}" ${xvfb_pid:+"$xvfb_pid"}; do
        wait "$pid" 2>/dev/null || true
    done
}
trap kill_started EXIT

# Clean per-run environment: a scratch HOME, no XDG_DATA_HOME, the game's
# windows on the X server and its sound on the dummy device.
scratch_environment() {
    export HOME=$1/home
    mkdir -p "$HOME"
    unset XDG_DATA_HOME SDL12COMPAT_WINDOW_SCALING SDL12COMPAT_SCALE_METHOD SDL_VIDEODRIVER
    export SDL_AUDIODRIVER=dummy
}

# app_id_of ROOT: the component id of the one metainfo file installed under
# ROOT/share/metainfo, whose file name must carry the same id.
app_id_of() {
    local files=("$1"/share/metainfo/*.metainfo.xml)
    [ ${#files[@]} = 1 ] && [ -f "${files[0]}" ] || fail "not exactly one metainfo file: ${files[*]}"
    local id
    id=$(sed -n 's#^ *<id>\(.*\)</id>$#\1#p' "${files[0]}")
    [ "$(basename "${files[0]}")" = "$id.metainfo.xml" ] || fail "metainfo $(basename "${files[0]}") is for [$id]"
    echo "$id"
}
