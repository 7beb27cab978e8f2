#!/usr/bin/env bash
# The adopt tool with stand-ins for the launcher and the programs it leaves: a left program is
# waited for and its failure counts when it is named; what a left program starts in turn is not
# waited for, whether it is left before the launcher ends or after; with a limit for the others,
# a left program not named is the user's: waited for up to the limit, never ended; a termination
# is passed on, and a left program that stays is killed.
# Usage: adopt_test.sh <adopt>
set -euo pipefail
adopt=$(realpath "$1")
scratch=$(mktemp -d)
trap 'pkill -9 -f "$scratch/" 2>/dev/null || true; rm -rf "$scratch"' EXIT
cd "$scratch"
passes=0 failures=0

# A stand-in program named $1 running the shell commands $2; the launcher starts the programs
# named in its arguments and ends at once.
stand_in() { printf '#!/bin/sh\n%s\n' "$2" >"$1"; chmod +x "$1"; }
# A sleep the clean-up finds by its path, whose output holds no pipe of the test's open.
ln -s "$(command -v sleep)" nap
stand_in launcher 'for program in "$@"; do LAUNCHER=$$ "$PWD/$program" & done
[ -z "${LAUNCHER_SECONDS:-}" ] || sleep "$LAUNCHER_SECONDS"
exit ${LAUNCHER_STATUS:-0}'
# Lines for a stand-in that waits until the launcher has ended and the stand-in has passed to
# adopt: the launcher's shell reaps what ends before it does, and adopt would never see it.
passed_to_adopt='while [ "$(ps -o ppid= -p $$ | tr -d " ")" = "$LAUNCHER" ]; do sleep 0.05; done'
stand_in game 'trap "echo asked to end >game.log; exit 0" TERM
'"$passed_to_adopt"'
"$PWD/nap" "${GAME_SECONDS:-1}" >/dev/null 2>&1 & wait; echo ran to its end >game.log; exit ${GAME_STATUS:-0}'
stand_in tool "$passed_to_adopt; exit 4"
# The opener starts the browser at once, or (HAND_OVER_LATE) once it has passed to adopt.
stand_in opener '[ -z "${HAND_OVER_LATE:-}" ] || { '"$passed_to_adopt"'; }
"$PWD/nap" 30 >/dev/null 2>&1 & echo $! >browser.pid'
# A wrapper that runs a program in the foreground (as xvfb-run does) and dies by a termination,
# leaving the program to finish its clean-up.
stand_in wrapper '"$PWD/cleaner"'
stand_in cleaner 'trap "\"\$PWD/nap\" 1; echo cleaned up >cleaner.log; exit 0" TERM
"$PWD/nap" 30 >/dev/null 2>&1 & wait'
stand_in stubborn 'trap "" TERM; "$PWD/nap" 30 >/dev/null 2>&1'
# A browser run in the foreground by its opener, open until the user closes it.
stand_in viewer 'echo $$ >viewer.pid; "$PWD/nap" 30 >/dev/null 2>&1'

check() {
    if eval "$2"; then passes=$((passes + 1)); else failures=$((failures + 1)); echo "FAIL: $1: $2"; fi
}

# Runs adopt on the launcher with the programs it is to leave; sets status.
run() {
    rm -f game.log browser.pid report.txt
    status=0
    "$adopt" --status-of game ${OTHERS_FOR:+--others-for "$OTHERS_FOR"} --report report.txt "$scratch/launcher" "$@" \
        2>err.txt || status=$?
}

# Checks the last run: case $1, status $2, the line on stderr $3, the report's lines $4.
expect() {
    local wanted_status=$2 wanted_line=$3 wanted_report=$4
    check "$1: status" '[ "$status" = "$wanted_status" ]'
    check "$1: stderr" '[ "$(cat err.txt)" = "$wanted_line" ]'
    check "$1: report" '[ "$(sort report.txt | tr "\n" ,)" = "$wanted_report" ]'
}

GAME_STATUS=0 run game
expect "the game ends well" 0 "" "game 0,"
check "the game was waited for" '[ "$(cat game.log)" = "ran to its end" ]'
GAME_STATUS=3 run game
expect "the game fails" 3 "game ended with status 3" "game 3,"
GAME_STATUS=3 LAUNCHER_STATUS=5 run game
expect "the launcher fails" 5 "launcher ended with status 5" "game 3,"
run game tool
expect "an unnamed program fails" 0 "" "game 0,tool 4,"

HAND_OVER_LATE=1 run opener
expect "the opener" 0 "" "opener 0,"
check "the opener's browser is left running" 'kill -0 "$(cat browser.pid)"'
kill "$(cat browser.pid)" 2>/dev/null || true
LAUNCHER_SECONDS=2 run opener
check "an opener ended while the launcher ran: status" '[ "$status" = 0 ]'
check "an opener ended while the launcher ran: its browser is left running" 'kill -0 "$(cat browser.pid)"'
kill "$(cat browser.pid)" 2>/dev/null || true

rm -f viewer.pid
GAME_SECONDS=4 OTHERS_FOR=2 run game viewer
expect "the user's program" 0 "" "game 0,viewer running,"
check "the user's program: the game was waited for" '[ "$(cat game.log)" = "ran to its end" ]'
check "the user's program is left running" 'kill -0 "$(cat viewer.pid)"'
kill "$(cat viewer.pid)" 2>/dev/null || true

# A termination passes on to what is waited for; adopt then ends by it.
GAME_SECONDS=30 "$adopt" "$scratch/launcher" game &
keeper=$!
sleep 1
kill -TERM $keeper
status=0
wait $keeper || status=$?
check "terminated: status" '[ "$status" = 143 ]'
check "terminated: the game" '[ "$(cat game.log)" = "asked to end" ]'

# A termination that ends the wrapper: the program it leaves is waited for while it cleans up.
rm -f cleaner.log
"$adopt" "$scratch/wrapper" &
keeper=$!
sleep 1
kill -TERM $keeper
wait $keeper || true
check "terminated wrapper: its program cleaned up" '[ "$(cat cleaner.log 2>/dev/null)" = "cleaned up" ]'

# The user's program is neither ended nor waited for after a termination.
rm -f viewer.pid
"$adopt" --others-for 30 "$scratch/launcher" viewer &
keeper=$!
sleep 1
kill -TERM $keeper
terminated_at=$SECONDS
wait $keeper || true
check "terminated, the user's program: not waited for" '((SECONDS - terminated_at < 10))'
check "terminated, the user's program: left running" 'kill -0 "$(cat viewer.pid)"'
kill "$(cat viewer.pid)" 2>/dev/null || true

# A left program that stays after the termination is killed 10 s later.
"$adopt" --report report.txt "$scratch/launcher" stubborn &
keeper=$!
sleep 1
kill -TERM $keeper
wait $keeper || true
check "stubborn: killed" '[ "$(cat report.txt)" = "stubborn 137" ]'

status=0
"$adopt" ./missing 2>err.txt || status=$?
check "a missing program" '[ "$status" = 127 ] && [ "$(cat err.txt)" = "adopt: cannot run ./missing: No such file or directory" ]'

echo "$passes passed, $failures failed"
[ "$failures" = 0 ]
