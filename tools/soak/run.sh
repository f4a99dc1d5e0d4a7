#!/usr/bin/env bash
# The soak: checked all-computer games over every rule combination that
# orvantis-soak-configs writes.
#
#   tools/soak/run.sh GAMES_PER_CONFIG
#
# Environment: BUILD (the build folder, default build), JOBS (threads per
# batch, default 10), COUNT (combinations, default 84), MAX_STEPS (default
# 200000), OUT (default $BUILD/soak). Writes $OUT/report.md and prints the
# totals. Exit 1 when any game broke an invariant or the simulator crashed.
set -euo pipefail

if [[ $# -ne 1 || ! "$1" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: tools/soak/run.sh GAMES_PER_CONFIG" >&2
    exit 2
fi
games="$1"
build="${BUILD:-build}"
jobs="${JOBS:-10}"
count="${COUNT:-84}"
max_steps="${MAX_STEPS:-200000}"
out="${OUT:-$build/soak}"
sim="$build/tools/sim/orvantis-sim"
configs="$build/tools/soak/orvantis-soak-configs"

for tool in "$sim" "$configs"; do
    if [[ ! -x "$tool" ]]; then
        echo "run.sh: $tool is not built" >&2
        exit 2
    fi
done

rm -rf "$out"
mkdir -p "$out/logs"
"$configs" "$out/configs" "$count"

report="$out/report.md"
total_games=0 total_won=0 total_capped=0 total_breaches=0 total_crashes=0 total_steps=0
rows=""
start=$(date +%s)
seed=1
while IFS=$'\t' read -r file map description; do
    name="${file%.cnf}"
    status=0
    "$sim" --map "$map" --config "$out/configs/$file" --games "$games" --seed "$seed" --jobs "$jobs" \
        --check --max-steps "$max_steps" >"$out/logs/$name.out" 2>"$out/logs/$name.err" || status=$?
    seed=$((seed + games))
    breaches=$(grep -c "check failed" "$out/logs/$name.err" || true)
    summary=$(grep -E "^games [0-9]+: won" "$out/logs/$name.out" || true)
    if [[ "$status" -gt 1 || -z "$summary" ]]; then
        total_crashes=$((total_crashes + 1))
        rows+="| $name | $map | $games | - | - | $breaches | crashed (exit $status) | $description |"$'\n'
        continue
    fi
    won=$(sed -E 's/.*won ([0-9]+),.*/\1/' <<<"$summary")
    capped=$(sed -E 's/.*max-steps ([0-9]+).*/\1/' <<<"$summary")
    steps=$(sed -nE 's/^steps: ([0-9]+) in.*/\1/p' "$out/logs/$name.out")
    total_games=$((total_games + games))
    total_won=$((total_won + won))
    total_capped=$((total_capped + capped))
    total_breaches=$((total_breaches + breaches))
    total_steps=$((total_steps + steps))
    rows+="| $name | $map | $games | $won | $capped | $breaches | $steps | $description |"$'\n'
done <"$out/configs/plan.tsv"
seconds=$(($(date +%s) - start))

{
    echo "# Soak report"
    echo
    echo "$count rule combinations x $games games, invariants checked after every step, at most"
    echo "$max_steps steps a game, $jobs threads, $seconds s."
    echo
    echo "| games | won | reached max-steps | invariant breaches | crashed batches | steps |"
    echo "|---:|---:|---:|---:|---:|---:|"
    echo "| $total_games | $total_won | $total_capped | $total_breaches | $total_crashes | $total_steps |"
    echo
    echo "| file | map | games | won | max-steps | breaches | steps | settings |"
    echo "|---|---|---:|---:|---:|---:|---:|---|"
    printf '%s' "$rows"
} >"$report"

echo "games $total_games: won $total_won, reached max-steps $total_capped," \
     "invariant breaches $total_breaches, crashed batches $total_crashes ($report)"
[[ "$total_breaches" -eq 0 && "$total_crashes" -eq 0 ]]
