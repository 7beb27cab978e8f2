#!/usr/bin/env bash
# End to end: the play command as the README writes it (scripts/play.sh), on the X display of the
# test run, each case in a session of its own. The launcher is closed (it then opens the
# statistics page through a stand-in browser that asks for it two seconds later), the session is
# interrupted as Ctrl-C would, or the command alone is asked to terminate; each case checks the
# command's exit status, that nothing of its session is left running and that nothing listens on
# the portal's address. A browser that xdg-open runs in the foreground is the user's: the command
# ends once the page has been served, and leaves it running. A portal address taken by another
# program is named in one line, and that program is left alone. Terminated during a long build,
# the command ends at once, and so does the build. Last, without a display or with one that does
# not answer, the autoplay race is played under Xvfb and its pages are saved, or the command is
# asked to terminate during it. No case may leave anything in the command's temporary folder.
# Usage: play_command.sh <source root> <close_window tool>
set -euo pipefail
root=$1 close_window=$2
[ -n "${DISPLAY:-}" ] || { echo "no X display: skipped"; exit 77; }

scratch=$(mktemp -d)
play= blocker=
source "$(dirname "$0")/window_probes.sh"
end_all() {
    [ -z "$play" ] || kill -9 -- "-$play" 2>/dev/null || true
    [ -z "$blocker" ] || kill "$blocker" 2>/dev/null || true
    rm -rf "$scratch"
}
trap end_all EXIT
portal=127.0.0.1:8148
portal_answers() { (exec 3<>"/dev/tcp/${portal%:*}/${portal##*:}") 2>/dev/null; }
portal_answers && { echo "$portal is taken before the test: skipped"; exit 77; }

# The browser: xdg-open hands the page over after half a second, as the real one takes a moment
# to find the browser; the browser asks for it two seconds later and records the answer. With
# BROWSER_IN_FOREGROUND, xdg-open runs the browser and ends with it: the browser stays open (a
# sleep; its pid and xdg-open's go to $BROWSER_PIDS) until the user closes it.
mkdir "$scratch/bin"
cat >"$scratch/bin/xdg-open" <<'EOF'
#!/bin/bash
url=$1 address=${1#http://} answer=none
host=${address%%/*}
browse() {
  sleep 2
  if exec 3<>"/dev/tcp/${host%:*}/${host##*:}"; then
    printf 'GET /%s HTTP/1.0\r\n\r\n' "${address#*/}" >&3
    read -r _ answer _ <&3 || true
  fi
  echo "$url $answer" >>"$BROWSER_LOG"
}
sleep 0.5
if [ -n "${BROWSER_IN_FOREGROUND:-}" ]; then
  browse 2>/dev/null
  sleep 300 &
  echo "$$ $!" >"$BROWSER_PIDS"
  wait
else
  browse 2>/dev/null &
fi
EOF
chmod +x "$scratch/bin/xdg-open"
export PATH=$scratch/bin:$PATH BROWSER_LOG=$scratch/browser.log BROWSER_PIDS=$scratch/browser.pids
mkdir "$scratch/play-tmp"

# Starts the play command in a session of its own (which $play names) and waits for the
# launcher's window; its output goes to $scratch/play.log.
start_play() {
    rm -f "$BROWSER_LOG"
    TMPDIR=$scratch/play-tmp setsid env --default-signal=INT "$root/scripts/play.sh" >"$scratch/play.log" 2>&1 &
    play=$!
    await 300 "the launcher's window" window_up
}

play_ended() { case $(ps -o stat= -p "$play") in "" | Z*) true ;; *) false ;; esac; }
nothing_left() { ! ps -o pid= -s "$play" | grep -q .; }

# Waits for the play command's end and checks its status $1 and that it left nothing behind.
expect_end() {
    local code=0
    await "$END_LIMIT" "the play command's end" play_ended
    wait "$play" || code=$?
    [ "$code" = "$1" ] || fail "the play command ended with status $code, not $1: $(tail -n 5 "$scratch/play.log")"
    await 5 "the end of everything the play command started" nothing_left
    play=
    [ -z "$(ls -A "$scratch/play-tmp")" ] || fail "left in the temporary folder: $(ls "$scratch/play-tmp")"
}

case=close
start_play
"$close_window" Vestrune || fail "no launcher window to close"
expect_end 0
portal_answers && fail "something still listens on $portal"
grep -qx "http://$portal/stats/vestrune.html 200" "$BROWSER_LOG" ||
    fail "the statistics page was not served to the browser: $(cat "$BROWSER_LOG" 2>/dev/null)"

case=interrupt
start_play
kill -INT -- "-$play"
expect_end 130
portal_answers && fail "something still listens on $portal"

case=terminate
start_play
kill -TERM "$play"
expect_end 143
portal_answers && fail "something still listens on $portal"

case=foreground-browser
export BROWSER_IN_FOREGROUND=1
start_play
unset BROWSER_IN_FOREGROUND
"$close_window" Vestrune || fail "no launcher window to close"
await 30 "the play command's end while the browser is open" play_ended
grep -qx "http://$portal/stats/vestrune.html 200" "$BROWSER_LOG" ||
    fail "the statistics page was not served to the browser: $(cat "$BROWSER_LOG" 2>/dev/null)"
read -r opener browser <"$BROWSER_PIDS"
kill -0 "$opener" "$browser" || fail "the browser was ended"
kill "$browser"
expect_end 0
portal_answers && fail "something still listens on $portal"

case=taken-address
mkdir "$scratch/other"
python3 -m http.server "${portal##*:}" --bind "${portal%:*}" --directory "$scratch/other" >/dev/null 2>&1 &
blocker=$!
await 10 "the other program on $portal" portal_answers
start_play
"$close_window" Vestrune || fail "no launcher window to close"
expect_end 0
grep -q "^play: $portal is taken by another program" "$scratch/play.log" ||
    fail "no line on the taken address: $(tail -n 5 "$scratch/play.log")"
kill -0 "$blocker" || fail "the other program on $portal was ended"
kill "$blocker"
blocker=

# The build takes minutes (a stand-in cmake whose work runs in a process of its own, as ninja's
# does); the command is asked to terminate during it.
case=terminate-build
mkdir "$scratch/slow-build"
printf '#!/bin/bash\nsleep 300 &\necho $! >"$BUILD_PID"\nwait\n' >"$scratch/slow-build/cmake"
chmod +x "$scratch/slow-build/cmake"
export BUILD_PID=$scratch/build.pid
TMPDIR=$scratch/play-tmp PATH=$scratch/slow-build:$PATH setsid env --default-signal=INT "$root/scripts/play.sh" \
    >"$scratch/play.log" 2>&1 &
play=$!
build_started() { [ -s "$BUILD_PID" ]; }
await 120 "the build's start" build_started
kill -TERM "$play"
await 15 "the play command's end after a termination during the build" play_ended
expect_end 143

# Without a display, or with one that does not answer ($2), the command plays the autoplay race
# under an Xvfb of its own, or is asked to terminate once the splash has been saved.
start_headless_play() {
    rm -f "$root"/build/screenshots/play/*.png
    TMPDIR=$scratch/play-tmp setsid env -u DISPLAY ${2:+DISPLAY=$2} PLAY_SECONDS="$1" "$root/scripts/play.sh" \
        >"$scratch/play.log" 2>&1 &
    play=$!
}
case=no-display
start_headless_play 2
await 300 "the play command's end" play_ended
expect_end 0
grep -q "^No display: running the game under Xvfb" "$scratch/play.log" ||
    fail "no line on the missing display: $(grep -m 1 "under Xvfb" "$scratch/play.log")"
for page in splash player main-menu autoplay-00s autoplay-02s; do
    ls "$root"/build/screenshots/play/*-$page.png >/dev/null 2>&1 || fail "no screenshot of $page"
done

# X display 2148 is TCP port 8148, where the other program takes the connection and never answers.
case=silent-display-terminate
python3 -m http.server "${portal##*:}" --bind "${portal%:*}" --directory "$scratch/other" >/dev/null 2>&1 &
blocker=$!
await 10 "the other program on $portal" portal_answers
start_headless_play 30 "${portal%:*}:2148"
splash_saved() { ls "$root"/build/screenshots/play/*-splash.png >/dev/null 2>&1; }
await 300 "the splash's screenshot" splash_saved
grep -q "^The display ${portal%:*}:2148 does not answer: running the game under Xvfb" "$scratch/play.log" ||
    fail "no line on the display that does not answer: $(grep -m 1 "under Xvfb" "$scratch/play.log")"
kill -TERM "$play"
expect_end 143
kill "$blocker"
blocker=
echo "ok: the play command ends with the launcher closed, interrupted or terminated, during the build, and without a display or with one that does not answer, and leaves nothing behind but the user's browser"
