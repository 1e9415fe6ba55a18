#!/bin/sh
# The demo: one form and one script per component family (examples/<family>.qfm and
# examples/<family>.script, the products form first). It builds a fresh database from
# examples/demo.sql, lets qorform replay each family's script on its form (printing what the user
# sees) and render the form afterwards to build/demo-<family>.png, and lists the images it wrote.
# A family with an examples/<family>.show file (one SELECT) has those rows printed before and after
# its script, as a fresh connection reads them, so the edits are seen to reach the database.
# qorform runs in the project's folder, so a script's `snapshot build/x.png` lands in build/ too;
# those images are listed with the others.
#
#   examples/demo.sh BUILD_DIR [SCALE]   (./run demo passes the optimised build folder)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
bin=${1:-"$root/build/release"}
scale=${2:-1}
db="$root/build/demo.db"

mkdir -p "$root/build"
cd "$root"
rm -f "$db"
sqlite3 "$db" < "$here/demo.sql"

# The families present: products first, then every other form that has a script.
families=products
for form in "$here"/*.qfm; do
  family=$(basename "$form" .qfm)
  [ "$family" = products ] && continue
  [ -f "$here/$family.script" ] && families="$families $family"
done

show() {
  [ -f "$here/$1.show" ] || return 0
  echo
  echo "== $1: $2"
  sqlite3 -header -column "$db" < "$here/$1.show"
}

status=0
images=""
for family in $families; do
  [ -f "$here/$family.qfm" ] && [ -f "$here/$family.script" ] || continue
  png="$root/build/demo-$family.png"
  # The images the script's snapshot lines write (an old one must not pass for a new one).
  shots=""
  for shot in $(sed -n 's/^[[:space:]]*snapshot[[:space:]]\{1,\}\([^[:space:]]*\).*/\1/p' "$here/$family.script"); do
    case $shot in /*) ;; *) shot="$root/$shot" ;; esac
    rm -f "$shot"
    shots="$shots $shot"
  done
  show "$family" "before"
  echo
  echo "== qorform $family.qfm --script $family.script --png build/demo-$family.png"
  "$bin/qorform" --locale C "$here/$family.qfm" --db "$db" --script "$here/$family.script" --png "$png" --scale "$scale" \
    || status=$?
  show "$family" "after (read through a fresh connection)"
  [ -f "$png" ] && images="$images $png"
  # The snapshots the script took while it ran (a pop-up open on the form).
  for shot in $shots; do
    [ -f "$shot" ] && images="$images $shot"
  done
done

echo
echo "== images"
for png in $images; do echo "$png"; done
exit "$status"
