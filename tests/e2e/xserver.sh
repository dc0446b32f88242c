# shellcheck shell=bash disable=SC2034
# SPDX-License-Identifier: MIT
# The ground floor of driving the game under X, sourced by the end-to-end
# library (lib.sh, which the screenshot scripts use too) and by the
# installation tests and the replay in a window: waiting for a condition, a private X server, and the
# unprivileged player a test run as root plays as. The sourcing script
# defines fail MESSAGE, which ends it.

# wait_for SECONDS COMMAND...: true once the command succeeds, false when it
# still fails after that long. Polls; never a blind sleep.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        if ((SECONDS >= deadline)); then
            return 1
        fi
        sleep 0.03
    done
}

# start_xvfb DIR: starts an X server of its own on a display number the
# server picks itself (no scanning for a free one, which races with other
# servers starting), logging into DIR, and points DISPLAY at it; xvfb_pid is
# the caller's to stop. Without -noreset the server resets when its last
# client leaves, and turns away the next one for a moment: the game is
# often the last to leave. Large enough for the window at three times the
# game's size.
start_xvfb() {
    local dir=$1
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
        3>"$dir/xvfb-display" 2>"$dir/xvfb.log" &
    xvfb_pid=$!
    wait_for 30 test -s "$dir/xvfb-display" || fail "Xvfb did not start: $(cat "$dir/xvfb.log")"
    DISPLAY=":$(head -n 1 "$dir/xvfb-display")"
    export DISPLAY
}

# game_window SECONDS: prints the id of the game's visible window, or fails
# after that long. The library can replace the first window while the game
# starts (slowly, under the sanitizers or an emulator): a window that goes
# away while xdotool looks at it ends that search with an X error, and one
# found just before it goes no longer answers; either way, search again.
game_window() {
    local deadline=$((SECONDS + $1)) left found
    while left=$((deadline - SECONDS)) && ((left > 0)); do
        found=$(timeout "$left" xdotool search --sync --onlyvisible --name '^Cargotte$' 2>/dev/null |
            head -n 1) || true
        if [ -n "$found" ] && xdotool getwindowgeometry "$found" >/dev/null 2>&1; then
            echo "$found"
            return 0
        fi
        sleep 0.2
    done
    return 1
}

# The player a test running as root plays as: nobody, with no groups.
AS_PLAYER=(setpriv --reuid=65534 --regid=65534 --clear-groups)

# window_size WINDOW: "WIDTHxHEIGHT" of an X window.
window_size() {
    xdotool getwindowgeometry "$1" | sed -n 's/^ *Geometry: *//p'
}
