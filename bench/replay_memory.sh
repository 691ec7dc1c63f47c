#!/usr/bin/env bash
# The peak memory (resident, as the kernel counts it) of zintra-headless recording and replaying
# an autoplay launch of 100 thousand and of 1 million frames, for one or more builds side by
# side: each build records its own launches (recordings are of one build's format) and replays
# them.
#   bench/replay_memory.sh TOOL [TOOL...]    e.g. build/release/zintra-headless
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: bench/replay_memory.sh TOOL [TOOL...]" >&2; exit 2; }
command -v /usr/bin/time >/dev/null || { echo "needs /usr/bin/time (Debian: time)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%-48s %9s %12s %12s %12s\n' build frames recording_B record_MiB replay_MiB
for tool in "$@"; do
  for frames in 100000 1000000; do
    printf 'run_until start_menu 600\nframes 30\ntap_entity play\nrun_until game 120\n' \
      >"$work/script"
    printf 'autoplay on\nframes %s\n' "$frames" >>"$work/script"
    /usr/bin/time -f %M -o "$work/record.kb" "$tool" --record "$work/run.zrec" \
      --script "$work/script" >/dev/null
    /usr/bin/time -f %M -o "$work/replay.kb" "$tool" --replay "$work/run.zrec" >"$work/replay.json"
    grep -q '"mismatch":null' "$work/replay.json" || { cat "$work/replay.json" >&2; exit 1; }
    awk -v tool="$tool" -v frames="$frames" -v size="$(stat -c %s "$work/run.zrec")" \
      -v record="$(cat "$work/record.kb")" -v replay="$(cat "$work/replay.kb")" \
      'BEGIN { printf "%-48s %9s %12s %12.1f %12.1f\n", tool, frames, size, record / 1024, replay / 1024 }'

  done
done
