#!/usr/bin/env bash
# Recordings cross between the builds: a launch recorded by the Linux zintra-headless replays on
# the Windows one under Wine with every checkpoint equal, and the other way round. The two
# recordings of one scripted launch are the same bytes.
#   recordings_cross_test.sh LINUX_HEADLESS WINDOWS_HEADLESS_EXE WORK_DIR
set -uo pipefail
linux=${1:?usage: recordings_cross_test.sh LINUX_HEADLESS WINDOWS_HEADLESS_EXE WORK_DIR}
windows=${2:?}
work=${3:?}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine_env.sh"

[ -f "$windows" ] || fail "no $windows: scripts/windows.sh build makes it"
rm -rf "$work/out" && mkdir -p "$work/out"
wine_prefix "$work/wine"
out=$work/out
script=$here/../scenarios/full_flow.txt

"$linux" --record "$out/linux.zrec" --seed 11 --script "$script" >/dev/null 2>"$out/linux.err" ||
  fail "the Linux build did not record: $(cat "$out/linux.err")"
wine "$windows" --record "$out/windows.zrec" --seed 11 --script "$script" >/dev/null \
  2>"$out/windows.err" || fail "the Windows build did not record: $(cat "$out/windows.err")"
cmp "$out/linux.zrec" "$out/windows.zrec" || fail "the two recordings of one launch differ"

# replays NAME TOOL... : the replay's verdict must name checkpoints and no mismatch.
replays() {
  local name=$1
  shift
  "$@" >"$out/$name.json" 2>&1 || fail "$name: $(cat "$out/$name.json")"
  grep -q '"mismatch":null' "$out/$name.json" || fail "$name differs: $(cat "$out/$name.json")"
  grep -Eq '"checkpoints":[1-9]' "$out/$name.json" || fail "$name checked nothing: $(cat "$out/$name.json")"
  echo "$name: $(head -1 "$out/$name.json")"
}
replays linux-on-windows wine "$windows" --replay "$out/linux.zrec"
replays windows-on-linux "$linux" --replay "$out/windows.zrec"
