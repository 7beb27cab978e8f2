#!/usr/bin/env bash
# End to end: the game program in a fresh copy of the runnable tree, on the X display of the
# test run. First start writes the default Game.ini; a start with "Debug out" = 1 writes
# debug.txt; closing the window ends the program with code 0.
# Usage: game_start_and_close.sh <tree> <close_window tool> <screenshot folder>
set -euo pipefail
tree=$1 close_window=$2 shots=$3
[ -n "${DISPLAY:-}" ] || { echo "no X display: skipped"; exit 77; }

scratch=$(mktemp -d)
game=
source "$(dirname "$0")/window_probes.sh"
trap 'kill_game; rm -rf "$scratch"' EXIT
cp -r "$tree" "$scratch/tree"
cd "$scratch/tree"
# A fresh install: what a game played in the build tree wrote there is not part of it.
rm -rf Game.ini Save debug.txt play.url
mkdir -p "$scratch/runtime" "$shots"
export XDG_RUNTIME_DIR=$scratch/runtime SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null

# Starts the game, waits for its window, takes a screenshot and closes it: it must end with code 0.
run_once() {
  start_game
  sleep 1
  import -window root "$shots/$1" 2>/dev/null || true
  close_game
}

case=first-start
run_once first-start.png
grep -q '^Act01=38' Game.ini && grep -q '^Master=100' Game.ini || fail "first start did not write the default settings"
[ ! -e debug.txt ] || fail "debug.txt written with debug output off"

printf '[Misc]\nDebug out=1\n' >> Game.ini
sed -i 's/^\[Video\]$/[Video]\nWindowed=1/' Game.ini
case=debug-start
run_once debug-start.png
[ -e debug.txt ] || fail "no debug.txt with Debug out = 1"
grep -q '^Windowed=1' Game.ini || fail "the hand-set Windowed line was lost"
echo "ok: first start, debug start and close; screenshots in $shots"
