#!/usr/bin/env bash
# The desktop tests' leak judge: a leak counts against the game only when its first caller is our
# code, and the binary living under the checkout does not make a driver's leak ours.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=/src/zintra
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

leak_from() {
  printf 'Direct leak of 56 byte(s) in 1 object(s) allocated from:\n'
  printf '    #0 0x7f5baeab83b7 in __interceptor_calloc asan_malloc_linux.cpp:77\n'
  printf '    #1 %s\n' "$1"
}

failed=0
# expected verdict | first caller
cases=(
  "ours|0x5637 in zintra::SaveFile::load() $root/platform/save_file.cpp:42"
  "ours|0x5637 in (anonymous namespace)::read_all() $root/backends/sdl/sdl_files.cpp:17"
  "not ours|0x7f5ba638edd3  ($root/build/asan/zintra+0x118edd3)"
  "not ours|0x7f5bace24b24  (/lib/x86_64-linux-gnu/libdbus-1.so.3+0x34b24)"
  "not ours|0x7f5ba58bfed5  (<unknown module>)"
)
for case in "${cases[@]}"; do
  expected=${case%%|*}
  leak_from "${case#*|}" >"$work/asan.log"
  verdict="not ours"
  awk -v root="$root" -f "$here/leaks_of_ours.awk" "$work/asan.log" || verdict=ours
  if [ "$verdict" != "$expected" ]; then
    echo "FAIL: a leak from '${case#*|}' judged $verdict, expected $expected" >&2
    failed=1
  fi
done
exit "$failed"
