#!/usr/bin/env bash
# Plays the same seeded all-computer games with the simulator of an earlier
# commit and of the working tree and compares every step of their traces
# byte for byte: a change that should leave the game alone must not move a
# single draw.
#
#   tools/trace-compare/compare-traces.sh [REF] [SEEDS]
#
# REF defaults to main, SEEDS (games per rule combination and map) to 3.
# Every rule combination of orvantis-soak-configs is played on both built-in
# maps, and every game also without a configuration. Environment: COUNT
# (combinations, default 84), MAX_STEPS (default 20000), WORK (scratch
# folder, default build/trace-compare), JOBS (build and play jobs, default
# every core). Exit 0 when every trace is identical, 1 when one differs, 2
# when something could not be built.
set -euo pipefail
ref="${1:-main}"
seeds="${2:-3}"
count="${COUNT:-84}"
max_steps="${MAX_STEPS:-20000}"
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work="${WORK:-$top/build/trace-compare}"
jobs="${JOBS:-$(nproc)}"

build_sim() {  # source folder, build folder
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANTIS_BUILD_APP=OFF \
        -DORVANTIS_BUILD_TESTS=OFF -DORVANTIS_BUILD_BENCH=OFF >/dev/null
    cmake --build "$2" --target orvantis-sim orvantis-soak-configs -j "$jobs" >/dev/null
}

rm -rf "$work/ref-src"
mkdir -p "$work"
git -C "$top" worktree remove --force "$work/ref-src" 2>/dev/null || true
git -C "$top" worktree add --detach -q "$work/ref-src" "$ref"
trap 'git -C "$top" worktree remove --force "$work/ref-src" 2>/dev/null || true' EXIT
build_sim "$work/ref-src" "$work/ref-build" || { echo "cannot build $ref" >&2; exit 2; }
build_sim "$top" "$work/new-build" || { echo "cannot build the working tree" >&2; exit 2; }

rm -rf "$work/configs"
"$work/new-build/tools/soak/orvantis-soak-configs" "$work/configs" "$count" >/dev/null

# One line per game: map, configuration file (or -), seed.
games_list="$work/games.txt"
: >"$games_list"
for map in orvantis australia; do
    for ((s = 1; s <= seeds; s++)); do echo "$map - $s" >>"$games_list"; done
done
while IFS=$'\t' read -r file map _; do
    for m in orvantis australia; do
        for ((s = 1; s <= seeds; s++)); do echo "$m $work/configs/$file $s" >>"$games_list"; done
    done
done <"$work/configs/plan.tsv"

play_one() {  # sim map config seed
    local config=()
    [[ "$3" != "-" ]] && config=(--config "$3")
    "$1" --map "$2" "${config[@]}" --seed "$4" --max-steps "$max_steps" --trace 2>&1 | md5sum
}
export -f play_one
export max_steps

compare_one() {
    local a b
    a=$(play_one "$work/ref-build/tools/sim/orvantis-sim" "$@")
    b=$(play_one "$work/new-build/tools/sim/orvantis-sim" "$@")
    if [[ "$a" != "$b" ]]; then echo "DIFFERS: --map $1 --config $2 --seed $3"; fi
}
export -f compare_one
export work

total=$(wc -l <"$games_list")
diffs=$(xargs -P "$jobs" -L 1 bash -c 'compare_one "$@"' _ <"$games_list" || true)
if [[ -n "$diffs" ]]; then
    printf '%s\n' "$diffs" | head -20
    echo "$(printf '%s\n' "$diffs" | wc -l) of $total traces differ from $ref"
    exit 1
fi
echo "all $total traces identical to $ref"
