#!/usr/bin/env bash
# Builds the fuzz preset and runs every fuzz target for the given number of
# seconds, all at once (one process each), then reports per target the
# executions, the corpus and anything found.
#
#   fuzz/run.sh 300            run each target for 300 s
#   fuzz/run.sh 300 --merge    also merge what was learnt into fuzz/corpus/
#   FUZZ_TARGETS="saved_game configuration" fuzz/run.sh 60    only these
#
# Each target starts from its committed seeds (fuzz/corpus/<target>, seeds
# rewritten by make_corpus first), the inputs in fuzz/regressions/<target>
# and its working corpus under build-fuzz/fuzz-work/<target>/, which grows
# from run to run. Crashes, leaks, hangs and sanitizer reports land in
# build-fuzz/fuzz-work/<target>/artifacts/; the log is next to it.
set -euo pipefail

usage() {
    echo "usage: $0 SECONDS [--merge]" >&2
    exit 2
}

[[ $# -ge 1 && $# -le 2 ]] || usage
seconds="$1"
[[ "$seconds" =~ ^[0-9]+$ ]] || usage
merge=0
if [[ $# -eq 2 ]]; then
    [[ "$2" == "--merge" ]] || usage
    merge=1
fi

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-fuzz"
work="$build/fuzz-work"

# The longest input worth trying for each format: a little above its largest
# valid file (saved games up to 75472 bytes, a configuration is 1440), or
# room for a picture of a few million pixels for the map layouts.
declare -A max_len=(
    [saved_game]=80000
    [configuration]=2048
    [campaign_header]=12000
    [scenario_record]=2048
    [embedded_map]=16384
    [campaign_file]=32768
    [internal_map]=16384
    [type3_map]=8192
    [type6v0_map]=16384
    [type6v1_map]=16384
    [replay]=16384
)
timeout_s=10
rss_limit_mb=1536

cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
"$build/fuzz/make_corpus" "$root/fuzz/corpus"

targets="${FUZZ_TARGETS:-${!max_len[*]}}"
mapfile -t target_list < <(tr ' ' '\n' <<<"$targets" | sed '/^$/d' | sort)

declare -A pids
for target in "${target_list[@]}"; do
    [[ -n "${max_len[$target]:-}" ]] || { echo "unknown target: $target" >&2; exit 2; }
    dir="$work/$target"
    mkdir -p "$dir/corpus" "$dir/artifacts"
    touch "$dir/started"
    inputs=("$dir/corpus" "$root/fuzz/corpus/$target")
    [[ -d "$root/fuzz/regressions/$target" ]] && inputs+=("$root/fuzz/regressions/$target")
    "$build/fuzz/${target}_fuzz" \
        -max_total_time="$seconds" \
        -max_len="${max_len[$target]}" \
        -timeout="$timeout_s" \
        -rss_limit_mb="$rss_limit_mb" \
        -print_final_stats=1 \
        -artifact_prefix="$dir/artifacts/" \
        "${inputs[@]}" >"$dir/log" 2>&1 &
    pids[$target]=$!
done

failed=0
declare -A status
for target in "${target_list[@]}"; do
    if wait "${pids[$target]}"; then
        status[$target]=clean
    else
        status[$target]="FOUND (exit $?)"
        failed=1
    fi
done

if [[ $merge -eq 1 ]]; then
    for target in "${target_list[@]}"; do
        "$build/fuzz/${target}_fuzz" -merge=1 -max_len="${max_len[$target]}" -timeout="$timeout_s" \
            -rss_limit_mb="$rss_limit_mb" "$root/fuzz/corpus/$target" "$work/$target/corpus" \
            >"$work/$target/merge.log" 2>&1 || { echo "merge failed: $target" >&2; failed=1; }
    done
fi

printf '%-16s %-16s %12s %10s %12s %14s\n' target result executions "exec/s" "work corpus" "fuzz/corpus"
for target in "${target_list[@]}"; do
    dir="$work/$target"
    execs="$(grep -oE 'stat::number_of_executed_units:[[:space:]]*[0-9]+' "$dir/log" | tail -1 | awk '{print $2}')"
    rate="$(grep -oE 'stat::average_exec_per_sec:[[:space:]]*[0-9]+' "$dir/log" | tail -1 | awk '{print $2}')"
    work_files="$(find "$dir/corpus" -type f | wc -l)"
    committed="$(find "$root/fuzz/corpus/$target" -type f | wc -l)"
    committed_kb="$(du -sk "$root/fuzz/corpus/$target" | cut -f1)"
    printf '%-16s %-16s %12s %10s %12s %14s\n' "$target" "${status[$target]}" "${execs:-?}" "${rate:-?}" \
        "$work_files files" "$committed files/${committed_kb}K"
    # Slow units are not failures to libFuzzer, but they are worth a look.
    find "$dir/artifacts" -type f -newer "$dir/started" | sed 's/^/    /'
    if [[ "${status[$target]}" != clean ]]; then
        grep -m3 -E 'ERROR|SUMMARY|runtime error' "$dir/log" | sed 's/^/    /' || true
    fi
done
exit "$failed"
