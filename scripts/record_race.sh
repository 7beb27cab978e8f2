#!/usr/bin/env bash
# Records the sound of a quick race started from the menu, as a player at the keyboard hears it,
# through OpenAL Soft's wave writer, and prints its levels with sox: the whole recording and
# each 10 s (RMS, peak, the speech band 300-3400 Hz and below 300 Hz). The game runs on the
# current (virtual) X display in a fresh copy of the tree: the default player, QUICK RACE,
# START!, then Up held once the race is on screen; each step waits for the page it needs, up to
# the limits of the end-to-end scripts. Music or effects volume 0 records the other part alone.
# Usage: record_race.sh <tree> <out.wav> <music 0-100> <effects 0-100> <seconds of race>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tree=$1 out=$(realpath -m "$2") music=$3 effects=$4 seconds=$5
scratch=$(mktemp -d)
game=
source "$here/../tests/e2e/window_probes.sh"
trap 'kill_game; rm -rf "$scratch"' EXIT
cp -r "$tree" "$scratch/tree"
cd "$scratch/tree"
rm -rf Game.ini Save debug.txt play.url
mkdir -m 700 "$scratch/runtime"
printf '[general]\ndrivers = wave\nfrequency = 44100\nchannels = stereo\nsample-type = int16\n[wave]\nfile = %s\n' \
  "$out" > "$scratch/alsoft.conf"
export XDG_RUNTIME_DIR=$scratch/runtime SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null ALSOFT_CONF=$scratch/alsoft.conf
write_settings() { printf '[Audio]\nAudio=1\nMaster=100\nMusic=%s\nEffects=%s\n' "$music" "$effects" > Game.ini; }

# The first start after a restart resets Game.ini: one start up to its window counts it.
start_game
kill_game; wait "$game" 2>/dev/null || true
write_settings
rm -rf Save

quick_race_page() { shows "$orange" 30 226 200 234; }
racing() { ! quick_race_page && ! loading_screen; }

export ALSOFT_DRIVERS=wave
start_game
await "$PAGE_LIMIT" "the splash" shows "$anything" 300 200 500 400
xdotool key --window "$window" Return
await "$PAGE_LIMIT" "the create-player page" shows "$orange" 420 330 780 340
click 600 500 # DONE: the player "Player"
await "$STEP_LIMIT" "the main menu, the profile saved" test -f Save/Profile01.sav
click 600 300 # QUICK RACE
await "$STEP_LIMIT" "the quick-race page" quick_race_page
click 600 485 # START!
await "$PAGE_LIMIT" "the race on screen" racing
xdotool keydown --window "$window" Up
sleep "$seconds"
xdotool keyup --window "$window" Up
kill "$game"; wait "$game" || true
game=

levels() {
  local peak rms speech low
  read -r peak rms < <(sox "$out" -n trim "$@" stats 2>&1 | awk '/^Pk lev dB/{p=$4} /^RMS lev dB/{r=$4} END{print p, r}')
  speech=$(sox "$out" -n trim "$@" sinc 300-3400 stats 2>&1 | awk '/^RMS lev dB/{print $4}')
  low=$(sox "$out" -n trim "$@" sinc -300 stats 2>&1 | awk '/^RMS lev dB/{print $4}')
  echo "peak $peak dBFS, RMS $rms, speech band $speech, below 300 Hz $low"
}
echo "whole recording: $(levels 0)"
length=$(soxi -D "$out")
for ((t = 0; t < ${length%.*}; t += 10)); do echo "$t s: $(levels $t 10)"; done
