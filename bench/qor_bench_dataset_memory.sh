#!/usr/bin/env bash
# Peak memory of walking an SQLite table (TSQLiteTable, First to Eof reading x) of 1 and of 10
# million rows, each in a fresh process measured by /usr/bin/time -v; prints how many bytes a row
# the larger walk adds. The paged dataset keeps its rowids as runs of consecutive numbers (one run
# for this table), so the growth stays near 0; at most 16 bytes a row when no two rowids follow.
#   bench/qor_bench_dataset_memory.sh [build-folder]   (default build/release)
set -euo pipefail
BUILD=${1:-build/release}
BIN=$BUILD/qor_bench_dataset
[ -x "$BIN" ] || { echo "missing $BIN (build with -DQOR_BENCH=ON)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "missing /usr/bin/time (package time)" >&2; exit 1; }

# peak ROWS: makes the table in one process, walks it in another, prints the walker's peak KiB.
peak() {
  local rows=$1 file kb
  file=$(QOR_BENCH_WALK_ROWS=$rows QOR_BENCH_MAKE_ONLY=1 "$BIN")
  kb=$({ QOR_BENCH_WALK_ROWS=$rows QOR_BENCH_FILE=$file /usr/bin/time -v "$BIN" >/dev/null; } 2>&1 |
       awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }')
  rm -f "$file" "$file-journal"
  echo "$kb"
}

small=$(peak 1000000)
large=$(peak 10000000)
echo "peak RSS walking  1,000,000 rows: $small KiB"
echo "peak RSS walking 10,000,000 rows: $large KiB"
awk -v s="$small" -v l="$large" 'BEGIN { printf "growth: %.2f bytes a row (target: at most 16)\n", (l - s) * 1024 / 9000000 }'
