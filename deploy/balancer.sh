#!/usr/bin/env bash
# Starts HAProxy in front of board servers, in the foreground (a service manager or the tests
# keep it running).
#   deploy/balancer.sh DIR LISTEN SERVER...    e.g. deploy/balancer.sh /var/lib/zintra :80 10.0.0.11:8080 10.0.0.12:8080
# DIR holds the configuration it writes and the stats socket.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 3 ] || { sed -n '3,5p' "$0" >&2; exit 2; }
dir=$1 listen=$2
shift 2
mkdir -p "$dir"
servers=""
n=0
for s in "$@"; do
  n=$((n + 1))
  servers+="    server board$n $s"$'\n'
done
sed -e "s|@LISTEN@|$listen|" -e "s|@STATS@|$dir/haproxy.sock|" -e "s|@HERE@|$here|" "$here/haproxy.cfg.in" |
  awk -v servers="$servers" '$0 == "@SERVERS@" { printf "%s", servers; next } { print }' \
    >"$dir/haproxy.cfg"
haproxy -c -f "$dir/haproxy.cfg"
exec haproxy -db -W -f "$dir/haproxy.cfg"
