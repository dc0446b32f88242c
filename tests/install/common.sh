# SPDX-License-Identifier: MIT
# Helpers shared by the installation tests (sourced, bash).

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# wait_until SECONDS COMMAND...: true as soon as the command succeeds, false
# when it still fails after that many seconds.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        if ((SECONDS >= deadline)); then
            return 1
        fi
        sleep 0.05
    done
}

# Kills, at exit, only what the test itself started.
started_pids=()
kill_started() {
    local pid
    for pid in "${started_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${started_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
}
trap kill_started EXIT

# Starts a private X server on a display number it picks itself and points
# DISPLAY at it. CI has no display of its own.
start_xvfb() {
    local dir=$1
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/xvfb-display" 2>"$dir/xvfb.log" &
    started_pids+=($!)
    wait_until 20 test -s "$dir/xvfb-display" || fail "Xvfb did not start: $(cat "$dir/xvfb.log")"
    DISPLAY=":$(head -n 1 "$dir/xvfb-display")"
    export DISPLAY
}

# The id of the game's window once it is visible, or failure after a while.
wait_for_window() {
    timeout 20 xdotool search --sync --onlyvisible --name '^Cargotte$' | head -n 1
}

# "WIDTHxHEIGHT" of a window.
window_size() {
    xdotool getwindowgeometry "$1" | sed -n 's/^ *Geometry: *//p'
}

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
