#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# test-web.sh BUILD WEB_BUILD: the browser build's tests. The desktop's tour
# of every screen first (tests/web), whose frames the browser must then
# draw and show too (desktop.wide: each frame as the desktop widens it), in headless Chromium through puppeteer-core (npm, locked in
# web/tests).
set -euo pipefail
# shellcheck source=web/tools/node-tests.sh
. "$(dirname "${BASH_SOURCE[0]}")/node-tests.sh"
(
    cd "$build"
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy FRAME_DUMPS="--dump 120 $web_build/tour/menu.ppm --wide $web_build/tour/desktop.wide" \
        bash "$source_dir/tests/web/compare.sh" "$build/tests/web/cargotte-frames" \
        "$build/tests/web/cargotte-frames-layer" "$build/tools/levels/levelbot/cargotte-levelbot" \
        "$build/media" "$source_dir/levels" "$source_dir/tests/web/tour.script" "$web_build/tour"
)
cd "$source_dir/web/tests"
# CARGOTTE_MEDIA: the desktop's media, whose sounds the page must make.
CARGOTTE_SITE=$web_build/site CARGOTTE_TOUR=$web_build/tour CARGOTTE_MEDIA=$build/media node --test
