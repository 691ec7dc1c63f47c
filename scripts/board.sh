#!/usr/bin/env bash
# Builds zintra-board (optimised) and starts it on 127.0.0.1:8080, on SQLite in ./zintra-board.db
# unless told otherwise; every argument goes to the server (see board/API.md and the README).
#   scripts/board.sh
#   scripts/board.sh --store redis://127.0.0.1:6379 --origin https://game.example
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" board
cd "$root"
# A folder of its own: the server alone needs neither SDL nor the test tools.
cmake -S . -B build/board -G Ninja -DCMAKE_BUILD_TYPE=Release -DZINTRA_TESTS=OFF \
  -DZINTRA_BOARD=ON -DZINTRA_DESKTOP=OFF >/dev/null
cmake --build build/board --target zintra-board
exec build/board/zintra-board --assets assets "$@"
