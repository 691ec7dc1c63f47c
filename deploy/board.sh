#!/usr/bin/env bash
# Starts one zintra-board server behind the balancer, in the foreground.
#   deploy/board.sh ADDRESS PORT BALANCER SENTINELS NAME [more zintra-board options]
#   e.g. deploy/board.sh 10.0.0.11 8080 10.0.0.2 10.0.0.31:26379,10.0.0.32:26379,10.0.0.33:26379 zintra
# ZINTRA_BOARD names the executable (default: the installed one, else this checkout's build).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 5 ] || { sed -n '3,4p' "$0" >&2; exit 2; }
address=$1 port=$2 balancer=$3 sentinels=$4 name=$5
shift 5
board=${ZINTRA_BOARD:-}
if [ -z "$board" ]; then
  board=$(command -v zintra-board || true)
  for b in "$here/../build/release/zintra-board" "$here/../build/dev/zintra-board"; do
    [ -n "$board" ] || { [ -x "$b" ] && board=$b; } || true
  done
fi
[ -n "$board" ] || { echo "deploy/board.sh: no zintra-board; build it first" >&2; exit 1; }
# Draining outlasts the balancer's health check (two failures 250 ms apart after a 1 s check).
exec "$board" --store "redis-sentinel://$sentinels/$name" --host "$address" --port "$port" \
  --trusted-proxy "$balancer" --drain-seconds 3 "$@"
