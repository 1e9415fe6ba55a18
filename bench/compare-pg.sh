#!/bin/sh
# The PostgreSQL walk beside a raw libpq cursor: starts a throw-away server (the tests' script),
# fills walk(id, x) with a million rows, runs qor_bench_pg against it and stops the server.
#
#   bench/compare-pg.sh BUILD_DIR [ROWS]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:?usage: compare-pg.sh BUILD_DIR [ROWS]}
rows=${2:-1000000}
dir=/tmp/qor-pg-bench-$$
server="$here/../tests/postgres/pg-server.sh"
trap 'sh "$server" stop "$dir"' EXIT INT TERM
sh "$server" start "$dir"
psql -X -q -h "$dir" -U qor -d qortest -c \
  "CREATE TABLE walk (id int PRIMARY KEY, x float8); INSERT INTO walk SELECT g, g * 0.25 FROM generate_series(1, $rows) g" -c "VACUUM ANALYZE walk"
QOR_PG_CONNINFO="host=$dir user=qor dbname=qortest" "$bin/qor_bench_pg"
