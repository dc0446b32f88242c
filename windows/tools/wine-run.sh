#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
#
# wine-run.sh PROGRAM [ARGUMENT]...
# Runs a Windows program under Wine as the Windows tests do: in the prefix
# CARGOTTE_WINEPREFIX names (made once a run by test-windows.sh, never the
# user's own ~/.wine), with Wine's menu builder off (it would write desktop
# entries into the real home folder), Wine's own messages silenced, and SDL's
# dummy drivers unless the caller chose others (an empty choice leaves it to
# the game, as a player's start does).
set -euo pipefail
export WINEPREFIX=${CARGOTTE_WINEPREFIX:?wine-run: CARGOTTE_WINEPREFIX names no prefix}
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
export WINEDEBUG=${WINEDEBUG:--all}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER-dummy}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER-dummy}
exec wine "$@"
