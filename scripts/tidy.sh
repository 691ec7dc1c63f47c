#!/usr/bin/env bash
# Runs the checked-in .clang-tidy over the runtime and the game (foundation, game, services,
# play, screens, platform), in parallel; any warning fails. Uses the dev build's compile commands.
#   scripts/tidy.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
[ -f build/dev/compile_commands.json ] || cmake --preset dev >/dev/null
root=$(pwd)
# clang-tidy counts the warnings it suppresses on stderr; only the findings are shown.
python3 - "$root" <<'PY' |
import json, sys
root = sys.argv[1] + "/"
layers = ("foundation", "game", "services", "play", "screens", "platform")
with open("build/dev/compile_commands.json") as f:
    files = sorted({e["file"] for e in json.load(f)})
for path in files:
    if path.startswith(root) and path[len(root):].split("/")[0] in layers:
        sys.stdout.write(path + "\0")
PY
  xargs -0 -r -P "$(nproc)" -n 4 clang-tidy -p build/dev --quiet --warnings-as-errors='*' 2>&1 |
  { grep -v '^[0-9]* warnings\? generated\.$' || true; }
echo "clang-tidy: clean"
