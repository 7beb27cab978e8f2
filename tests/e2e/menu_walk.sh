#!/usr/bin/env bash
# End to end through the menu, as a player: skip the splash, create a player, start a quick race
# and leave it through the in-race menu, change an option, look at the best results, run the
# demonstration and end it, and end the game through EXIT GAME (code 0). Checks the profile file
# with the typed name, the option change and the master volume in Game.ini; screenshots of each step.
# Usage: menu_walk.sh <tree> <screenshot folder>
set -euo pipefail
tree=$1 shots=$2
[ -n "${DISPLAY:-}" ] || { echo "no X display: skipped"; exit 77; }

scratch=$(mktemp -d)
game=
source "$(dirname "$0")/window_probes.sh"
trap 'kill_game; rm -rf "$scratch"' EXIT
cp -r "$tree" "$scratch/tree"
cd "$scratch/tree"
rm -rf Game.ini Save debug.txt play.url
mkdir -p "$scratch/runtime" "$shots"
rm -f "$shots"/*.png
export XDG_RUNTIME_DIR=$scratch/runtime SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null

shot() { import -window root "$shots/$1.png" 2>/dev/null || true; }
key() { xdotool key --window "$window" "$1"; sleep 0.3; }
profile_has_name() { [ -f Save/Profile01.sav ] && [ "$(head -c 16 Save/Profile01.sav | tr -d '\0')" = "$1" ]; }
# The menu's orange (255, 128, 0) as idle orange buttons show it.
idle_orange='1(6[0-9]|70),(7[6-9]|8[0-8]),[0-5]'

start_game
sleep 1
shot 01-splash
key Return
# The world loads after the splash; the name page's orange frame shows it is up.
await "$PAGE_LIMIT" "the create-player page" shows "$orange" 420 330 780 340
shot 02-create-player

# Name entry: the default name away, a new one typed, DONE.
for _ in 1 2 3 4 5 6; do key BackSpace; done
xdotool type --window "$window" --delay 100 Walker
sleep 0.5
shot 03-name-typed
click 600 500
await "$STEP_LIMIT" "Save/Profile01.sav holding the typed name" profile_has_name Walker
shot 04-main-menu

# Quick race: START!, then Esc and EXIT RACE once it runs.
click 600 300
shot 05-quick-race
click 600 485
sleep 4
shot 06-race
# Esc opens the in-race menu once the race runs (its orange EXIT RACE caption); each press waits
# long enough for a slow frame, since a second press would close the menu again.
in_race_menu() { key Escape; wait_for 5 shows "$idle_orange" 320 255 480 285; }
await "$PAGE_LIMIT" "the in-race menu after Esc" in_race_menu
shot 07-in-race-menu
click 400 270
sleep 1
shot 08-back-in-menu

# Options: Blur off and accept (only reachable from the main menu, so the race was left).
grep -q '^Blur=1' Game.ini || fail "Game.ini does not hold the default Blur=1"
click 600 370
click 600 370
click 590 400
shot 09-graphics
click 600 500
await "$STEP_LIMIT" "Blur=0 in Game.ini after ACCEPT" grep -q '^Blur=0' Game.ini
# The fades of the menu and the race drove the master volume and left it where it was.
grep -q '^Master=100' Game.ini || fail "the fades left Master=$(sed -n 's/^Master=//p' Game.ini) in Game.ini"
click 600 540

# Best results, left with Esc; the demonstration, ended with Esc.
click 600 410
shot 10-best-results
key Escape
click 600 440
sleep 4
shot 11-autoplay
key Escape
sleep 1
shot 12-main-menu-again

click 600 540
end_game "the game's end after EXIT GAME"
profile_has_name Walker || fail "Save/Profile01.sav lost the name"
echo "ok: menu walk through race, options, best results and autoplay; screenshots in $shots"
