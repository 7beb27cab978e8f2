#!/usr/bin/env bash
# End to end: a game whose window loses the focus to another window sleeps, using next to no
# processor time (utime + stime of all its threads, from /proc), until the focus comes back; it
# then runs and answers the menu again, and a close while it is unfocused ends it with code 0.
# Usage: unfocused_game.sh <tree> <close_window tool>
set -euo pipefail
tree=$1 close_window=$2
[ -n "${DISPLAY:-}" ] || { echo "no X display: skipped"; exit 77; }

scratch=$(mktemp -d)
game= other=
source "$(dirname "$0")/window_probes.sh"
trap 'kill_game; [ -z "$other" ] || kill "$other" 2>/dev/null || true; rm -rf "$scratch"' EXIT
fresh_tree
export XDG_RUNTIME_DIR=$scratch/runtime SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null

# A game that sleeps stays far below this share of one core; one that spins takes a whole core,
# and a busy machine only lowers what it gets.
IDLE_LIMIT=10 # percent
ticks_per_second=$(getconf CLK_TCK)

# The game's processor use over the next two seconds, in percent of one core, into $percent.
measure() {
  local ticks_before start ticks_after
  ticks_before=$(awk '{print $14 + $15}' "/proc/$game/stat")
  start=$EPOCHREALTIME
  sleep 2
  ticks_after=$(awk '{print $14 + $15}' "/proc/$game/stat")
  percent=$(awk -v ticks=$((ticks_after - ticks_before)) -v hz="$ticks_per_second" -v start="$start" \
    -v end="$EPOCHREALTIME" 'BEGIN { printf "%d", 100 * ticks / hz / (end - start) }')
}
idle() { measure; [ "$percent" -lt "$IDLE_LIMIT" ]; }
running() { measure; [ "$percent" -ge "$IDLE_LIMIT" ]; }

other_window() { other_id=$(xdotool search --name '^Another window$' 2>/dev/null | head -1); [ -n "$other_id" ]; }
# Gives the focus to another window, as a player switching to another program does, and waits
# for the game to fall asleep.
focus_elsewhere() {
  xdotool windowfocus --sync "$other_id"
  wait_for 60 idle || fail "unfocused, the game kept using $percent % of a core"
  echo "unfocused: $percent % of a core"
}

start_game
sleep 1
xdotool key --window "$window" Return
await "$PAGE_LIMIT" "the create-player page" shows "$orange" 420 330 780 340
xdotool windowfocus --sync "$window"
xmessage -name vestrune-test -title 'Another window' -geometry 200x50+0+0 'another program' &
other=$!
await "$STEP_LIMIT" "the other window" other_window

focus_elsewhere
xdotool windowfocus --sync "$window"
wait_for "$STEP_LIMIT" running || fail "with the focus back, the game stayed asleep ($percent % of a core)"
echo "focused again: $percent % of a core"
# DONE with the default name: the main menu shows that the game answers again.
click 600 500
await "$STEP_LIMIT" "the main menu after DONE" main_menu

focus_elsewhere
close_game
echo "ok: asleep while unfocused, awake with the focus back, closed while unfocused"
