#!/usr/bin/env bash
# Every executable answers --help (usage on standard output, status 0) and --version (the
# release and the game logic version), and a bad option still fails with the usage on
# standard error.
#   help_version_test.sh VERSION LOGIC_VERSION EXECUTABLE...
set -uo pipefail
version=${1:?usage: help_version_test.sh VERSION LOGIC_VERSION EXECUTABLE...}
logic=${2:?}
shift 2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0
check() {
  echo "FAIL: $*" >&2
  failed=1
}
for exe in "$@"; do
  name=$(basename "$exe")
  "$exe" --help >"$out/stdout" 2>"$out/stderr"
  status=$?
  [ "$status" -eq 0 ] || check "$name --help exited $status"
  grep -q "^usage: $name" "$out/stdout" || check "$name --help printed no usage: $(cat "$out/stdout")"
  [ ! -s "$out/stderr" ] || check "$name --help wrote to standard error: $(cat "$out/stderr")"
  "$exe" --version >"$out/stdout" 2>&1 || check "$name --version exited $?"
  [ "$(cat "$out/stdout")" = "$name $version (game logic $logic)" ] ||
    check "$name --version printed: $(cat "$out/stdout")"
  "$exe" --no-such-option >"$out/stdout" 2>"$out/stderr"
  [ $? -eq 2 ] && grep -q "usage: $name" "$out/stderr" ||
    check "$name --no-such-option: not status 2 with the usage: $(cat "$out/stderr")"
  echo "$name: --help and --version answer"
done
exit "$failed"
