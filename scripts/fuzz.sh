#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang, address and undefined-behaviour
# sanitizers) and runs each on its seed corpus, one after the other.
#   scripts/fuzz.sh                     every target for 30 seconds (what CI runs)
#   scripts/fuzz.sh SECONDS [TARGET...] each target, or the ones named, for SECONDS; 0 runs the
#                                       first target until it is stopped
# What a run learns is kept in build/fuzz/corpus/TARGET and used by the next run; the committed
# seeds in fuzz/corpus/ are only read. A failing input is saved as build/fuzz/crashes/TARGET-*
# and the script stops with an error; rerun it with build/fuzz/TARGET FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
scripts/setup.sh fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
mkdir -p build/fuzz/crashes
for target in "${targets[@]}"; do
  [ -d "fuzz/corpus/$target" ] || { echo "no such fuzz target: $target" >&2; exit 2; }
  mkdir -p "build/fuzz/corpus/$target"
  echo "== $target, ${seconds}s"
  # -timeout: an input that runs this long (seconds) is a hang, reported like a crash;
  # -rss_limit_mb: an input that takes more memory than this is a blow-up, reported the same.
  "build/fuzz/$target" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 \
    -print_final_stats=1 \
    -artifact_prefix="build/fuzz/crashes/$target-" \
    "build/fuzz/corpus/$target" "fuzz/corpus/$target" 2>"build/fuzz/$target.log" ||
    { tail -n 60 "build/fuzz/$target.log" >&2; exit 1; }
  grep -E '^(Done|stat::number_of_executed_units)' "build/fuzz/$target.log" || true
done
