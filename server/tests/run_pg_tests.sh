#!/bin/sh
# Runs the server tests against a throwaway PostgreSQL cluster in a temporary folder: its own
# port, its Unix socket beside its data, removed afterwards. As root the cluster runs as postgres.
set -eu
TEST_BIN="$1"
shift
PGBIN=${PGBIN:-/usr/lib/postgresql/15/bin}
DIR=$(mktemp -d /tmp/vorlin-pg-XXXXXX)
chmod 755 "$DIR"

as_owner() {
  if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
[ "$(id -u)" = 0 ] && chown postgres "$DIR"

PORT=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')

cleanup() {
  as_owner "$PGBIN/pg_ctl" -D "$DIR/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$DIR"
}
trap cleanup EXIT INT TERM

as_owner "$PGBIN/initdb" -D "$DIR/data" -U vorlin --auth=trust -E UTF8 >/dev/null
as_owner "$PGBIN/pg_ctl" -D "$DIR/data" -l "$DIR/server.log" -w \
  -o "-p $PORT -k $DIR -c listen_addresses=''" start >/dev/null
as_owner "$PGBIN/createdb" -h "$DIR" -p "$PORT" -U vorlin vorlin

VORLIN_TEST_DATABASE="postgresql://vorlin@/vorlin?host=$DIR&port=$PORT" \
  "$TEST_BIN" --gtest_filter='Sync.*:Api.*:Assistant.*' "$@"
