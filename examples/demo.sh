#!/bin/sh
# The demo: builds a fresh products database from examples/demo.sql, lets qorform replay
# edit-products.script on the products form (printing what the user sees), then prints the rows
# as a fresh connection reads them back, so the edits are seen to reach the database.
#
#   examples/demo.sh BUILD_DIR      (./run demo passes the optimised build folder)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
bin=${1:-"$root/build/release"}
db="$root/build/demo.db"

mkdir -p "$root/build"
rm -f "$db"
sqlite3 "$db" < "$here/demo.sql"

echo "== before"
sqlite3 -header -column "$db" "SELECT * FROM products ORDER BY id"
echo
echo "== qorform $(basename "$here")/products.qfm --script edit-products.script"
status=0
"$bin/qorform" "$here/products.qfm" --db "$db" --script "$here/edit-products.script" || status=$?
echo
echo "== after (read through a fresh connection)"
sqlite3 -header -column "$db" "SELECT * FROM products ORDER BY id"

# The notes form: a memo over a TEXT column and a rich edit over a BLOB of rich text.
echo
echo "== qorform $(basename "$here")/memo.qfm --script memo.script"
"$bin/qorform" "$here/memo.qfm" --db "$db" --script "$here/memo.script" || status=$?
echo
echo "== notes after (read through a fresh connection)"
sqlite3 -header "$db" "SELECT id, title, quote(body) AS body, CAST(rich AS TEXT) AS rich FROM notes ORDER BY id"
exit "$status"
