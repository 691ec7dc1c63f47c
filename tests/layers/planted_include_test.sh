#!/usr/bin/env bash
# The layer rules can fail: an include planted against them is refused both by the include check
# and by the compiler, which sees only the runtime's own view of the tree.
#   planted_include_test.sh SOURCE_DIR LAYER_VIEWS_DIR
set -euo pipefail
source_dir=$1
views=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "planted_include_test: $*" >&2
  exit 1
}

plant() {  # copies the tree's sources and adds one include line to one file
  local file=$1 include=$2
  rm -rf "$scratch/tree"
  mkdir -p "$scratch/tree"
  (cd "$source_dir" && git ls-files -- '*.h' '*.cpp' | tar -cf - -T -) | tar -xf - -C "$scratch/tree"
  printf '#include "%s"\n' "$include" >>"$scratch/tree/$file"
}

python3 "$source_dir/tools/layers/check_layers.py" "$source_dir" >/dev/null ||
  fail "the tree as it stands should pass"

plant foundation/runtime.cpp content/game_state.h
python3 "$source_dir/tools/layers/check_layers.py" "$scratch/tree" 2>"$scratch/why" &&
  fail "an include of the content from the runtime passed the check"
grep -q 'foundation/runtime.cpp: includes content/game_state.h' "$scratch/why" ||
  fail "the check did not name the planted include: $(cat "$scratch/why")"

plant backends/sdl/sdl_canvas.cpp backends/web/web_canvas.h
python3 "$source_dir/tools/layers/check_layers.py" "$scratch/tree" 2>/dev/null &&
  fail "an include across two back ends passed the check"

plant services/deployment.h play/player.h
python3 "$source_dir/tools/layers/check_layers.py" "$scratch/tree" 2>/dev/null &&
  fail "an include of play/ from services/ passed the check"

plant content/launch_point.h content/screen_id.h
printf '#include "content/launch_point.h"\n' >>"$scratch/tree/content/screen_id.h"
python3 "$source_dir/tools/layers/check_layers.py" "$scratch/tree" 2>"$scratch/why" &&
  fail "a circle of includes passed the check"
grep -q 'a circle of includes' "$scratch/why" || fail "the circle was not named"

# The compiler refuses the same include: the runtime's view holds no content/ folder.
printf '#include "foundation/runtime.h"\n#include "content/game_state.h"\n' >"$scratch/planted.cpp"
if "${CXX:-c++}" -std=c++20 -fsyntax-only -I "$views/zintra_runtime" -I "$views/zintra_platform" \
  "$scratch/planted.cpp" \
  2>"$scratch/compiler"; then
  fail "the runtime's view compiled an include of the content"
fi
# (g++ and clang++ word it differently)
grep -Eq "content/game_state.h: No such file|'content/game_state.h' file not found" "$scratch/compiler" ||
  fail "unexpected compiler error: $(head -n 3 "$scratch/compiler")"
echo "planted_include_test: every planted include was refused"
