#!/bin/sh
# A throw-away PostgreSQL server for the tests: a cluster in a temporary folder, reachable over a
# Unix socket in that folder only (no TCP), trusted for the local test user, never the package's
# default cluster. initdb and pg_ctl refuse to run as root, so as root they run as the postgres
# user (or nobody), who owns the folder.
#
#   pg-server.sh start DIR     creates DIR, starts the server, creates the database qortest
#   pg-server.sh stop DIR      stops the server (immediately) and removes DIR
set -eu
cmd=${1:?start or stop}
dir=${2:?folder}
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -n "$bin" ] || { echo "pg-server.sh: PostgreSQL's server programs are not installed (package postgresql)" >&2; exit 1; }

if [ "$(id -u)" -eq 0 ]; then
  if id postgres >/dev/null 2>&1; then user=postgres; else user=nobody; fi
  as() { runuser -u "$user" -- "$@"; }
else
  user=$(id -un)
  as() { "$@"; }
fi

case "$cmd" in
start)
  if [ -f "$dir/data/postmaster.pid" ]; then "$0" stop "$dir"; fi
  rm -rf "$dir"
  mkdir -p "$dir"
  chown "$user" "$dir"
  chmod 700 "$dir"
  as "$bin/initdb" -D "$dir/data" -U qor --auth=trust -E UTF8 --locale=C >"$dir/initdb.log" 2>&1 ||
    { cat "$dir/initdb.log" >&2; exit 1; }
  as "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
    -o "-k $dir -c listen_addresses= -c fsync=off -c synchronous_commit=off -c full_page_writes=off" start >/dev/null ||
    { cat "$dir/server.log" >&2; exit 1; }
  # Everyone may reach the socket folder, so a test run by another user than the server connects.
  chmod 755 "$dir"
  as "$bin/psql" -X -q -h "$dir" -U qor -d postgres -c "CREATE DATABASE qortest" >/dev/null
  ;;
stop)
  if [ -f "$dir/data/postmaster.pid" ]; then
    as "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
  ;;
*)
  echo "usage: pg-server.sh start|stop DIR" >&2
  exit 2
  ;;
esac
