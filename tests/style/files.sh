# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The project's own files under SOURCE, one a line: what git tracks in a
# clone, else (an unpacked release) the folders the sources live in, so that
# a build tree inside the source folder is never taken for sources.
project_files() {
    local source=$1
    if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git -C "$source" ls-files
        return
    fi
    (
        cd "$source" || exit
        find .ci bench dist engine game highscore levels scenes sdl12layer tests tools web windows main.cpp \
            -path '*/node_modules' -prune -o -type f -print 2>/dev/null | sed 's|^\./||'
    )
}
