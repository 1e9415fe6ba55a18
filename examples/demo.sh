#!/bin/sh
# The demo: one form and one script per component family (examples/<family>.qfm and
# examples/<family>.script, the products form first). It builds a fresh products database from
# examples/demo.sql, lets qorform replay each family's script on its form (printing what the user
# sees) and render the form afterwards to build/demo-<family>.png, prints the products rows as a
# fresh connection reads them back, so the edits are seen to reach the database, and lists the
# images it wrote.
#
#   examples/demo.sh BUILD_DIR [SCALE]   (./run demo passes the optimised build folder)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
bin=${1:-"$root/build/release"}
scale=${2:-1}
db="$root/build/demo.db"

mkdir -p "$root/build"
rm -f "$db"
sqlite3 "$db" < "$here/demo.sql"

echo "== before"
sqlite3 -header -column "$db" "SELECT * FROM products ORDER BY id"

# The families present: products first, then every other form that has a script.
families=products
for form in "$here"/*.qfm; do
  family=$(basename "$form" .qfm)
  [ "$family" = products ] && continue
  [ -f "$here/$family.script" ] && families="$families $family"
done

status=0
images=""
for family in $families; do
  [ -f "$here/$family.qfm" ] && [ -f "$here/$family.script" ] || continue
  png="$root/build/demo-$family.png"
  echo
  echo "== qorform $family.qfm --script $family.script --png build/demo-$family.png"
  "$bin/qorform" --locale C "$here/$family.qfm" --db "$db" --script "$here/$family.script" --png "$png" --scale "$scale" \
    || status=$?
  [ -f "$png" ] && images="$images $png"
done

echo
echo "== after (read through a fresh connection)"
sqlite3 -header -column "$db" "SELECT * FROM products ORDER BY id"
echo
echo "== images"
for png in $images; do echo "$png"; done
exit "$status"
