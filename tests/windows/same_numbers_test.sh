#!/usr/bin/env bash
# The Windows zintra-headless.exe, under Wine, prints byte for byte what the Linux build prints:
# for each scenario in tests/scenarios/, and for twenty thousand frames of autoplay at three
# seeds.
#   same_numbers_test.sh LINUX_HEADLESS WINDOWS_HEADLESS_EXE WORK_DIR
set -uo pipefail
linux=${1:?usage: same_numbers_test.sh LINUX_HEADLESS WINDOWS_HEADLESS_EXE WORK_DIR}
windows=${2:?}
work=${3:?}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine_env.sh"

[ -f "$windows" ] || fail "no $windows: scripts/windows.sh build makes it"
rm -rf "$work/out" && mkdir -p "$work/out"
wine_prefix "$work/wine"

compare() {
  local name=$1 script=$2
  shift 2
  "$linux" --script "$script" "$@" >"$work/out/$name.linux.json" 2>"$work/out/$name.linux.err" ||
    fail "$name: the Linux build failed: $(cat "$work/out/$name.linux.err")"
  wine "$windows" --script "$script" "$@" >"$work/out/$name.windows.json" \
    2>"$work/out/$name.windows.err" ||
    fail "$name: the Windows build failed: $(cat "$work/out/$name.windows.err")"
  cmp "$work/out/$name.linux.json" "$work/out/$name.windows.json" ||
    fail "$name: the Windows build printed something else (both kept in $work/out)"
  echo "$name: $(wc -c <"$work/out/$name.linux.json") bytes, the same"
}

scenarios=0
for script in "$here"/../scenarios/*.txt; do
  compare "$(basename "$script" .txt)" "$script"
  scenarios=$((scenarios + 1))
done
[ "$scenarios" -gt 0 ] || fail "no scenario found"
for seed in 1 7 20261225; do
  compare "autoplay-seed-$seed" "$here/autoplay_long.txt" --seed "$seed"
done
