# Sourced by the scripts that drive the game on an X display: waits for the game's window and
# clicks at points of its 800 x 600 virtual screen. Sets window, WIDTH and HEIGHT.

# Waits up to the given tenths of a second for the window named Vestrune.
wait_for_game_window() {
  window=
  for _ in $(seq "$1"); do
    window=$(xdotool search --name '^Vestrune$' 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "the game opened no window"; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$window")"
}

click() {
  xdotool mousemove --window "$window" $(($1 * WIDTH / 800)) $(($2 * HEIGHT / 600))
  sleep 0.3; xdotool mousedown 1; sleep 0.1; xdotool mouseup 1
}
