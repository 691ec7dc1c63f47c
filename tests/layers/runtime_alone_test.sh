#!/usr/bin/env bash
# The runtime stands apart from the game: a tree that holds only the platform interfaces, the
# runtime and the runtime's tests configures, builds and passes its tests.
#   runtime_alone_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

mkdir -p "$scratch/tree/tests" "$scratch/tree/cmake"
cp "$source_dir/CMakeLists.txt" "$scratch/tree/"
cp -r "$source_dir/platform" "$source_dir/foundation" "$scratch/tree/"
cp -r "$source_dir/cmake/layers" "$scratch/tree/cmake/"
cp -r "$source_dir/tests/foundation" "$scratch/tree/tests/"

cmake -S "$scratch/tree" -B "$scratch/build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DZINTRA_RUNTIME_ONLY=ON -DZINTRA_TESTS=ON -DZINTRA_WERROR=ON >/dev/null
cmake --build "$scratch/build" >/dev/null
ctest --test-dir "$scratch/build" --output-on-failure | tail -n 3
