#!/usr/bin/env bash
# The browser version: installs what it needs, builds it into web-dist/, and serves it.
#   scripts/web.sh [build]      build a release: refused while assets/deployment.ini holds the
#                               example's placeholders (tools/deployment_check.py names them)
#   scripts/web.sh build --for-testing
#                               build for tests: the example file is taken, the test hooks are in
#   scripts/web.sh serve [PORT] build for testing, then serve web-dist at http://127.0.0.1:PORT/
#                               (8080), for trying the game on this machine
#   scripts/web.sh serve [PORT] --board
#                               the same with a leaderboard: a zintra-board on 127.0.0.1:PORT+1
#                               on SQLite in build/board/web-board.db, and the page built into
#                               web-dist-board/ naming it
# web-dist/ works from any static web server; the built-in one is web/serve.mjs (node).
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: scripts/web.sh [build [--for-testing] | serve [PORT] [--board]]" >&2
  exit 2
}
what=${1:-build}
port=8080
board=0
testing=OFF
[ $# -gt 0 ] && shift
case "$what" in
  build)
    case "$*" in
      '') ;;
      --for-testing) testing=ON ;;
      *) usage ;;
    esac
    ;;
  serve)
    testing=ON
    for arg in "$@"; do
      case "$arg" in
        --board) board=1 ;;
        *[!0-9]* | '') usage ;;
        *) port=$arg ;;
      esac
    done
    ;;
  *) usage ;;
esac

scripts/setup.sh web

# Debian's emscripten runs its JavaScript optimiser with the system's node modules.
if [ -z "${NODE_PATH:-}" ] && [ -d /usr/share/nodejs ]; then
  export NODE_PATH=/usr/share/nodejs
fi

if ! configured=$(emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DZINTRA_TESTS=OFF -DZINTRA_DESKTOP=OFF -DZINTRA_WERROR=ON \
  -DZINTRA_WEB_FOR_TESTING=$testing 2>&1); then
  echo "$configured" >&2
  exit 1
fi
cmake --build build/web

if [ "$what" = serve ] && [ $board -eq 0 ]; then
  exec node web/serve.mjs web-dist "$port"
fi
if [ "$what" = build ]; then
  exit 0
fi

# The page and its board, both on loopback: the page names the board, the board lets the
# page's origin read its answers.
scripts/setup.sh board
board_port=$((port + 1))
page="http://127.0.0.1:$port"
# The folder scripts/board.sh builds the server in.
cmake -S . -B build/board -G Ninja -DCMAKE_BUILD_TYPE=Release -DZINTRA_TESTS=OFF \
  -DZINTRA_BOARD=ON -DZINTRA_DESKTOP=OFF >/dev/null
cmake --build build/board --target zintra-board
/usr/bin/python3 tools/web_assets.py assets web build/web/web-module web-dist-board \
  "http://127.0.0.1:$board_port" --for-testing
store=sqlite:build/board/web-board.db
build/board/zintra-board --store "$store" --host 127.0.0.1 \
  --port "$board_port" --origin "$page" --assets assets &
board_pid=$!
trap 'kill "$board_pid" 2>/dev/null; wait "$board_pid" 2>/dev/null' EXIT
echo "zintra-board on http://127.0.0.1:$board_port/ (stats: build/board/zintra-board stats" \
  "--store $store)"
node web/serve.mjs web-dist-board "$port"
