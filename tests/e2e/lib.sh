# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2034
# The one library for driving the game under X: the end-to-end tests and the
# screenshot scripts source it (bash). The game runs on a private X server,
# gets real pointer input through the X test extension and is watched
# through window dumps: every wait is for something the window shows, a
# file, or the process, with a generous limit for slow machines.
#
# The caller sets WORK (a fresh scratch directory), GAME (the game binary),
# SCREEN_TOOL (the dump reader) and SCALE (the window scaling, 1 or more),
# then calls start_xvfb "$WORK" and start_game. CARGOTTE_SCREEN_LAYOUT names
# the screen's layout the build wrote (the tests' environment sets it).

# shellcheck source=tests/e2e/xserver.sh
. "$(dirname "${BASH_SOURCE[0]}")/xserver.sh"
# Every place on the screen comes from there, none is written here.
# shellcheck source=/dev/null
. "${CARGOTTE_SCREEN_LAYOUT:?names no screen layout (the build writes screen-layout.sh)}"

# On a cross build the game and the dump reader are programs of the target,
# run through the emulator (CARGOTTE_EMULATOR, empty on a native build).
read -r -a emulator <<<"${CARGOTTE_EMULATOR:-}"
if [ ${#emulator[@]} -gt 0 ]; then
    screen_tool_wrapper=$(mktemp "${TMPDIR:-/tmp}/cargotte-screen-tool.XXXXXX")
    printf '#!/bin/sh\nexec %s %q "$@"\n' "${emulator[*]}" "$SCREEN_TOOL" >"$screen_tool_wrapper"
    chmod 755 "$screen_tool_wrapper"
    SCREEN_TOOL=$screen_tool_wrapper
fi

# Seconds that any single wait may take before the test gives up.
LIMIT=${E2E_LIMIT:-60}

game_pid=
xvfb_pid=
scratch_dirs=()
window=
shot_count=0
last_shot=
screen=

fail() {
    echo "FAIL: $*" >&2
    if [ -n "$last_shot" ] && [ -s "$last_shot" ]; then
        "$SCREEN_TOOL" png "$last_shot" "$WORK/failure.png" 2>/dev/null &&
            echo "last screen: $WORK/failure.png" >&2
    fi
    if [ -s "$WORK/game.log" ]; then
        echo "--- game output:" >&2
        tail -n 20 "$WORK/game.log" >&2
    fi
    exit 1
}

note() {
    echo "$(date +%T.%N | cut -c1-12) $*"
}

# skip_unless_player_reaches_emulator COMMAND...: under an emulator the
# unprivileged player (COMMAND runs a command as that player) must also reach
# the emulator's library root (-L DIR). A build tree in a folder only root
# may enter, such as root's home, keeps the player out; the case cannot be
# played as that player there, and the test says so and is skipped (77).
skip_unless_player_reaches_emulator() {
    local i root=
    for ((i = 0; i + 1 < ${#emulator[@]}; i++)); do
        [ "${emulator[i]}" = -L ] && root=${emulator[i + 1]}
    done
    [ -n "$root" ] || return 0
    "$@" test -r "$root" -a -x "$root" && return 0
    echo "SKIP: the unprivileged player cannot reach the emulator's libraries in $root"
    exit 77
}

# Kills only what this script started, whatever way it ends.
cleanup() {
    if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
        kill -KILL "$game_pid" 2>/dev/null || true
        wait "$game_pid" 2>/dev/null || true
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    [ -z "${screen_tool_wrapper:-}" ] || rm -f "$screen_tool_wrapper"
    local dir
    for dir in "${scratch_dirs[@]}"; do
        chmod -R u+w "$dir" 2>/dev/null || true
        rm -rf "$dir"
    done
}
trap cleanup EXIT

# make_game_dir DIR MEDIA LEVELS...: a working directory for the game. MEDIA
# is a media directory to link, or "none"; LEVELS are level files that
# become levels/1.lvl, levels/2.lvl and so on, or "none" for no levels/.
make_game_dir() {
    local dir=$1 media=$2
    shift 2
    mkdir -p "$dir"
    if [ "$media" != none ]; then
        ln -s "$media" "$dir/media"
    fi
    if [ "$1" != none ]; then
        mkdir "$dir/levels"
        local n=1 level
        for level in "$@"; do
            cp "$level" "$dir/levels/$n.lvl"
            n=$((n + 1))
        done
    fi
}

# start_game DIR [WRAPPER...]: runs the game in DIR, through the wrapper
# command when one is given (it must exec the game, so that the process
# started is the game itself), and finds its window.
start_game() {
    local dir=$1
    shift
    (
        cd "$dir" || exit 1
        exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy SDL12COMPAT_WINDOW_SCALING="$SCALE" \
            "$@" "${emulator[@]}" "$GAME"
    ) >"$WORK/game.log" 2>&1 &
    game_pid=$!
    window=$(game_window "$LIMIT") || fail "no Cargotte window appeared"
    local size
    size=$(window_size "$window")
    [ "$size" = "$((SCREEN_W * SCALE))x$((SCREEN_H * SCALE))" ] ||
        fail "the window is $size at scaling $SCALE"
}

# player_dir MEDIA LEVEL...: a game folder that an unprivileged player can
# reach wherever the build tree lies, set in `dir`, with copies of the media
# and of the levels (levels/1.lvl and on). Run as root, `as_player` is the
# command that runs what follows it as that player (empty otherwise), and
# GAME becomes the player's own copy of the game where the built one is out
# of reach. The folder stays root's: the caller hands it over or locks it.
player_dir() {
    local media=$1 n=1 level
    shift
    dir=$(mktemp -d "${TMPDIR:-/tmp}/cargotte-e2e-XXXXXX")
    scratch_dirs+=("$dir")
    chmod 755 "$dir"
    as_player=()
    if [ "$(id -u)" = 0 ]; then
        as_player=("${AS_PLAYER[@]}")
        skip_unless_player_reaches_emulator "${as_player[@]}"
        if ! "${as_player[@]}" test -x "$GAME"; then
            cp "$GAME" "$dir/cargotte"
            GAME=$dir/cargotte
        fi
    fi
    cp -r "$media" "$dir/media"
    mkdir "$dir/levels"
    for level in "$@"; do
        cp "$level" "$dir/levels/$n.lvl"
        n=$((n + 1))
    done
    chmod -R a+rX "$dir"
}

# stop_game: ends what game_pid names with TERM and waits for it: a script
# standing for the game (a replay) then stops the game it started.
stop_game() {
    if [ -n "$game_pid" ]; then
        kill "$game_pid" 2>/dev/null || true
        wait "$game_pid" 2>/dev/null || true
        game_pid=
    fi
}

game_running() {
    [ -e "/proc/$game_pid" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$game_pid/status" 2>/dev/null
}

# Waits for the game to end and checks its exit status.
expect_exit() {
    local want=$1 status=0
    wait_for "$LIMIT" eval '! game_running' || fail "the game did not exit"
    wait "$game_pid" || status=$?
    game_pid=
    if ((status > 128)); then
        fail "the game was killed by signal $((status - 128)) ($(kill -l $((status - 128))))"
    fi
    [ "$status" = "$want" ] || fail "the game exited with status $status, expected $want"
}

expect_running() {
    game_running || fail "the game has ended: $(tail -n 5 "$WORK/game.log")"
}

# shot NAME: dumps the window into $WORK/NAME.xwd, which becomes last_shot.
shot() {
    local file="$WORK/$1.xwd"
    xwd -silent -id "$window" >"$file.part" 2>/dev/null || return 1
    mv "$file.part" "$file"
    last_shot=$file
}

# grab [RECT]: dumps the window and sets `screen` to the fingerprint of the
# whole of it, or of a rectangle in game pixels (X Y W H) when given.
grab() {
    shot_count=$((shot_count + 1))
    shot "poll-$((shot_count % 4))" || return 1
    screen=$("$SCREEN_TOOL" hash "$last_shot" "$SCALE" "$@")
}

# keep NAME: keeps the last dump as $WORK/NAME.xwd.
keep() {
    cp "$last_shot" "$WORK/$1.xwd"
}

same_screen() {
    "$SCREEN_TOOL" diff "$1" "$2" >/dev/null
}

# hash_is HASH [RECT], hash_changed HASH [RECT]: test commands on a new dump.
hash_is() {
    local want=$1
    shift
    grab "$@" || return 1
    [ "$screen" = "$want" ]
}

hash_changed() {
    local want=$1
    shift
    grab "$@" || return 1
    [ "$screen" != "$want" ]
}

# wait_change HASH [RECT]: waits until the screen (or the rectangle) no longer
# shows what HASH fingerprints.
wait_change() {
    local before=$1
    shift
    wait_for "$LIMIT" hash_changed "$before" "$@"
}

# wait_screen NAME REFERENCE: waits until the whole screen is exactly the
# reference dump, and keeps that dump as NAME.
wait_screen() {
    local want
    want=$("$SCREEN_TOOL" hash "$2" "$SCALE")
    wait_for "$LIMIT" hash_is "$want" || return 1
    keep "$1"
}

# The wall clock in microseconds, and SECONDS (a decimal such as 0.3) as
# microseconds: whole numbers, for the shell's own arithmetic.
now_us() {
    echo "${EPOCHREALTIME/[.,]/}"
}
microseconds() {
    local whole=${1%%.*} fraction=
    [[ $1 == *.* ]] && fraction=${1#*.}
    fraction=${fraction}000000
    echo $((10#${whole:-0} * 1000000 + 10#${fraction:0:6}))
}

# wait_stable NAME SECONDS [RECT]: waits until the screen (or the rectangle)
# has not changed for that long, and keeps the last dump as NAME.
wait_stable() {
    local name=$1 quiet=$2
    shift 2
    local deadline=$((SECONDS + LIMIT)) previous="" since quiet_us
    quiet_us=$(microseconds "$quiet")
    since=$(now_us)
    while true; do
        grab "$@" || return 1
        if [ "$screen" != "$previous" ]; then
            previous=$screen
            since=$(now_us)
        elif (($(now_us) - since >= quiet_us)); then
            keep "$name"
            return 0
        fi
        if ((SECONDS >= deadline)); then
            return 1
        fi
        sleep 0.03
    done
}

# press X Y [RECT]: puts a finger down at game pixel (X, Y) and keeps it
# there until the rectangle (the whole screen when none is given) shows a
# change. The game takes the pointer once per tick, so a press is only seen
# if it lasts into a tick; should the game have missed it (a stalled
# machine), the finger is lifted and put down again.
press() {
    local x=$1 y=$2
    shift 2
    local before
    grab "$@" || fail "cannot dump the window"
    before=$screen
    xdotool mousemove --window "$window" $((x * SCALE)) $((y * SCALE))
    for _ in 1 2 3 4 5; do
        xdotool mousedown 1
        if wait_for 4 hash_changed "$before" "$@"; then
            return 0
        fi
        xdotool mouseup 1
        # Seen after all, only late: the finger is up again already.
        if wait_for 1 hash_changed "$before" "$@"; then
            return 0
        fi
    done
    fail "a press at ($x, $y) changed nothing on the screen"
}

lift() {
    xdotool mouseup 1
}

# touch_to_quit X Y: a touch on the credits, which ends the game; lifted and
# given again should the game have missed it.
touch_to_quit() {
    xdotool mousemove --window "$window" $(($1 * SCALE)) $(($2 * SCALE))
    for _ in 1 2 3 4 5; do
        xdotool mousedown 1
        if wait_for 4 eval '! game_running'; then
            xdotool mouseup 1
            return 0
        fi
        xdotool mouseup 1
    done
}

# tap X Y: a touch for screens whose response cannot be seen (no media):
# the finger stays down, and then up, for ten ticks, so that the game sees
# both. Only used in loops that repeat until something else shows that the
# touches arrived.
tap() {
    # The window is gone once a touch has ended the game.
    xdotool mousemove --window "$window" $(($1 * SCALE)) $(($2 * SCALE)) mousedown 1 || return 0
    sleep 0.1
    xdotool mouseup 1
    sleep 0.1
}

# box_middle "LEFT TOP WIDTH HEIGHT": the box's middle, as "X Y".
box_middle() {
    local x y w h
    read -r x y w h <<<"$1"
    echo "$((x + w / 2)) $((y + h / 2))"
}

# cell_place COLUMN ROW: the screen place of a board cell, as "X Y".
cell_place() {
    local x0 y0 cx cy rx ry
    read -r x0 y0 <<<"$CELL_ORIGIN"
    read -r cx cy <<<"$CELL_COLUMN_STEP"
    read -r rx ry <<<"$CELL_ROW_STEP"
    echo "$((x0 + cx * $1 + rx * $2)) $((y0 + cy * $1 + ry * $2))"
}

# The middle of the screen, where a touch is taken on the screens that take
# one anywhere; the middle of menu entry i; the game's buttons. The quit
# button is only drawn while paused: its rectangle, with a margin, tells
# when the paused screen has settled.
read -r MIDDLE_X MIDDLE_Y <<<"$(box_middle "0 0 $SCREEN_W $SCREEN_H")"
menu_middle() {
    box_middle "${MENU_BOXES[$1]}"
}
read -r PAUSE_X PAUSE_Y <<<"$(box_middle "$PAUSE_BOX")"
read -r QUIT_X QUIT_Y <<<"$(box_middle "$QUIT_BOX")"
read -r -a QUIT_RECT <<<"$QUIT_BOX"
QUIT_RECT=($((QUIT_RECT[0] - 2)) $((QUIT_RECT[1] - 2)) $((QUIT_RECT[2] + 4)) $((QUIT_RECT[3] + 4)))

# From a game in play to the end of the game: the pause button, then the
# quit button, which comes in with the paused screen. Pressed before it has
# settled, the quit button's own coming in could pass for the game taking
# the press, and the finger be lifted before the game read it.
pause_and_quit() {
    press "$PAUSE_X" "$PAUSE_Y" "${QUIT_RECT[@]}"
    lift
    wait_stable paused 0.3 "${QUIT_RECT[@]}" || fail "the quit button keeps changing"
    press "$QUIT_X" "$QUIT_Y" "${QUIT_RECT[@]}"
    lift
}

# Touches a menu entry: the highlight appears on the press, the entry opens
# when the finger is lifted there.
choose_menu_entry() {
    local i=$1 box middle
    read -r -a box <<<"${MENU_BOXES[i]}"
    read -r -a middle <<<"$(menu_middle "$i")"
    press "${middle[@]}" "${box[@]}"
    local lit
    grab || fail "cannot dump the window"
    lit=$screen
    lift
    wait_change "$lit" || fail "menu entry $i did not open"
}

# Every picture loads before the splash first draws. Until then the window
# is black, and on a busy machine it can stay so long enough to pass for a
# still screen: a window that has not drawn yet holds a colour or two, the
# splash far more.
splash_drawn() {
    local colours
    shot splash || return 1
    colours=$("$SCREEN_TOOL" colours "$last_shot") || return 1
    [ "${colours%% *}" -gt 16 ]
}

# Splash to menu with one touch; the menu stays in $WORK/menu.xwd.
reach_menu() {
    wait_for "$LIMIT" splash_drawn || fail "the splash never showed a picture"
    wait_stable splash 0.3 || fail "the splash keeps changing"
    press "$MIDDLE_X" "$MIDDLE_Y"
    lift
    wait_stable menu 0.3 || fail "the menu keeps changing"
}

# Opens the table from the menu, keeps it in $WORK/$1.xwd, and touches back
# to the menu.
view_table_from_menu() {
    choose_menu_entry 2
    wait_stable "$1" 0.3 || fail "the table keeps changing"
    press "$MIDDLE_X" "$MIDDLE_Y"
    wait_screen menu-again "$WORK/menu.xwd" || fail "the table did not lead back to the menu"
    lift
}

# key_middle KEY: the middle of a key of the on-screen keyboard, by its
# character (backspace, return and space by name).
key_middle() {
    box_middle "${KEY_BOXES[$1]}"
}

# Touches a key of the on-screen keyboard, by its name as in key_middle, and
# waits for its highlight to go.
type_key() {
    local box middle before
    [ -n "${KEY_BOXES[$1]:-}" ] || fail "no key for $1"
    read -r -a box <<<"${KEY_BOXES[$1]}"
    read -r -a middle <<<"$(key_middle "$1")"
    grab "${box[@]}" || fail "cannot dump the window"
    before=$screen
    press "${middle[@]}" "${box[@]}"
    lift
    # The highlight leaves the key when the finger is lifted.
    wait_for "$LIMIT" hash_is "$before" "${box[@]}" ||
        fail "the key at (${box[0]}, ${box[1]}) stayed highlighted"
}

# Types a name of capital letters, then Return.
type_name() {
    local name=$1 i box
    for ((i = 0; i < ${#name}; i++)); do
        type_key "${name:i:1}"
    done
    read -r -a box <<<"${KEY_BOXES[return]}"
    # shellcheck disable=SC2046
    press $(key_middle return) "${box[@]}"
    lift
}

# The title line of the highscore screen, above where the keyboard slides.
TITLE_RECT=(0 0 "$SCREEN_W" 32)

# From a table screen back to the menu and the table again from there, which
# must show what the REFERENCE dump (a name kept in WORK) shows.
table_from_menu_is() {
    local reference=$1 difference
    press "$MIDDLE_X" "$MIDDLE_Y"
    wait_screen menu-after-game "$WORK/menu.xwd" || fail "the table did not lead back to the menu"
    lift
    choose_menu_entry 2
    wait_stable table-from-menu 0.3 || fail "the table from the menu keeps changing"
    difference=$("$SCREEN_TOOL" diff "$WORK/$reference.xwd" "$WORK/table-from-menu.xwd") ||
        fail "the table from the menu is not the $reference one: $difference"
    note "the table from the menu is the $reference one"
}

# From a table screen back to the menu and out through the credits, which end
# the program with status 0: the test has passed.
leave_through_credits() {
    press "$MIDDLE_X" "$MIDDLE_Y"
    wait_screen menu-end "$WORK/menu.xwd" || fail "the table did not lead back to the menu"
    lift
    choose_menu_entry 3
    touch_to_quit "$MIDDLE_X" "$MIDDLE_Y"
    expect_exit 0
    note "credits ended the program with status 0"
    echo "PASS"
}
