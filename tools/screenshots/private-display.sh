# SPDX-License-Identifier: MIT
# Sourced by the screenshot scripts: start_private_display FIRST LAST LOG
# starts an Xvfb of its own on the first free display number from FIRST to
# LAST, logging to LOG, and sets display (":N"), DISPLAY and xvfb_pid, which
# the caller stops. Returns 1 where no number was free.

# A display whose lock or socket exists belongs to someone else; a server
# that dies at once lost the race for its number to another one.
start_private_display() {
    local first=$1 last=$2 log=$3 n
    display=
    for n in $(seq "$first" "$last"); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -nolisten tcp -screen 0 800x600x24 >"$log" 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 50); do
            [ -e "/tmp/.X11-unix/X$n" ] && break
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.1
        done
        if kill -0 "$xvfb_pid" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then
            display=":$n"
            export DISPLAY=$display
            return 0
        fi
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    done
    return 1
}
