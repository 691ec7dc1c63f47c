#!/usr/bin/env bash
# The board on eleven hosts of one machine: network namespaces on a bridge, each running one
# part of deploy/ (the balancer, three board servers, a Redis primary and its replica, three
# Sentinels) and two clients. Under a load of players through the balancer, one fault at a
# time: kill -9 of a board server, kill -9 of the Redis primary, a board server cut off from
# Redis, SIGTERM of a board server. Then every score answered "accepted" must be on the boards,
# and a limit must hold across the servers. Everything made is removed at the end.
#   tests/cluster/cluster_test.sh ZINTRA_BOARD CLUSTER_LOAD
# Exits 77 (skipped) when it cannot make namespaces: not root, or not allowed here.
set -euo pipefail
board=$1 load=$2
repo=$(cd "$(dirname "$0")/../.." && pwd)

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIPPED: making network namespaces needs root"
  exit 77
fi
id=zc$$
if ! ip netns add "$id-probe" 2>/dev/null; then
  echo "SKIPPED: this machine does not let us make network namespaces"
  exit 77
fi
ip netns del "$id-probe"

work=$(mktemp -d)
declare -A pid=()
namespaces=()
passed=0

teardown() {
  for name in "${!pid[@]}"; do kill -9 "${pid[$name]}" 2>/dev/null || true; done
  # Anything else left in our own namespaces is ours too.
  for ns in "${namespaces[@]}"; do
    for p in $(ip netns pids "$ns" 2>/dev/null); do kill -9 "$p" 2>/dev/null || true; done
  done
  for ns in "${namespaces[@]}"; do ip netns del "$ns" 2>/dev/null || true; done
  if [ "$passed" -ne 1 ]; then
    for log in "$work"/*.log; do
      echo "---- $(basename "$log")"
      tail -n 15 "$log"
    done
  fi
  rm -rf "$work"
}
trap teardown EXIT
trap 'exit 1' INT TERM

fail() {
  echo "FAILED: $*"
  exit 1
}

# ---- the network: one switch namespace with a bridge, a veth pair to each host
declare -A ip=([lb]=10.29.0.2 [b1]=10.29.0.11 [b2]=10.29.0.12 [b3]=10.29.0.13
  [r1]=10.29.0.21 [r2]=10.29.0.22 [s1]=10.29.0.31 [s2]=10.29.0.32 [s3]=10.29.0.33
  [cl]=10.29.0.41 [lim]=10.29.0.42)
sw=$id-sw
ip netns add "$sw"
namespaces+=("$sw")
ip -n "$sw" link add br0 type bridge
ip -n "$sw" link set br0 up
for host in "${!ip[@]}"; do
  ns=$id-$host
  ip netns add "$ns"
  namespaces+=("$ns")
  ip -n "$sw" link add "v-$host" type veth peer name eth0 netns "$ns"
  ip -n "$sw" link set "v-$host" master br0 up
  ip -n "$ns" addr add "${ip[$host]}/24" dev eth0
  ip -n "$ns" link set eth0 up
  ip -n "$ns" link set lo up
done

on() {
  local host=$1
  shift
  ip netns exec "$id-$host" "$@"
}

# Starts a part on its host in the background; its log in $work/NAME.log.
start() {
  local name=$1 host=$2
  shift 2
  ip netns exec "$id-$host" "$@" >>"$work/$name.log" 2>&1 &
  pid[$name]=$!
}

# Polls a condition (a command) every 100 ms for up to $1 seconds.
wait_until() {
  local most=$1
  shift
  local end=$((SECONDS + most))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}

cli() {
  local host=$1
  shift
  on "$host" redis-cli -h "${ip[$host]}" "$@" 2>/dev/null
}
sentinel_cli() {
  on "$1" redis-cli -h "${ip[$1]}" -p 26379 "${@:2}" 2>/dev/null
}
# The host whose Redis the Sentinels name as primary.
named_primary() {
  local at
  at=$(sentinel_cli s1 SENTINEL get-master-addr-by-name zintra | head -1)
  for h in r1 r2; do [ "${ip[$h]}" = "$at" ] && echo "$h"; done
  return 0
}
replica_in_step() {
  [ "$(printf 'SET probe 1\nWAIT 1 200\n' | on "$1" redis-cli -h "${ip[$1]}" 2>/dev/null | tail -1)" = 1 ]
}
sentinels_agree() {
  for s in s1 s2 s3; do
    sentinel_cli "$s" SENTINEL master zintra | grep -qx "num-other-sentinels" || return 1
    [ "$(sentinel_cli "$s" SENTINEL master zintra | grep -A1 -x num-other-sentinels | tail -1)" = 2 ] ||
      return 1
    sentinel_cli "$s" SENTINEL replicas zintra | grep -A1 -x master-link-status | grep -qx ok ||
      return 1
  done
}
# A board server's state as the balancer has it: UP, DOWN, ...
balancer_sees() {
  local server=$1 want=$2
  [ -S "$work/lb/haproxy.sock" ] || return 1
  python3 - "$work/lb/haproxy.sock" "$server" "$want" <<'PY'
import socket, sys
s = socket.socket(socket.AF_UNIX)
s.connect(sys.argv[1])
s.sendall(b"show stat\n")
data = b""
while chunk := s.recv(65536):
    data += chunk
for line in data.decode().splitlines():
    f = line.split(",")
    if len(f) > 17 and f[0] == "boards" and f[1] == sys.argv[2]:
        sys.exit(0 if f[17].startswith(sys.argv[3]) else 1)
sys.exit(1)
PY
}
status_of() { # accepted | failures | refusals, from the load's status file
  python3 -c "import json,sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])" "$work/status" "$1"
}
# Waits until the load has had $1 more scores accepted than now.
more_accepted() {
  local want=$(($(status_of accepted) + $1))
  wait_until 60 test_accepted "$want" || fail "fewer than $1 more scores were accepted in 60 s"
}
test_accepted() { [ "$(status_of accepted)" -ge "$1" ]; }

# ---- Redis: a primary, its replica, three Sentinels (quorum 2)
export SENTINEL_DOWN_MS=1000
start redis-r1 r1 "$repo/deploy/redis.sh" "$work/r1" "${ip[r1]}" 6379
start redis-r2 r2 "$repo/deploy/redis.sh" "$work/r2" "${ip[r2]}" 6379 "${ip[r1]}" 6379
wait_until 20 replica_in_step r1 || fail "the replica never caught up"
for s in s1 s2 s3; do
  start "sentinel-$s" "$s" "$repo/deploy/sentinel.sh" "$work/$s" "${ip[$s]}" 26379 zintra \
    "${ip[r1]}" 6379 2
done
wait_until 40 sentinels_agree || fail "the Sentinels never found each other and the replica"

# ---- three board servers and the balancer
sentinels="${ip[s1]}:26379,${ip[s2]}:26379,${ip[s3]}:26379"
start_board() {
  ZINTRA_BOARD=$board start "board-$1" "$1" "$repo/deploy/board.sh" "${ip[$1]}" 8080 "${ip[lb]}" \
    "$sentinels" zintra --assets "$repo/assets" --workers 1 --rate-address 1000000 \
    --rate-player 100000 --rate-sign-in 200 --rate-submissions 30 --sign-in-work-bits 0
}
board_ready() { on lb curl -fs -m 2 -o /dev/null "http://${ip[$1]}:8080/healthz"; }
for b in b1 b2 b3; do start_board "$b"; done
for b in b1 b2 b3; do wait_until 20 board_ready "$b" || fail "board server $b never became ready"; done
start balancer lb "$repo/deploy/balancer.sh" "$work/lb" "${ip[lb]}:80" \
  "${ip[b1]}:8080" "${ip[b2]}:8080" "${ip[b3]}:8080"
for n in 1 2 3; do
  wait_until 20 balancer_sees "board$n" UP || fail "the balancer never saw board$n up"
done

# ---- the load: 20 players at a time through the balancer
start load cl "$load" load "${ip[lb]}:80" "$work/status" "$work/stop" 20
wait_until 60 test -s "$work/status" || fail "the load never started"
more_accepted 20
echo "load running: $(cat "$work/status")"

# ---- kill -9 of a board server: its clients retry, the balancer sends them to the others
kill -9 "${pid[board-b1]}"
wait_until 20 balancer_sees board1 DOWN || fail "the balancer never saw board1 go"
more_accepted 20
start_board b1
wait_until 20 balancer_sees board1 UP || fail "the balancer never saw board1 back"
echo "board server killed and back: $(cat "$work/status")"

# ---- kill -9 of the Redis primary: the Sentinels promote the replica, the servers follow
old=$(named_primary)
[ -n "$old" ] || fail "the Sentinels name no primary"
new=r1
[ "$old" = r1 ] && new=r2
before=$(status_of accepted)
killed_at=$(date +%s.%N)
kill -9 "${pid[redis-$old]}"
is_primary() { [ "$(named_primary)" = "$1" ] && [ "$(cli "$1" ROLE | head -1)" = master ]; }
wait_until 30 is_primary "$new" || fail "the Sentinels never promoted $new"
# The old primary comes back, as its service manager would start it; the Sentinels make it a
# replica of the new one, which needs one to confirm writes.
SENTINELS=$sentinels GROUP=zintra start "redis-$old" "$old" "$repo/deploy/redis.sh" "$work/$old" \
  "${ip[$old]}" 6379
wait_until 60 test_accepted $((before + 1)) || fail "no score was accepted after the failover"
resumed_at=$(date +%s.%N)
echo "Redis primary killed: accepted writes stopped for $(awk "BEGIN { printf \"%.1f\", $resumed_at - $killed_at }") s"
# On a loaded machine the Sentinels may fail over once more, back to the old primary: the group
# is whole again when whichever one they name has a replica in step.
primary_has_replica() { local p; p=$(named_primary) && [ -n "$p" ] && replica_in_step "$p"; }
wait_until 30 primary_has_replica || fail "the old primary never came back as a replica"
more_accepted 20

# ---- a board server cut off from Redis and the Sentinels: it says it is not ready, and the
# balancer sends its players to the others until it is joined again
cut_off() {
  local redis="${ip[r1]}, ${ip[r2]}, ${ip[s1]}, ${ip[s2]}, ${ip[s3]}"
  on "$1" nft -f - <<NFT
table inet partition {
  chain out { type filter hook output priority 0; ip daddr { $redis } drop; }
  chain in { type filter hook input priority 0; ip saddr { $redis } drop; }
}
NFT
}
cut_off b2
wait_until 20 balancer_sees board2 DOWN || fail "the balancer never saw board2 cut off"
more_accepted 20
on b2 nft delete table inet partition
wait_until 20 balancer_sees board2 UP || fail "the balancer never saw board2 joined again"
echo "board server cut off from Redis and joined again: $(cat "$work/status")"

# ---- SIGTERM of a board server under load: it drains, and not one request fails
failures=$(status_of failures)
refusals=$(status_of refusals)
kill -TERM "${pid[board-b3]}"
wait_until 20 balancer_sees board3 DOWN || fail "the balancer never saw board3 drain"
drained=0
wait "${pid[board-b3]}" || drained=$?
unset 'pid[board-b3]'
[ "$drained" -eq 0 ] || fail "board3 exited $drained after SIGTERM"
more_accepted 20
[ "$(status_of failures)" -eq "$failures" ] && [ "$(status_of refusals)" -eq "$refusals" ] ||
  fail "requests failed while board3 drained: $(cat "$work/status")"
start_board b3
wait_until 20 balancer_sees board3 UP || fail "the balancer never saw board3 back"
echo "board server drained on SIGTERM: $(cat "$work/status")"

# ---- the load ends: every score answered "accepted" is on the boards, read through the balancer
touch "$work/stop"
wait "${pid[load]}" || fail "a score answered \"accepted\" is missing (see load.log)"
unset 'pid[load]'
echo "load done: $(cat "$work/status"); $(tail -1 "$work/load.log")"
# Latency through the balancer in the minute around the primary's kill, every request counted.
python3 - "$work/status.latencies" "$killed_at" <<'PY'
import sys
killed = float(sys.argv[2]) * 1000
near = sorted(ms for at, ms in (map(float, l.split()) for l in open(sys.argv[1]))
              if abs(at - killed) <= 30000)
if near:
    p = lambda q: near[int(q * (len(near) - 1))]
    print(f"the minute around the primary's kill: {len(near)} requests, p50 {p(0.5):.1f} ms, p99 {p(0.99):.1f} ms")
PY

# ---- a limit holds across servers: one address signing in, one player submitting, at each in turn
on lim "$load" limits 200 30 "${ip[b1]}:8080" "${ip[b2]}:8080" "${ip[b3]}:8080" \
  >"$work/limits.out" 2>>"$work/limits.log" || fail "a limit did not hold across servers: $(cat "$work/limits.out")"
echo "limits: $(cat "$work/limits.out")"

passed=1
echo "PASSED"
