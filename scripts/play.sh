#!/usr/bin/env bash
# Set-up and build, then play: the launcher (with its portal pages served on loopback) on a
# display; without a display, the game runs under Xvfb for a short while and its screenshots
# are saved. Ends with the launcher's or the game's failure, else 0, and leaves nothing it
# started running but a browser it opened for the user.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tree=$root/build/Vestrune
portal_address=127.0.0.1:8148
portal= scratch= keeper= step=

clean_up() {
  if [ -n "$portal" ]; then
    kill "$portal" 2>/dev/null || true
    wait "$portal" 2>/dev/null || true
  fi
  [ -z "$scratch" ] || rm -rf "$scratch"
}

# The process and all it started that still runs, parents first.
process_tree() {
  local child
  echo "$1"
  for child in $(ps -o pid= --ppid "$1"); do process_tree "$child"; done
}

# Ends a step of the set-up or build with all it started: a termination, then a kill for what is
# left after 5 s.
end_step() {
  local pids deadline=$((SECONDS + 5))
  pids=$(process_tree "$step" | paste -sd,)
  kill -TERM ${pids//,/ } 2>/dev/null || true
  while ps -o stat= -p "$pids" | grep -qv '^Z'; do
    if ((SECONDS >= deadline)); then
      kill -KILL ${pids//,/ } 2>/dev/null || true
      break
    fi
    sleep 0.1
  done
  wait "$step" 2>/dev/null || true
}

# A signal ends the running step, or passes on to the keeper (adopt), which ends what it waits
# for; then this script ends with the shell's status for the signal.
stop() {
  [ -z "$step" ] || end_step
  if [ -n "$keeper" ]; then
    kill "$keeper" 2>/dev/null || true
    wait "$keeper" 2>/dev/null || true
  fi
  exit "$1"
}
trap clean_up EXIT
trap 'stop 130' INT
trap 'stop 143' TERM
trap 'stop 129' HUP

# Runs a step in the background and waits for it, so that a signal reaches the trap at once
# (a script waits for a command in the foreground to end before it takes a signal).
run_step() {
  "$@" &
  step=$!
  wait "$step"
  step=
}

run_step "$root/scripts/setup.sh"
run_step "$root/scripts/build.sh"
scratch=$(mktemp -d)

portal_answers() { (exec 3<>"/dev/tcp/${portal_address%:*}/${portal_address##*:}") 2>/dev/null; }

# Serves the portal pages unless another program already answers on the portal's address.
start_portal() {
  if portal_answers; then
    echo "play: $portal_address is taken by another program: the launcher shows its pages, which may not be this tree's." >&2
    return
  fi
  "$root/scripts/serve_portal.sh" "$tree" "$portal_address" >/dev/null 2>"$scratch/portal.log" &
  portal=$!
  local deadline=$((SECONDS + 10))
  until portal_answers; do
    if ! kill -0 "$portal" 2>/dev/null || ((SECONDS >= deadline)); then
      echo "play: the portal server did not start on $portal_address: $(tail -n 1 "$scratch/portal.log")" >&2
      return
    fi
    sleep 0.1
  done
}

# Closed without starting the game, the launcher opens the portal's statistics page in the web
# browser through xdg-open, which ends at once or runs the browser until the user closes it. The
# portal is kept until the page has been asked for, at most $statistics_page_seconds after the
# launcher closed; the keeper waits $opener_seconds of those for xdg-open to end, and stops
# waiting for one that runs the browser, which is the user's.
statistics_page_seconds=20 opener_seconds=5
keep_portal_for_statistics_page() {
  [ -n "$portal" ] && grep -Eqsx 'xdg-open (0|running)' "$scratch/left.txt" || return 0
  local deadline=$((SECONDS + statistics_page_seconds - opener_seconds))
  until grep -q '"GET /stats/' "$scratch/portal.log"; do
    ((SECONDS < deadline)) || return 0
    sleep 0.2
  done
}

# Runs adopt with the given arguments in the background and waits for it, so that a signal
# reaches the trap at once; adopt passes it on to all it waits for.
run_kept() {
  local status=0
  "$root/build/tools/adopt/adopt" "$@" &
  keeper=$!
  wait "$keeper" || status=$?
  keeper=
  return "$status"
}

play_on_display() {
  start_portal
  # The launcher starts the game (or opens a page) and ends without waiting for it: adopt waits
  # for what it left running, and ends with the launcher's failure or the game's.
  local status=0
  cd "$tree"
  run_kept --status-of Vestrune --others-for "$opener_seconds" --report "$scratch/left.txt" ./launcher || status=$?
  keep_portal_for_statistics_page
  return "$status"
}

# Plays on an Xvfb of its own, after the line $1 that says why.
play_headless() {
  local shots=$root/build/screenshots/play seconds=${PLAY_SECONDS:-16}
  mkdir -p "$shots"
  rm -f "$shots"/*.png
  echo "$1: running the game under Xvfb, with the autoplay race for $seconds s."
  # Xvfb's and the demonstration's temporary files go into the scratch folder, which goes on
  # every way out (xvfb-run ended by a signal leaves its own behind).
  TMPDIR=$scratch run_kept xvfb-run -a -s "-screen 0 1024x768x24" \
    "$root/scripts/play_headless.sh" "$tree" "$shots" "$seconds" "$root/build/tests/e2e/close_window"
  echo "Screenshots of what the game showed: $shots"
  ls "$shots"
}

# A display that has gone (a stale DISPLAY) refuses the connection or never answers it.
display_answers() { timeout 5 xdpyinfo >/dev/null 2>&1; }

if [ -n "${WAYLAND_DISPLAY:-}" ]; then
  play_on_display
elif [ -z "${DISPLAY:-}" ]; then
  play_headless "No display"
elif display_answers; then
  play_on_display
else
  play_headless "The display $DISPLAY does not answer"
fi
