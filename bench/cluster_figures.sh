#!/usr/bin/env bash
# Figures of the board on several servers, all on one machine (root: it runs them in a network
# namespace of their own, on its loopback, and removes it after):
#   - runs verified a second through the balancer with 1, 2 and 3 servers, each pinned to a core;
#   - the cost of waiting for a replica: sign-in, run start and submission p50/p99 with
#     --replicas 0 and --replicas 1;
#   - Redis memory for 100k players, each with one run and its day, week and all-time entries.
#   bench/cluster_figures.sh [BUILD_DIR]    (default build/release, with ZINTRA_TESTS=ON)
# CORES (default "2 3 4 5 6 7-9"): the servers', the balancer's, Redis's and the client's cores.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$repo/build/release}
board=$build/zintra-board load=$build/cluster_load
read -r -a cores <<<"${CORES:-2 3 4 5 6 7-9}"
[ "$(id -u)" -eq 0 ] || { echo "bench/cluster_figures.sh: needs root (a network namespace)" >&2; exit 1; }
ns=zf$$
work=$(mktemp -d)
pids=()
ip netns add "$ns"
teardown() {
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
  for p in $(ip netns pids "$ns" 2>/dev/null); do kill -9 "$p" 2>/dev/null || true; done
  ip netns del "$ns" 2>/dev/null || true
  rm -rf "$work"
}
trap teardown EXIT
trap 'exit 1' INT TERM
ip -n "$ns" link set lo up
start() { # CORE NAME COMMAND...
  local core=$1 name=$2
  shift 2
  ip netns exec "$ns" taskset -c "$core" "$@" >>"$work/$name.log" 2>&1 &
  pids+=($!)
}
on() { ip netns exec "$ns" "$@"; }
wait_until() {
  local end=$((SECONDS + $1))
  shift
  until "$@" 2>/dev/null; do
    [ "$SECONDS" -lt "$end" ] || { echo "gave up waiting for: $*" >&2; tail "$work"/*.log >&2; exit 1; }
    sleep 0.1
  done
}
ready() { on curl -fs -m 1 -o /dev/null "http://127.0.0.1:$1/healthz"; }
in_step() { [ "$(printf 'SET probe 1\nWAIT 1 200\n' | on redis-cli -p 6379 | tail -1)" = 1 ]; }

redis_core=${cores[4]} client_cores=${cores[5]}
start "$redis_core" redis-a "$repo/deploy/redis.sh" "$work/a" 127.0.0.1 6379
start "$redis_core" redis-b "$repo/deploy/redis.sh" "$work/b" 127.0.0.1 6380 127.0.0.1 6379
wait_until 20 in_step
SENTINEL_DOWN_MS=1000 start "$redis_core" sentinel "$repo/deploy/sentinel.sh" "$work/s" 127.0.0.1 \
  26379 zintra 127.0.0.1 6379 1
store=redis-sentinel://127.0.0.1:26379/zintra
limits=(--rate-address 100000000 --rate-player 1000000 --rate-sign-in 1000000
  --rate-submissions 1000000 --rate-replay-seconds 1000000)

start_board() { # CORE PORT [OPTIONS]
  local core=$1 port=$2
  shift 2
  start "$core" "board-$port" "$board" --store "$store" --port "$port" --workers 1 \
    --assets "$repo/assets" --clock-file "$work/clock" "${limits[@]}" "$@"
  wait_until 20 ready "$port"
}
stop_all_boards() {
  for p in $(on pgrep -x zintra-board || true); do kill -TERM "$p"; done
  while on pgrep -x zintra-board >/dev/null; do sleep 0.1; done
}

echo "== verification through the balancer, three-minute runs"
for n in 1 2 3; do
  servers=()
  for i in $(seq 1 "$n"); do
    start_board "${cores[$((i - 1))]}" $((8080 + i))
    servers+=("127.0.0.1:$((8080 + i))")
  done
  rm -rf "$work/lb"
  start "${cores[3]}" "balancer-$n" "$repo/deploy/balancer.sh" "$work/lb" 127.0.0.1:8080 "${servers[@]}"
  wait_until 20 ready 8080
  for i in $(seq 1 "$n"); do wait_until 20 ready $((8080 + i)); done
  echo "$n server(s): $(on taskset -c "$client_cores" "$load" throughput 127.0.0.1:8080 \
    "$work/clock" $((300 * n)) $((8 * n)))"
  kill -TERM "${pids[-1]}"
  stop_all_boards
done

echo "== the cost of waiting for a replica, one server, one client"
for replicas in 0 1; do
  start_board "${cores[0]}" 8090 --replicas "$replicas"
  echo "--replicas $replicas: $(on taskset -c "$client_cores" "$load" throughput 127.0.0.1:8090 \
    "$work/clock" 300 1)"
  stop_all_boards
done

echo "== Redis memory for 100k players (one run each, day, week and all-time entries)"
start "$redis_core" redis-m redis-server --port 6390 --save "" --appendonly no
wait_until 10 on redis-cli -p 6390 PING
used() { on redis-cli -p 6390 INFO memory | sed -n 's/^used_memory:\([0-9]*\).*/\1/p'; }
before=$(used)
on "$load" fill redis://127.0.0.1:6390 100000
after=$(used)
sample() { # average MEMORY USAGE of up to 1000 keys matching $1
  on redis-cli -p 6390 --scan --pattern "$1" | head -1000 |
    while read -r k; do on redis-cli -p 6390 MEMORY USAGE "$k"; done |
    awk '{ s += $1; n++ } END { printf "%.0f", n ? s / n : 0 }'
}
echo "used_memory grew by $(((after - before) / 1024 / 1024)) MiB ($(((after - before) / 100000)) bytes a player);" \
  "a run's hash about $(sample '{zb}:run:*') bytes, a player's $(sample '{zb}:player:*'), a token's $(sample '{zb}:token:*')"
