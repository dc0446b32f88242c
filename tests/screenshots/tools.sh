# shellcheck shell=bash disable=SC2034
# SPDX-License-Identifier: MIT
# What the screenshot scripts need on the machine, asked for in one place:
# the takers fail without it, their checks in the suite skip.

# The screenshots: a virtual X server, real pointer input, window dumps and
# ImageMagick's convert. The animated picture: gifsicle besides.
SCREENSHOT_TOOLS=(Xvfb xdotool xwd convert)
PLAY_TOOLS=("${SCREENSHOT_TOOLS[@]}" gifsicle)

# tools_ready TOOL...: true when every tool runs; otherwise prints what is
# wrong with the first that does not and is false. Another program may
# answer to the name convert; only ImageMagick's will do.
tools_ready() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "$tool is not installed"
            return 1
        fi
        if [ "$tool" = convert ] && ! convert -version 2>/dev/null | grep -q ImageMagick; then
            echo "convert is not ImageMagick's"
            return 1
        fi
    done
}

# skip_unless_ready TOOL...: ends a check of the suite as skipped (status
# 77), saying why, where a tool is not ready.
skip_unless_ready() {
    local missing
    missing=$(tools_ready "$@") && return 0
    echo "skipped: $missing"
    exit 77
}
