#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# installer.sh WINDOWS_BUILD VERSION WORK
# The installer under Wine, in the prefix the run made (CARGOTTE_WINEPREFIX),
# on the run's X server: it installs silently (/S /D=...) for the user alone
# into a folder with a blank in its name, with a Start-menu entry and an
# uninstall record; the entry starts the installed game, which keeps
# running; the uninstaller removes the folder, the entry and the record, and
# leaves the player's table in the application data.
set -euo pipefail
build=$(cd "$1" && pwd) version=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/windows/lib.sh
. "$here/lib.sh"
rm -rf "$work"
mkdir -p "$work"
need_run_display

uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Cargotte'
registered() {
    "$wine_run" reg query "$uninstall_key" >/dev/null 2>&1
}
# game_pids: the processes of the installed game (Wine shows a program's
# Windows path as its command line).
game_pids() {
    # The path goes in through the environment: in awk's arguments, awk
    # would find itself.
    ps -eo pid=,args= | GAME="$target_windows\cargotte.exe" awk 'index($0, ENVIRON["GAME"]) { print $1 }'
}

local_data=$(windows_var LOCALAPPDATA)
app_data=$(windows_var APPDATA)
if [ ! -d "$local_data" ] || [ ! -d "$app_data" ]; then
    fail "no application data folders in the prefix"
fi
target_windows='C:\Cargotte Test\Game'
target=$("$wine_run" winepath -u "$target_windows" 2>/dev/null)
menu_entry="$app_data/Microsoft/Windows/Start Menu/Programs/Cargotte.lnk"
rm -rf "$target" "$app_data/Cargotte"

# /D= takes the rest of the command line as it stands, blanks included,
# which Wine's quoting of a program's arguments would spoil: the command
# line goes through cmd, from a copy of the installer at a plain path.
drive_c=$CARGOTTE_WINEPREFIX/drive_c
cp "$build/Cargotte-$version-setup.exe" "$drive_c/cargotte-setup.exe"
"$wine_run" cmd /c "C:\cargotte-setup.exe /S /D=$target_windows" >"$work/install.log" 2>&1 ||
    fail "the silent install failed: $(tail -n 5 "$work/install.log")"
rm -f "$drive_c/cargotte-setup.exe"
for file in cargotte.exe uninstall.exe media/bg_splash.png levels/1.lvl licences/SDL2.txt; do
    [ -f "$target/$file" ] || fail "the install lacks $file"
done
cmp -s "$build/cargotte.exe" "$target/cargotte.exe" || fail "the installed program is not the built one"
[ -f "$menu_entry" ] || fail "no Start-menu entry"
registered || fail "no uninstall record"
displayed=$("$wine_run" reg query "$uninstall_key" /v DisplayVersion 2>/dev/null | tr -d '\r')
[[ $displayed == *"$version"* ]] || fail "the uninstall record gives version '$displayed'"


# The entry starts the game, from another working folder; it is still there
# a few seconds later.
# No sound driver chosen, as a player starts it: on a machine without a
# sound device the game plays silently.
(cd "$work" && SDL_VIDEODRIVER='' SDL_AUDIODRIVER='' "$wine_run" start "$("$wine_run" winepath -w "$menu_entry" 2>/dev/null | tr -d '\r')") \
    >"$work/start.log" 2>&1 || fail "the Start-menu entry did not start: $(tail -n 5 "$work/start.log")"
window=$(game_window 120) || fail "the installed game's window never showed"
[ -n "$(game_pids)" ] || fail "no process of the installed game"
# The game's folder in the application data is there once it runs; its
# table only after a first save.
[ -d "$app_data/Cargotte" ] || fail "the game made no folder in the application data"
[ ! -e "$app_data/Cargotte/highscores.ksv" ] || fail "a table before any save"
# The player's own table, which the uninstaller must leave.
printf '31000=Keeper\n' >"$app_data/Cargotte/highscores.ksv"
sleep 3
xdotool getwindowname "$window" >/dev/null 2>&1 || fail "the installed game's window went away"
pids=$(game_pids)
[ -n "$pids" ] || fail "the installed game did not keep running"
# The game this test started, by its own process ids.
for pid in $pids; do
    kill "$pid" 2>/dev/null || true
done
wait_for 30 test -z "$(game_pids)" || fail "the installed game did not end"

"$wine_run" "$target/uninstall.exe" /S >"$work/uninstall.log" 2>&1 || fail "the uninstaller failed"
# The uninstaller goes on from a copy of itself, after the first one ended.
wait_for 60 test ! -e "$target" || fail "the uninstall left: $(find "$target" | head -n 5)"
[ ! -e "$menu_entry" ] || fail "the uninstall left the Start-menu entry"
! registered || fail "the uninstall left its record"
[ "$(cat "$app_data/Cargotte/highscores.ksv")" = 31000=Keeper ] || fail "the uninstall touched the player's table"
# The run's other window tests want no table there.
rm -r "$app_data/Cargotte"
[ -d "$(dirname "$target")" ] && rmdir "$(dirname "$target")"
echo "installed silently, started from the Start menu, uninstalled leaving only the player's table"
