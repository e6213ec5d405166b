#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each, JOBS processes at a time, from its seed
# corpus (tests/fuzz/corpus/NAME) and what earlier runs in BUILD kept, and reports
# each target's executions, coverage and findings. Exit 1 when anything was found.
#   tests/fuzz/run.sh BUILD SECONDS JOBS [TARGET[:WORKERS]...]
# A target given as NAME:WORKERS runs in that many processes side by side on the same
# kept corpus (each picks up what the others add); their executions are summed. Runs
# may overlap: each keeps its own logs and reports what was found while it ran.
set -uo pipefail
cd "$(dirname "$0")/../.."
build=$1 seconds=$2 jobs=$3
shift 3
targets=(debt_list debt_block entry_fields plan_file plan_dat tutorial_script acceleration)
[ $# -gt 0 ] && targets=("$@")
runs="$build/fuzz-runs"
mkdir -p "$runs"
started="$runs/.started.$$"
touch "$started"
trap 'rm -f "$started"' EXIT

run_one() {
  local name=$1 worker=$2 build=$3 seconds=$4 runs=$5
  ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
    "$build/bin/${name}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -dict=tests/fuzz/owezap.dict -artifact_prefix="$runs/$name-" -print_final_stats=1 \
    "$build/fuzz-corpus/$name" "tests/fuzz/corpus/$name" > "$runs/$name.$worker.log" 2>&1
}
export -f run_one

names=() processes=()
for target in "${targets[@]}"; do
  name=${target%%:*} workers=1
  [ "$target" != "$name" ] && workers=${target#*:}
  names+=("$name")
  mkdir -p "$build/fuzz-corpus/$name"
  for ((worker = 1; worker <= workers; ++worker)); do
    processes+=("$name $$.$worker")
  done
done
printf '%s\n' "${processes[@]}" |
  xargs -P "$jobs" -L1 bash -c 'run_one "$4" "$5" "$1" "$2" "$3"' _ "$build" "$seconds" "$runs"

found=0
printf '%-16s %8s %12s %14s %8s %s\n' target workers executions "all runs" coverage findings
for name in "${names[@]}"; do
  executions=0 coverage=0 workers=0 failed=0
  for log in "$runs/$name.$$".*.log; do
    workers=$((workers + 1))
    done_units=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    if [ -z "$done_units" ]; then
      failed=$((failed + 1))   # the process failed before its statistics
    else
      executions=$((executions + done_units))
    fi
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
    [ "${cov:-0}" -gt "$coverage" ] && coverage=$cov
  done
  findings=$(find "$runs" -maxdepth 1 -newer "$started" \( -name "$name-crash-*" -o -name "$name-leak-*" \
    -o -name "$name-timeout-*" -o -name "$name-oom-*" \) | wc -l)
  findings=$((findings + failed))
  total_file="$build/fuzz-executions-$name"
  {
    flock 9   # a run that ends at the same time adds its own
    total=$(( $(cat "$total_file" 2>/dev/null || echo 0) + executions ))
    echo "$total" > "$total_file"
  } 9>>"$total_file.lock"
  printf '%-16s %8s %12s %14s %8s %s\n' "$name" "$workers" "$executions" "$total" "$coverage" "$findings"
  if [ "$findings" -ne 0 ]; then
    found=1
    cat "$runs/$name.$$".*.log | grep -m3 -E 'ERROR|property failed|runtime error|Test unit written' | sed 's/^/    /'
  fi
done
exit $found
