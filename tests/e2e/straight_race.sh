#!/usr/bin/env bash
# End to end: the game set to start straight into a race ("Game menu" = 0). It races on the first
# location and closes with code 0. With that location's file missing from its pack, the box
# "Load location error!" stays up until it is answered, no race runs, and the program ends with
# code 1.
# Usage: straight_race.sh <tree> <close_window tool>
set -euo pipefail
tree=$1 close_window=$2
[ -n "${DISPLAY:-}" ] || { echo "no X display: skipped"; exit 77; }

scratch=$(mktemp -d)
game= case=
source "$(dirname "$0")/window_probes.sh"
trap 'kill_game; rm -rf "$scratch"' EXIT
fresh_tree
export XDG_RUNTIME_DIR=$scratch/runtime SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null

# The first start writes the default settings; then straight into a race, with the start-up
# steps written to debug.txt.
case=first-start
start_game
close_game
printf '[Misc]\nGame menu=0\nDebug out=1\n' >>Game.ini

case=race
start_game
race_ran() { grep -q 'first race frame' debug.txt 2>/dev/null; }
await "$PAGE_LIMIT" "the first race frame" race_ran
close_game
echo "ok: straight into a race"

# The first location's entry renamed in the Objects pack's index (names are stored as bytes + 128).
case=no-location
perl -0777 -pi -e '
    sub shifted { join "", map { chr((ord($_) + 128) % 256) } split //, $_[0] }
    my $from = shifted("Data/Locations/01/LocationData.obj");
    my $to = shifted("Data/Locations/09/LocationData.obj");
    s/\Q$from\E/$to/ or die "no entry of the first location\n";
' Data/Objects.hdr
rm -f debug.txt
start_game
# SDL's box names itself where xdotool's search does not look; the window tree lists it.
box_up() { box=$(xwininfo -root -tree | awk '/"CWorld error!"/ { print $1; exit }'); [ -n "$box" ]; }
await "$PAGE_LIMIT" 'the box "Load location error!"' box_up
sleep 1
ended && fail "the game ended before its box was answered"
xdotool key --window "$box" Return
await "$END_LIMIT" "the game's end after its box" ended
code=0
wait "$game" || code=$?
game=
[ "$code" = 1 ] || fail "the game ended with code $code, not 1"
grep -q 'CWorld error!: Load location error!' "$scratch/game.log" || fail "no location message"
race_ran && fail "a race ran without its location"
echo "ok: a missing location ends the start with code 1"
