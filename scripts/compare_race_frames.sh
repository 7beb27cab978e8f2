#!/usr/bin/env bash
# Compares the race frame of two or more commits on the same replayed scene: each commit is built
# in a worktree of its own (with this tree's bench/race put over its own, so that an older commit
# draws the same scene the same way), then the benchmarks run in turn for some rounds, the order
# turning each round, and the medians over the rounds are printed per commit: ms per frame (the
# median frame), the CPU ms of the game's thread and the renderer's threads, and the split of a
# frame between its steps (wall ms, and CPU ms of the renderer's threads and of the game's thread
# in each) with the triangles of the heaviest passes. Each round's load average is printed beside
# it: figures from a busy machine say so; there the CPU figures hold better than the wall times,
# best with LP_NUM_THREADS=0 in the environment (the rasterizer on the game's thread). Every
# round's figures stay in the worktrees' folder.
# Usage: compare_race_frames.sh [-r rounds (5)] [-s WIDTHxHEIGHT (800x600)] [-w folder] [-c] commit commit...
#   -w  where the worktrees are kept between runs (default $TMPDIR/vestrune-race-frames)
#   -c  removes the worktrees afterwards
# JOBS sets the build's parallel jobs (default 4).
set -euo pipefail
rounds=5 size=800x600 work=${TMPDIR:-/tmp}/vestrune-race-frames clean=0
while getopts "r:s:w:c" option; do
  case $option in
    r) rounds=$OPTARG ;;
    s) size=$OPTARG ;;
    w) work=$OPTARG ;;
    c) clean=1 ;;
    *) sed -n '2,15p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 2 ] || { sed -n '2,15p' "$0" >&2; exit 2; }
[[ $size =~ ^[0-9]+x[0-9]+$ ]] || { echo "size $size: expected WIDTHxHEIGHT" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
mkdir -p "$work"

# The commit's worktree with this tree's benchmark, built; prints the benchmark's path.
build_commit() {
  local commit=$1 tree
  tree=$work/$(git -C "$root" rev-parse --short "$commit")
  [ -d "$tree" ] || git -C "$root" worktree add --detach "$tree" "$commit" >&2
  rm -rf "$tree/bench/race"
  cp -r "$root/bench/race" "$tree/bench/race"
  cmake -S "$tree" -B "$tree/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >"$tree/build.log" 2>&1 &&
    cmake --build "$tree/build" -j "${JOBS:-4}" --target race_frame_bench >>"$tree/build.log" 2>&1 ||
    { echo "$commit: the build failed, see $tree/build.log" >&2; return 1; }
  echo "$tree/build/bench/race/race_frame_bench"
}

commits=() benches=()
for commit in "$@"; do
  git -C "$root" rev-parse --verify --quiet "$commit^{commit}" >/dev/null || { echo "$commit: no such commit" >&2; exit 2; }
  commits+=("$(git -C "$root" rev-parse --short "$commit")")
  benches+=("$(build_commit "$commit")")
done

results=$work/results-$(date -u +%Y%m%d-%H%M%S)
mkdir -p "$results"
count=${#commits[@]}
for round in $(seq "$rounds"); do
  for turn in $(seq 0 $((count - 1))); do
    index=$(((turn + round - 1) % count))
    json=$results/${commits[$index]}.$round.json
    SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null "${benches[$index]}" --size="$size" --benchmark_format=json \
      >"$json" 2>/dev/null || { echo "${commits[$index]}: the benchmark failed" >&2; exit 1; }
    echo "round $round ${commits[$index]}: $(jq -r '.benchmarks[0] | "\(1000 / .fps_median * 100 | round / 100) ms"' "$json")," \
      "load $(cut -d' ' -f1-3 /proc/loadavg)"
  done
done

python3 - "$results" "$size" "${commits[@]}" <<'EOF'
import glob, json, statistics, sys
folder, size, commits = sys.argv[1], sys.argv[2], sys.argv[3:]
rows = [("ms_frame", "ms per frame (median frame)"), ("real_time", "ms per frame (mean)"),
        ("cpu_ms_game_thread", "CPU ms, game thread"), ("cpu_ms_renderer_threads", "CPU ms, renderer threads"),
        ("draws", "draw calls")]
steps = ["course", "course_transp", "scooters", "shadows", "course_fx", "scooter_fx", "flames", "glows", "blur"]
others = ["menu_hud", "simulation", "audio", "present"]
rows += [("ms_w_" + s, "  " + s) for s in steps] + [("ms_world", "  world (sum)")] + [("ms_" + s, "  " + s) for s in others]
rows += [("rast_ms_w_" + s, "  renderer CPU, " + s) for s in steps] + [("rast_ms_" + s, "  renderer CPU, " + s) for s in others]
rows += [("cpu_ms_w_" + s, "  game thread CPU, " + s) for s in steps] + [("cpu_ms_" + s, "  game thread CPU, " + s) for s in others]
rows += [("tris_" + s, "triangles, " + s) for s in ["course", "scooters", "shadows", "scooter_fx"]]
medians = {}
for commit in commits:
    runs = [json.load(open(path))["benchmarks"][0] for path in sorted(glob.glob(f"{folder}/{commit}.*.json"))]
    for run in runs:
        run["ms_frame"] = 1000.0 / run["fps_median"]
    medians[commit] = {key: statistics.median(run[key] for run in runs) for key, _ in rows}
print(f"\nrace frame at {size}, medians of {len(runs)} rounds (split: ms per step with the GL work finished)")
print(f"{'':38}" + "".join(f"{commit:>12}" for commit in commits))
for key, label in rows:
    print(f"{label:38}" + "".join(f"{medians[commit][key]:12.2f}" for commit in commits))
print(f"\nevery round's figures: {folder}")
EOF
if [ "$clean" = 1 ]; then
  for commit in "${commits[@]}"; do git -C "$root" worktree remove --force "$work/$commit"; done
else
  echo "worktrees kept in $work (remove with: git worktree remove --force $work/<commit>)"
fi
