#!/bin/bash
# Runs both suites of a build again with the clock moved by libfaketime, at moments
# that catch mistakes of dates: a month's end that crosses midnight while the tests
# run, and a leap day. The clock runs on from the moment given.
# Usage: tests/clock_runs.sh BUILD [JOBS]
set -euo pipefail
build=$1 jobs=${2:-$(nproc)}
library=$(dpkg -L libfaketime | grep '/libfaketime\.so\.1$' | head -n1)
[ -n "$library" ] || { echo "libfaketime is not installed (scripts/install-deps.sh installs it)"; exit 1; }
# With stdout closed, the child finds libfaketime's own file at descriptor 1, so the test
# of a closed standard output cannot close it there: that one test is left out.
closed_stdout=CliConventions.AFailedStandardOutputExitsWithOneAndSaysSo
for moment in "2027-02-28 23:59:50" "2028-02-29 12:00:00"; do
  echo "== Both suites with the clock at $moment"
  # Qt's timers spin on a moved monotonic clock; dates come from the wall clock alone.
  (cd "$build" && QT_QPA_PLATFORM=offscreen FAKETIME_DONT_FAKE_MONOTONIC=1 LD_PRELOAD="$library" \
     FAKETIME="@$moment" GTEST_FILTER="-$closed_stdout" \
     ctest -j "$jobs" --output-on-failure -E "^$closed_stdout\$")
done
