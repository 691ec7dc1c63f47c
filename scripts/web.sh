#!/usr/bin/env bash
# The browser version: installs what it needs, builds it into web-dist/, and serves it.
#   scripts/web.sh              build only
#   scripts/web.sh serve [PORT] build, then serve web-dist at http://127.0.0.1:PORT/ (8080)
# web-dist/ works from any static web server; the built-in one is web/serve.mjs (node).
set -euo pipefail
cd "$(dirname "$0")/.."

what=${1:-build}
port=${2:-8080}
case "$what" in
  build | serve) ;;
  *)
    echo "usage: scripts/web.sh [build | serve [PORT]]" >&2
    exit 2
    ;;
esac

scripts/setup.sh web

# Debian's emscripten runs its JavaScript optimiser with the system's node modules.
if [ -z "${NODE_PATH:-}" ] && [ -d /usr/share/nodejs ]; then
  export NODE_PATH=/usr/share/nodejs
fi

if ! configured=$(emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DZINTRA_TESTS=OFF -DZINTRA_DESKTOP=OFF -DZINTRA_WERROR=ON 2>&1); then
  echo "$configured" >&2
  exit 1
fi
cmake --build build/web

if [ "$what" = serve ]; then
  exec node web/serve.mjs web-dist "$port"
fi
