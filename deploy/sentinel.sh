#!/usr/bin/env bash
# Starts one Sentinel watching the board's Redis group, in the foreground.
#   deploy/sentinel.sh DIR ADDRESS PORT NAME PRIMARY PRIMARY_PORT QUORUM
# SENTINEL_DOWN_MS (default 5000): how long the primary must be silent before it is called
# down. The configuration is written on the first start only: Sentinels rewrite it as they
# learn the group (replicas, other Sentinels, failovers).
set -euo pipefail
[ $# -eq 7 ] || { sed -n '3,3p' "$0" >&2; exit 2; }
dir=$1 address=$2 port=$3 name=$4 primary=$5 primary_port=$6 quorum=$7
down_ms=${SENTINEL_DOWN_MS:-5000}
mkdir -p "$dir"
if [ ! -s "$dir/sentinel.conf" ]; then
  {
    echo "bind $address"
    echo "port $port"
    echo "dir $dir"
    echo "daemonize no"
    # Reached from the other hosts: keep these ports to the private network (see README.md).
    echo "protected-mode no"
    echo "sentinel monitor $name $primary $primary_port $quorum"
    echo "sentinel down-after-milliseconds $name $down_ms"
    echo "sentinel failover-timeout $name $((down_ms * 4))"
    echo "sentinel parallel-syncs $name 1"
  } >"$dir/sentinel.conf"
fi
exec redis-sentinel "$dir/sentinel.conf"
