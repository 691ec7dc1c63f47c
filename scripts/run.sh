#!/usr/bin/env bash
# Builds the desktop game (optimised), installs it into build/release/installed and starts it
# from there: a release build reads only its installed files.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
cmake --preset release -DZINTRA_TESTS=OFF -DZINTRA_BOARD=OFF -DZINTRA_TOOLS=OFF >/dev/null
cmake --build --preset release
cmake --install build/release --prefix build/release/installed >/dev/null
exec build/release/installed/bin/zintra "$@"
