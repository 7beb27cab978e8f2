# Shared by the end-to-end scripts (sourced): starting and closing the game, waiting for its
# steps, its window and its pixels. Uses the caller's $scratch folder, $tree, $case (when it runs
# cases) and $close_window tool; sets and reads $game, $window, $width and $height.

# How long each step may take. The limits hold for the sanitized build on a loaded machine, which
# starts several times slower than the plain one; each wait ends as soon as its step is done.
WINDOW_LIMIT=120 # from the start to the game's window
PAGE_LIMIT=120   # to a menu page: the splash, the world's loading or a race's start lie between
STEP_LIMIT=30    # to what a click or a key leads to on a page that is already up
END_LIMIT=60     # from closing the window (or EXIT GAME) to the program's end

# Ends the script: which step failed, what the game printed and, while it still runs, where its
# threads wait.
fail() {
    echo "FAIL${case:+ ($case)}: $*"
    echo "--- game output"
    tail -n 60 "$scratch/game.log" 2>/dev/null || true
    [ -f debug.txt ] && { echo "--- debug.txt"; tail -n 60 debug.txt; }
    [ -n "${game:-}" ] && ! ended && where_game_waits
    exit 1
}

where_game_waits() {
    echo "--- the running game ($game) waits in $(cat "/proc/$game/wchan" 2>/dev/null)"
    command -v gdb >/dev/null || return 0
    timeout 120 gdb -batch -p "$game" -ex 'thread apply all bt 12' 2>/dev/null | grep -E '^(Thread|#)' || true
}

# Waits up to $1 seconds for the command that follows to succeed.
wait_for() {
    local deadline=$((SECONDS + $1)); shift
    until "$@"; do ((SECONDS < deadline)) || return 1; sleep 0.1; done
}

# Waits up to $1 seconds for the command that follows; running out fails the script with the
# step's name $2.
await() {
    local limit=$1 step=$2; shift 2
    wait_for "$limit" "$@" || fail "$step: not within $limit s"
}

window_up() { window=$(xdotool search --name '^Vestrune$' 2>/dev/null | head -1); [ -n "$window" ]; }
ended() { ! kill -0 "$game" 2>/dev/null; }
window_up_or_ended() { window_up || ended; }

# Makes a fresh copy of $tree the current folder, without what a game played there wrote, and
# empties $scratch/runtime.
fresh_tree() {
    rm -rf "$scratch/tree" "$scratch/runtime"
    cp -r "$tree" "$scratch/tree"
    mkdir -p "$scratch/runtime"
    cd "$scratch/tree"
    rm -rf Game.ini Save debug.txt play.url
}

# A fresh tree, then the case's own set-up, setup_$case.
fresh_tree_for_case() {
    fresh_tree
    "setup_$case"
}

# Starts the game of the current folder, its output into $scratch/game.log, and waits for its
# window. Now and then the X server turns the game's display connection away at start-up ("x11
# not available"); that start is tried again, up to three times in all.
start_game() {
    local tries=3
    while :; do
        ./Data/Vestrune >"$scratch/game.log" 2>&1 &
        game=$!
        await "$WINDOW_LIMIT" "no window named Vestrune" window_up_or_ended
        # A second search may miss the window while the game changes its windows: the first
        # one's answer decides.
        [ -n "$window" ] && break
        wait "$game" || true
        game=
        grep -q 'x11 not available' "$scratch/game.log" && ((--tries > 0)) ||
            fail "the game ended before its window came up"
    done
    eval "$(xdotool getwindowgeometry --shell "$window")"
    width=$WIDTH height=$HEIGHT
}

# Closes the game's window as the window manager would and waits for the program's end, which
# must come with code 0.
close_game() {
    "$close_window" Vestrune || fail "no window to close"
    end_game "the game's end after its window was closed"
}

# Waits for the program's end (step $1) and checks its code.
end_game() {
    await "$END_LIMIT" "$1" ended
    local code=0
    wait "$game" || code=$?
    game=
    [ "$code" = 0 ] || fail "the game ended with code $code"
}

# A game that has already ended leaves nothing to kill (and under set -e a failed kill would end
# the caller's clean-up).
kill_game() { [ -z "${game:-}" ] || kill -9 "$game" 2>/dev/null || true; }

# A click at a point of the 800 by 600 virtual screen, held long enough for a slow frame.
click() {
    xdotool mousemove --window "$window" $(($1 * width / 800)) $(($2 * height / 600))
    sleep 0.3
    xdotool mousedown 1; sleep 0.1; xdotool mouseup 1
    sleep 0.8
}

# Colours as the probes read them (srgb patterns): the menu's orange (255, 128, 0) of page
# frames, anything but black, the loading screen's text (255, 150, 100) and the main menu's gold
# (153, 127, 51) of "CURRENT RACER:".
orange='2(4[0-9]|5[0-5]),1(1[0-9]|2[0-9]|3[0-9]),([0-9]|1[0-9])'
anything='([1-9][0-9]*,[0-9]+,[0-9]+|[0-9]+,[1-9][0-9]*,[0-9]+|[0-9]+,[0-9]+,[1-9][0-9]*)'
loading='2(4[0-9]|5[0-5]),1[4-5][0-9],(9[0-9]|10[0-9])'
gold='1(4[5-9]|5[0-9]|6[0-2]),1(2[0-9]|3[0-4]),(4[5-9]|5[0-8])'

# Crops the window's picture to the virtual-screen box $1 $2 $3 $4 into $scratch/box.png.
capture_box() {
    local x=$(($1 * width / 800)) y=$(($2 * height / 600))
    local w=$((($3 - $1) * width / 800)) h=$((($4 - $2) * height / 600))
    import -window "$window" "$scratch/probe.png" 2>/dev/null &&
        convert "$scratch/probe.png" -crop "${w}x${h}+${x}+${y}" +repage "$scratch/box.png"
}

# True when the window shows at least 20 pixels matching the srgb pattern $1 in the
# virtual-screen box $2 $3 $4 $5.
shows() {
    capture_box "$2" "$3" "$4" "$5" || return 1
    [ "$(convert "$scratch/box.png" -depth 8 txt:- | grep -cE "srgb\\($1\\)")" -ge 20 ]
}

# True when the virtual-screen box $1 $2 $3 $4 is lit: a scene on screen, not a fade to black.
lit() {
    capture_box "$@" || return 1
    [ "$(convert "$scratch/box.png" -colorspace Gray -format '%[fx:mean > 0.05]' info:)" = 1 ]
}

loading_screen() { shows "$loading" 560 545 740 580; }
main_menu() { shows "$gold" 540 170 660 186; }
