#!/usr/bin/env bash
# Builds everything (debug, warnings as errors) and runs every test.
#   scripts/test.sh          the dev build
#   scripts/test.sh asan     the same under AddressSanitizer and UndefinedBehaviorSanitizer
# Further arguments go to ctest (e.g. -L soak, -LE web).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-dev}
scripts/setup.sh test
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
shift || true
ctest --preset "$preset" -j "$(nproc)" --timeout 900 "$@"
