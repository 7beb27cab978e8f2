#!/usr/bin/env bash
# End to end: the game started over a damaged install and without a sound device. A start-up
# failure shows its message box; after OK the program ends with code 1 and the box's line on
# stderr, never with a signal and never in a menu that crashes at the first race. Scenery without
# a mesh is no failure: the race started straight away plays without it and closes with code 0.
# Usage: damaged_install.sh <tree> <close_window tool>
set -euo pipefail
tree=$1 close_window=$2
[ -n "${DISPLAY:-}" ] || { echo "no X display: skipped"; exit 77; }

scratch=$(mktemp -d)
game= case=
source "$(dirname "$0")/window_probes.sh"
trap 'kill_game; rm -rf "$scratch"' EXIT
export SDL_VIDEODRIVER=x11 XDG_RUNTIME_DIR=$scratch/runtime

# Renames an entry in a pack's index ($1) from $2 to $3, a name of the same length. Index names
# are stored as bytes + 128.
rename_entry() {
    perl -0777 -pi -e '
        BEGIN { ($from, $to) = map { join "", map { chr((ord($_) + 128) % 256) } split //, $_ } splice(@ARGV, 1, 2) }
        s/\Q$from\E/$to/ or die "no entry $ARGV\n"' "$1" "$2" "$3"
}

# The message boxes up: "<window> <caption>" per line (every named top-level window but the game's).
message_boxes() {
    xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) "\([^"]*\)".*/\1 \2/p' | grep -v ' Vestrune$' || true
}

# Presses OK (Return) on each box as it comes until the game ends; the captions go to
# $scratch/boxes.
ok_boxes_until_end() {
    local deadline=$((SECONDS + PAGE_LIMIT)) id caption
    : >"$scratch/boxes"
    until ended; do
        ((SECONDS < deadline)) || fail "the game did not end within $PAGE_LIMIT s"
        while read -r id caption; do
            xdotool key --window "$id" Return 2>/dev/null && echo "$caption" >>"$scratch/boxes"
        done < <(message_boxes)
        sleep 0.5
    done
}

# A fresh copy of the tree with the case's damage, started with its sound driver.
start() {
    fresh_tree_for_case
    ALSOFT_DRIVERS=$1 start_game
}

setup_no_sound() { :; }
setup_cut_world_pack() { truncate -s -156000 Data/World.pak; }
setup_start_piece_mesh() {
    rename_entry Data/World.hdr Data/Static/Platforms/01/AH_000_1.msh Data/Static/Platforms/01/AH_000_1.msX
}
setup_loop_description() {
    rename_entry Data/Objects.hdr Data/Static/Platforms/01/A1_360_1.obj Data/Static/Platforms/01/A1_360_1.obX
}

# Case, sound driver and the line (an extended pattern) that its box also shows.
failures=(
    "no_sound nosuchdriver Sound error!: DirectSoundCreate8\(\) failed!"
    "cut_world_pack null CWorld error!: Mesh 'Data/Vehicles/0[1-8]/Main\.msh' that a race needs is missing or damaged!"
    "start_piece_mesh null CWorld error!: Mesh 'Data/Static/Platforms/01/AH_000_1\.msh' that a race needs is missing or damaged!"
    "loop_description null CWorld error!: Object 'Data/Static/Platforms/01/A1_360_1\.obj' that a race needs can't be loaded!"
)
for entry in "${failures[@]}"; do
    read -r case driver line <<<"$entry"
    start "$driver"
    ok_boxes_until_end
    code=0
    wait "$game" || code=$?
    game=
    [ "$code" = 1 ] || fail "the game ended with code $code, not 1"
    grep -qxE "$line" "$scratch/game.log" || fail "no line '$line' on stderr"
    grep -qxF "${line%%!:*}!" "$scratch/boxes" || fail "no '${line%%!:*}!' box"
    echo "ok: $case"
done

# Scenery: the start structure without its mesh. Its box is pressed away; the race runs (the
# HUD's orange race time is up) and the window's close ends the game with code 0.
case=scenery_mesh
setup_scenery_mesh() {
    rename_entry Data/World.hdr Data/Static/Structures/01/Start.msh Data/Static/Structures/01/Start.msX
    printf '[Misc]\nGame menu=0\n' >Game.ini
}
start null
race_time_up() {
    ! ended || fail "the game ended before its race ran"
    while read -r id _; do xdotool key --window "$id" Return 2>/dev/null || true; done < <(message_boxes)
    shows '255,155,0' 0 0 200 40
}
await "$PAGE_LIMIT" "the race without the start structure" race_time_up
close_game
echo "ok: $case"
echo "ok: every damaged install case"
