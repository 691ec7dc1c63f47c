#!/usr/bin/env bash
# Builds the desktop game (optimised) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
cmake --preset release -DZINTRA_TESTS=OFF -DZINTRA_BOARD=OFF >/dev/null
cmake --build --preset release --target zintra
exec build/release/zintra
