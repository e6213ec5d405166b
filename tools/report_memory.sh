#!/bin/sh
# tools/report_memory.sh [BUILD [DEBTS [LIMIT_MB]]]: writes the PDF report of a list of
# DEBTS debts (default 5000, the benchmarks' list with $100 extra a month) with
# owezap-cli of BUILD (default build) and fails when the export's largest resident
# memory passes LIMIT_MB (default 150). The report is written page by page, so its
# memory must not grow with its thousands of pages.
set -eu
build=${1:-build}
debts=${2:-5000}
limit=${3:-150}
for tool in "$build/bin/owezap-cli" "$build/bin/owezap-bench-list" /usr/bin/time; do
    if [ ! -x "$tool" ]; then
        echo "report_memory: $tool is missing (build first; /usr/bin/time is Debian's package time)" >&2
        exit 2
    fi
done
work=$(mktemp -d "${TMPDIR:-/tmp}/owezap-report-memory.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$build/bin/owezap-bench-list" "$debts" "$work/debts.dbt" >/dev/null
QT_QPA_PLATFORM=offscreen /usr/bin/time -f '%M %e' -o "$work/time" \
    "$build/bin/owezap-cli" export "$work/debts.dbt" --extra 100 --kind pdf -o "$work/report.pdf" --today 2026-12-20
read -r kilobytes seconds <"$work/time"
megabytes=$((kilobytes / 1024))
pages=$(pdfinfo "$work/report.pdf" 2>/dev/null | sed -n 's/^Pages:[[:space:]]*//p')
echo "report of $debts debts: ${pages:-?} pages, $(($(wc -c <"$work/report.pdf") / 1048576)) MB of PDF," \
     "largest resident memory $megabytes MB (limit $limit MB), $seconds s"
if [ "$megabytes" -gt "$limit" ]; then
    echo "report_memory: the export took more than $limit MB" >&2
    exit 1
fi
