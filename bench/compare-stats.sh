#!/usr/bin/env bash
# Times qorstats desc against the tools statisticians use, on one 10-million-row column.
#
#   bench/compare-stats.sh BUILD_DIR [ROWS]
#
# Generates the column once (CSV with a header row, and an SQLite table built from the same CSV),
# then times side by side, in this one run:
#   qorstats desc --csv      (TMemDataSet loaded from the CSV, TQORDBDescStats), with its peak
#                            memory (resident set, /usr/bin/time) per row
#   ref_stats_csv            the reference: the same CSV parsed with std::from_chars into a
#                            std::vector<double>, the same statistics (bench/ref_stats_csv.cpp)
#   qorstats desc --db       (TSQLiteTable, TQORDBDescStats)
#   GNU datamash             count min max range sum mean median mode q1 q3 iqr svar sstdev sskew skurt
#   sqlite3                  count, min, max, sum, avg, sum(x*x) in one aggregate query
#   qor_ref_sqlite_stats     SELECT x stepped with sqlite3_step into a vector, the same statistics
#                            as qorstats desc (bench/qor_ref_sqlite_stats.cpp)
# and prints each time and the ratios. Targets: qorstats --csv within 1.5 times the reference and
# at least 30 times faster than datamash, at most 40 bytes a row at its peak; qorstats --db within
# 1.5 times qor_ref_sqlite_stats and faster than the sqlite3 query.
set -euo pipefail
BUILD=${1:?usage: compare-stats.sh BUILD_DIR [ROWS]}
ROWS=${2:-10000000}
QORSTATS=$BUILD/qorstats
REFCSV=$BUILD/ref_stats_csv
REFDB=$BUILD/qor_ref_sqlite_stats
[ -x "$QORSTATS" ] || { echo "compare-stats: $QORSTATS not built" >&2; exit 2; }
[ -x "$REFCSV" ] || { echo "compare-stats: $REFCSV not built (configure with QOR_BENCH=ON)" >&2; exit 2; }
[ -x "$REFDB" ] || { echo "compare-stats: $REFDB not built (configure with QOR_BENCH=ON)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "compare-stats: /usr/bin/time is not installed (package time)" >&2; exit 2; }
for tool in datamash sqlite3 awk; do
  command -v "$tool" >/dev/null || { echo "compare-stats: $tool is not installed" >&2; exit 2; }
done

WORK=$(mktemp -d "${TMPDIR:-/tmp}/qorstats-bench.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
CSV=$WORK/column.csv
DB=$WORK/column.db

# A bell-shaped column around 1000 with three decimals (so values repeat and a mode exists):
# the sum of four uniform numbers from a fixed seed.
awk -v n="$ROWS" 'BEGIN {
  srand(20261224); print "x";
  for (i = 0; i < n; i++) printf "%.3f\n", 1000 + 50 * (rand() + rand() + rand() + rand() - 2) * 1.7320508;
}' > "$CSV"
printf 'CREATE TABLE t (x REAL);\n.mode csv\n.import --skip 1 %s t\n' "$CSV" | sqlite3 "$DB"

# seconds CMD...: runs CMD with its output to $WORK/out, prints the wall time in seconds.
seconds() {
  local start end
  start=$(date +%s%N)
  "$@" > "$WORK/out"
  end=$(date +%s%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", (b - a) / 1e9 }'
}

echo "rows: $ROWS, cores: $(nproc)"
t_csv=$(seconds "$QORSTATS" desc --csv "$CSV" --field x)
cp "$WORK/out" "$WORK/qorstats-csv.txt"
t_ref=$(seconds "$REFCSV" "$CSV")
# The peak resident set of a second run, in kilobytes.
peak_kb=$(/usr/bin/time -f '%M' "$QORSTATS" desc --csv "$CSV" --field x 2>&1 >/dev/null | tail -n 1)
t_db=$(seconds "$QORSTATS" desc --db "$DB" --table t --field x)
cp "$WORK/out" "$WORK/qorstats-db.txt"
t_dm=$(seconds datamash --header-in count 1 min 1 max 1 range 1 sum 1 mean 1 median 1 mode 1 q1 1 q3 1 \
  iqr 1 svar 1 sstdev 1 sskew 1 skurt 1 < "$CSV")
cp "$WORK/out" "$WORK/datamash.txt"
t_sq=$(seconds sqlite3 "$DB" "SELECT count(x), min(x), max(x), sum(x), avg(x), sum(x*x) FROM t")
cp "$WORK/out" "$WORK/sqlite3.txt"
t_dbref=$(seconds "$REFDB" "$DB" t x)
cp "$WORK/out" "$WORK/reference-db.txt"

echo "-- qorstats desc --csv report"
cat "$WORK/qorstats-csv.txt"
echo "-- datamash:  $(cat "$WORK/datamash.txt")"
echo "-- sqlite3:   $(cat "$WORK/sqlite3.txt")"
echo "-- qor_ref_sqlite_stats: $(tr '\n' ' ' < "$WORK/reference-db.txt")"
if ! cmp -s "$WORK/qorstats-csv.txt" "$WORK/qorstats-db.txt"; then
  echo "compare-stats: the CSV and SQLite reports differ" >&2
  diff "$WORK/qorstats-csv.txt" "$WORK/qorstats-db.txt" >&2 || true
fi
printf '%-24s %8s s\n' "qorstats desc --csv" "$t_csv" "ref_stats_csv" "$t_ref" "qorstats desc --db" "$t_db" \
  "datamash (CSV)" "$t_dm" "sqlite3 aggregate" "$t_sq" "qor_ref_sqlite_stats" "$t_dbref"
awk -v c="$t_csv" -v r="$t_ref" -v d="$t_db" -v m="$t_dm" -v s="$t_sq" -v k="$peak_kb" -v n="$ROWS" -v q="$t_dbref" 'BEGIN {
  printf "qorstats --csv / reference:  %.2fx (target <= 1.5)\n", c / r;
  printf "datamash / qorstats --csv:   %.2fx (target >= 30)\n", m / c;
  printf "qorstats --csv peak memory:  %.0f MB, %.1f bytes a row (target <= 40)\n", k / 1024, k * 1024 / n;
  printf "qorstats --db / sqlite3:     %.2fx (target < 1)\n", d / s;
  printf "qorstats --db / qor_ref_sqlite_stats: %.2fx (target <= 1.5)\n", d / q;
}'
