#!/usr/bin/env bash
# tools/plan_memory_check.sh [BUILD] — does owezap-cli refuse a file that is no plan
# without holding it? Runs `export --plan` on 1 GB of random bytes and on one line of
# 100 MB, each under /usr/bin/time -v, and compares the largest resident size with that
# of `owezap-cli --version` (the program and its libraries alone). Fails when a run
# does not exit 1 or needs more than 4 MB above that floor.
set -euo pipefail

build=${1:-build}
cli=$(realpath "$build/bin/owezap-cli")
folder=$(mktemp -d "${TMPDIR:-/tmp}/owezap-plan-memory.XXXXXX")
trap 'rm -rf "$folder"' EXIT
allowedKilobytes=4096

largestResident() { # command... -> kilobytes; the exit code goes to $folder/exit
    set +e
    /usr/bin/time -v "$@" >/dev/null 2>"$folder/time"
    echo $? >"$folder/exit"
    set -e
    awk -F': ' '/Maximum resident set size/ { print $2 }' "$folder/time"
}

floor=$(largestResident "$cli" --version)
head -c 1G /dev/urandom >"$folder/random.pln"
head -c 100M /dev/zero | tr '\0' 'a' >"$folder/one-line.pln"
failed=0
for file in random.pln one-line.pln; do
    used=$(largestResident "$cli" export --plan "$folder/$file" --kind ics -o "$folder/out.ics")
    code=$(cat "$folder/exit")
    echo "plan_memory_check: $file: exit $code, $used kB resident ($floor kB for --version)"
    if [ "$code" != 1 ] || [ -e "$folder/out.ics" ] || [ $((used - floor)) -gt $allowedKilobytes ]; then
        echo "plan_memory_check: $file was not refused within $allowedKilobytes kB above the floor"
        failed=1
    fi
done
exit $failed
