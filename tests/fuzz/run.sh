#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each, JOBS at a time, from its seed corpus
# (tests/fuzz/corpus/NAME) and what earlier runs in BUILD kept, and reports each
# target's executions, coverage and findings. Exit 1 when anything was found.
#   tests/fuzz/run.sh BUILD SECONDS JOBS [TARGET...]
set -uo pipefail
cd "$(dirname "$0")/../.."
build=$1 seconds=$2 jobs=$3
shift 3
targets=(debt_list debt_block entry_fields plan_file plan_dat tutorial_script acceleration)
[ $# -gt 0 ] && targets=("$@")
runs="$build/fuzz-runs"
mkdir -p "$runs"

run_one() {
  local name=$1 build=$2 seconds=$3 runs=$4
  local kept="$build/fuzz-corpus/$name"
  mkdir -p "$kept"
  rm -f "$runs/$name"-crash-* "$runs/$name"-leak-* "$runs/$name"-timeout-* "$runs/$name"-oom-*
  ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
    "$build/bin/${name}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -dict=tests/fuzz/owezap.dict -artifact_prefix="$runs/$name-" -print_final_stats=1 \
    "$kept" "tests/fuzz/corpus/$name" > "$runs/$name.log" 2>&1
}
export -f run_one
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$build" "$seconds" "$runs"

found=0
printf '%-16s %12s %14s %8s %s\n' target executions "all runs" coverage findings
for name in "${targets[@]}"; do
  log="$runs/$name.log"
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  findings=$(ls "$runs/$name"-crash-* "$runs/$name"-leak-* "$runs/$name"-timeout-* "$runs/$name"-oom-* 2>/dev/null | wc -l)
  if [ -z "$executions" ]; then
    findings=$((findings + 1))   # the run itself failed before its statistics
    executions=0
  fi
  total_file="$build/fuzz-executions-$name"
  total=$(( $(cat "$total_file" 2>/dev/null || echo 0) + executions ))
  echo "$total" > "$total_file"
  printf '%-16s %12s %14s %8s %s\n' "$name" "$executions" "$total" "${coverage:-?}" "$findings"
  if [ "$findings" -ne 0 ]; then
    found=1
    grep -m3 -E 'ERROR|property failed|runtime error|Test unit written' "$log" | sed 's/^/    /'
  fi
done
exit $found
