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

# The other controls: masked telephone, check box, radio group, date-time and link labels.
echo
echo "== qorform $(basename "$here")/others.qfm --script others.script"
"$bin/qorform" "$here/others.qfm" --db "$db" --script "$here/others.script" || status=$?
echo
echo "== contacts after (read through a fresh connection)"
sqlite3 -header -column "$db" "SELECT * FROM contacts ORDER BY id"
exit "$status"
