#!/usr/bin/env bash
# The deterministic maths give the same bits natively and in the browser build's toolchain:
# builds the table program with emscripten (build/web), runs it in node, and compares it with
# the native table program given as $1. With ZINTRA_WEB_BUILT set, tests/web/run_e2e.sh build
# has built it already.
set -euo pipefail
native=$1
cd "$(dirname "$0")/../.."

if [ -z "${ZINTRA_WEB_BUILT:-}" ]; then
  scripts/web.sh build --for-testing >/dev/null
  # As scripts/web.sh: Debian's emscripten runs its JavaScript optimiser with the system's modules.
  if [ -z "${NODE_PATH:-}" ] && [ -d /usr/share/nodejs ]; then
    export NODE_PATH=/usr/share/nodejs
  fi
  cmake --build build/web --target det_math_table >/dev/null
fi

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$native" >"$dir/native.txt"
node build/web/det_math_table.cjs >"$dir/node.txt"
lines=$(wc -l <"$dir/native.txt")
if ! diff -q "$dir/native.txt" "$dir/node.txt" >/dev/null; then
  echo "det_math: native and node tables differ (name, arguments, result in hex):" >&2
  diff "$dir/native.txt" "$dir/node.txt" | head -20 >&2
  exit 1
fi
echo "det_math: $lines results bit-identical natively and under node"
