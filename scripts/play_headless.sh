#!/usr/bin/env bash
# Runs the game on the current (virtual) X display as a short demonstration, in a fresh copy of
# the tree as on a first start: skips the splash, creates the default player, starts the
# autoplay race, and saves a screenshot of each page and every 2 s of the race. Each step waits
# for the page it needs, up to the limits of the end-to-end scripts; closing the window at the
# end must end the game with code 0.
# Usage: play_headless.sh <tree> <screenshot folder> <seconds> <close_window tool>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tree=$1 shots=$(realpath -m "$2") seconds=$3 close_window=$(realpath "$4")
scratch=$(mktemp -d)
game=
source "$here/../tests/e2e/window_probes.sh"
trap 'kill_game; rm -rf "$scratch"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
cp -r "$tree" "$scratch/tree"
cd "$scratch/tree"
rm -rf Game.ini Save debug.txt play.url
mkdir -m 700 "$scratch/runtime"
export XDG_RUNTIME_DIR=$scratch/runtime SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null

shot=0
snapshot() {
  shot=$((shot + 1))
  import -window root "$shots/$(printf "%02d-%s.png" "$shot" "$1")" 2>/dev/null || true
}
racing() { ! main_menu && ! loading_screen && lit 200 250 600 450; }

start_game
await "$PAGE_LIMIT" "the splash" shows "$anything" 300 200 500 400
snapshot splash
xdotool key --window "$window" Return
await "$PAGE_LIMIT" "the create-player page" shows "$orange" 420 330 780 340
snapshot player
click 600 500 # DONE: the player "Player"
await "$STEP_LIMIT" "the main menu" main_menu
snapshot main-menu
click 600 440 # AUTOPLAY
await "$PAGE_LIMIT" "the autoplay race on screen" racing
for ((t = 0; t <= seconds; t += 2)); do
  snapshot "autoplay-$(printf %02d "$t")s"
  sleep 2
done
close_game
