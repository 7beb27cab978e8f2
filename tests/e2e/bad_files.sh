#!/usr/bin/env bash
# End to end: the game started over settings and save files a player may have (special files,
# other line ends, a byte-order mark, links, damaged profiles), one case a fresh copy of the tree.
# Each case must reach its menu page, close with code 0 and leave the file as the case says.
# Last, the game is killed while one of its message boxes is open: the box must end with it.
# Usage: bad_files.sh <tree> <close_window tool> <screenshot folder>
set -euo pipefail
tree=$1 close_window=$2 shots=$3
[ -n "${DISPLAY:-}" ] || { echo "no X display: skipped"; exit 77; }

scratch=$(mktemp -d)
game= case=
source "$(dirname "$0")/window_probes.sh"
trap 'kill_game; rm -rf "$scratch"' EXIT
mkdir -p "$shots"
export SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null XDG_RUNTIME_DIR=$scratch/runtime
cream='255,255,204'
# The page's cream title: "SELECT PROFILE:" on the profile page, "ENTER YOUR NAME:" on name entry.
on_page() {
    case $1 in
        profiles) shows "$cream" 480 190 720 210 ;;
        name) shows "$cream" 480 290 720 310 ;;
    esac
}

# Starts the game in a fresh tree after the case's set-up, skips the splash and waits for the
# page the case expects.
start() {
    local page=$1
    fresh_tree_for_case
    start_game
    sleep 1
    xdotool key --window "$window" Return
    wait_for "$PAGE_LIMIT" on_page "$page" || {
        import -window root "$shots/$case.png" 2>/dev/null
        fail "the $page page: not within $PAGE_LIMIT s"
    }
    import -window root "$shots/$case.png" 2>/dev/null || true
}

setup_fifo_ini() { mkfifo Game.ini; }
check_fifo_ini() { [ -p Game.ini ]; }

setup_device_ini() { ln -s /dev/zero Game.ini; }
check_device_ini() { [ "$(readlink Game.ini)" = /dev/zero ]; }

setup_cr_ini() { printf '[Video]\rWindowed=1\rMode=100\r[Misc]\rDebug out=0\r[Controls]\rAct01=87\r' >Game.ini; }
check_cr_ini() {
    [ "$(tr -cd '\n' <Game.ini | wc -c)" = 0 ] && [ "$(tr '\r' '\n' <Game.ini | grep -c '^\[Video\]$')" = 1 ] &&
        tr '\r' '\n' <Game.ini | grep -qx 'Windowed=1' && tr '\r' '\n' <Game.ini | grep -qx 'Act01=87'
}

setup_bom_ini() { printf '\xEF\xBB\xBF[Video]\nWindowed=1\n[Controls]\nAct01=87\n' >Game.ini; }
check_bom_ini() {
    [ "$(head -c 3 Game.ini | od -An -tx1 | tr -d ' ')" = efbbbf ] && [ "$(grep -c '\[Video\]' Game.ini)" = 1 ] &&
        grep -qx 'Windowed=1' Game.ini && grep -qx 'Act01=87' Game.ini
}

setup_linked_ini() { mkdir settings && printf '[Controls]\nAct01=87\n' >settings/Game.ini && ln -s settings/Game.ini Game.ini; }
# The first start writes the defaults: through the link, keeping the hand-set key.
check_linked_ini() { [ -L Game.ini ] && grep -qx 'Master=100' settings/Game.ini && grep -qx 'Act01=87' settings/Game.ini; }

setup_fifo_profile() { mkdir Save && mkfifo Save/Profile01.sav; }
check_fifo_profile() { [ -p Save/Profile01.sav ]; }

setup_damaged_profile() { mkdir Save && printf 'broken' >Save/Profile01.sav; }
check_damaged_profile() { [ "$(cat Save/Profile01.sav)" = broken ]; }

cases=(
    "fifo_ini name"
    "device_ini name"
    "cr_ini name"
    "bom_ini name"
    "linked_ini name"
    "fifo_profile profiles"
    "damaged_profile profiles"
)
for entry in "${cases[@]}"; do
    read -r case page <<<"$entry"
    start "$page"
    close_game
    "check_$case" || fail "the file was not left as it should be"
    echo "ok: $case"
done

# A message box open: "Save" is a file, so creating the first profile fails with a box. Killing
# the game must end the box's process too and take the game's window off the display, and the
# file stays.
case=box_on_kill
setup_box_on_kill() { printf 'not a folder' >Save; }
start name
click 600 500
box_process() { box=$(pgrep -P "$game" | head -1); [ -n "$box" ]; }
await "$STEP_LIMIT" "a message box process after the failed profile creation" box_process
kill -9 "$game"
wait "$game" 2>/dev/null || true
game=
box_gone() { ! kill -0 "$box" 2>/dev/null; }
wait_for "$END_LIMIT" box_gone || { kill -9 "$box"; fail "the message box outlived the game"; }
window_gone() { ! window_up; }
await "$END_LIMIT" "the game's window off the display" window_gone
[ "$(cat Save)" = 'not a folder' ] || fail "Save was changed"
echo "ok: $case"
echo "ok: every bad file case; screenshots in $shots"
