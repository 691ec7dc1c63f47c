#!/usr/bin/env bash
# The Windows game under Wine beside the Linux game, on one virtual X display: the time from
# start to the first drawn frame (median of five) and the peak resident memory of a launch that
# rests on the game screen for a few seconds. Wine's own server is started first and kept, so
# the figures are the game's, not Wine's start-up.
#   bench/windows_figures.sh [LINUX_BUILD_DIR] [WINDOWS_FOLDER]
#   (defaults build/release and build/windows/stage/Zintra, which scripts/windows.sh makes)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
linux=$(realpath "${1:-$here/build/release}")
windows=$(realpath "${2:-$here/build/windows/stage/Zintra}")
tools=$here/tests/desktop
rest=${FIGURE_SECONDS:-5}
for need in Xvfb xdotool python3 /usr/bin/time wine "$linux/zintra" "$windows/zintra.exe"; do
  command -v "$need" >/dev/null || { echo "windows_figures: $need is missing" >&2; exit 1; }
done
source "$here/tests/windows/wine_env.sh"

work=$(mktemp -d /tmp/zintra-windows-figures.XXXXXX)
wine_prefix "$here/build/windows/figures-wine"
wine_display "$work"
trap 'wine_stop; kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" SDL_AUDIODRIVER=dummy
mkdir -p "$HOME"
wineserver -p

median() { printf '%s\n' "$@" | sort -n | sed -n 3p; }
first_frames() {
  local runs=()
  for _ in 1 2 3 4 5; do
    runs+=("$(python3 "$tools/x11_tool.py" first-frame Zintra -- "$@")")
  done
  echo "median $(median "${runs[@]}") ms (runs: ${runs[*]})"
}

# peak_memory COMMAND...: MB at most, through the menus onto the game screen and resting there.
peak_memory() {
  /usr/bin/time -v -o "$work/time" "$@" >/dev/null 2>&1 &
  local timed=$! window
  window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Zintra$' | head -1)
  python3 "$tools/frame_checks.py" wait-menu "$window" 60 >/dev/null
  xdotool mousemove --window "$window" 288 560 click 1
  python3 "$tools/frame_checks.py" wait-field "$window" 20 "$work/field.ppm" >/dev/null
  sleep "$rest"
  python3 "$tools/x11_tool.py" close "$window"
  wait "$timed" || true
  sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time" | awk '{printf "%.1f MB", $1 / 1024}'
}

echo "first frame after start: Linux $(first_frames "$linux/zintra")"
echo "first frame after start: Windows under Wine $(first_frames wine "$windows/zintra.exe")"
echo "peak resident memory: Linux $(peak_memory "$linux/zintra"), Windows under Wine" \
  "$(peak_memory wine "$windows/zintra.exe")"
