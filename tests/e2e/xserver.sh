# shellcheck shell=bash disable=SC2034
# SPDX-License-Identifier: MIT
# The ground floor of driving the game under X, sourced by the end-to-end
# library (lib.sh, which the screenshot scripts use too) and by the
# installation tests: waiting for a condition, a private X server, and the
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

# The player a test running as root plays as: nobody, with no groups.
AS_PLAYER=(setpriv --reuid=65534 --regid=65534 --clear-groups)

# window_size WINDOW: "WIDTHxHEIGHT" of an X window.
window_size() {
    xdotool getwindowgeometry "$1" | sed -n 's/^ *Geometry: *//p'
}
