#!/usr/bin/env bash
# Starts one Redis of the board's group, in the foreground.
#   deploy/redis.sh DIR ADDRESS PORT                     the primary
#   deploy/redis.sh DIR ADDRESS PORT PRIMARY PRIMARY_PORT  a replica of it
# DIR keeps its data (append-only file) and redis.conf. The configuration is written on the
# first start only: after that Redis and the Sentinels own it (a failover rewrites whom it
# follows), so a restart keeps what they decided. With SENTINELS (HOST:PORT,...) and GROUP set,
# a restart asks them first whom to follow: a primary that died during a failover comes back as
# the new primary's replica at once, not after the Sentinels notice it.
set -euo pipefail
[ $# -eq 3 ] || [ $# -eq 5 ] || { sed -n '3,4p' "$0" >&2; exit 2; }
dir=$1 address=$2 port=$3
mkdir -p "$dir"
if [ ! -s "$dir/redis.conf" ]; then
  {
    echo "bind $address"
    echo "port $port"
    echo "dir $dir"
    echo "daemonize no"
    # Reached from the other hosts: keep these ports to the private network (see README.md).
    echo "protected-mode no"
    # Every write reaches the file before its answer; a kill loses nothing answered, a
    # power cut at most a second, which the replica holds (the board waits for it).
    echo "appendonly yes"
    echo "appendfsync everysec"
    echo "save \"\""
    # A primary cut off from every replica refuses writes, so it cannot take scores that a
    # failover on the other side would lose.
    echo "min-replicas-to-write 1"
    echo "min-replicas-max-lag 5"
    # A new or returning replica syncs at once.
    echo "repl-diskless-sync yes"
    echo "repl-diskless-sync-delay 0"
    echo "maxmemory-policy noeviction"
    if [ $# -eq 5 ]; then echo "replicaof $4 $5"; fi
  } >"$dir/redis.conf"
fi
follow=()
if [ -n "${SENTINELS:-}" ] && [ -n "${GROUP:-}" ]; then
  for s in ${SENTINELS//,/ }; do
    named=$(redis-cli -h "${s%:*}" -p "${s##*:}" SENTINEL get-master-addr-by-name "$GROUP" \
      2>/dev/null | paste -sd ' ') || continue
    [ -n "$named" ] || continue
    [ "$named" = "$address $port" ] || follow=(--replicaof ${named})
    break
  done
fi
exec redis-server "$dir/redis.conf" "${follow[@]}"
