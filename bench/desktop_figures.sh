#!/usr/bin/env bash
# The desktop game's running costs on a virtual X display, beside the bare SDL floor:
#   CPU time per second of zintra resting on the game screen and of sdl_floor (the same window,
#   renderer and pacing, only clearing and presenting), the time from start to the first drawn
#   frame, and the peak resident memory of both.
#   bench/desktop_figures.sh [BUILD_DIR]      (default build/release; needs zintra, sdl_floor)
# Goals: CPU at most 1.3 x the floor, first frame under 150 ms, peak RSS under 80 MB.
set -euo pipefail

build=$(realpath "${1:-build/release}")
here=$(cd "$(dirname "$0")/.." && pwd)
tools="$here/tests/desktop"
seconds=${FIGURE_SECONDS:-10}
for need in Xvfb xdotool python3 /usr/bin/time "$build/zintra" "$build/sdl_floor"; do
  command -v "$need" >/dev/null || { echo "desktop_figures: $need is missing" >&2; exit 1; }
done

work=$(mktemp -d /tmp/zintra-figures.XXXXXX)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1800x1100x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" SDL_AUDIODRIVER=dummy
mkdir -p "$HOME"

ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# CPU seconds per wall second of a process since its count was start.
cpu_share() {
  awk -v end="$(cpu_ticks "$1")" -v start="$2" -v hz="$ticks_per_second" -v s="$seconds" \
    'BEGIN { printf "%.3f", (end - start) / hz / s }'
}
peak_mb() { sed -n 's/.*Maximum resident set size (kbytes): //p' "$1" | awk '{printf "%.1f", $1 / 1024}'; }
# The process /usr/bin/time started.
child_of() {
  local found
  for _ in $(seq 50); do
    found=$(cat "/proc/$1/task/$1/children" 2>/dev/null)
    [ -n "$found" ] && { echo "${found%% *}"; return; }
    sleep 0.1
  done
}

# Both at once over the same seconds, so the machine's other load weighs on both alike. The
# game first goes through the loading screen, splash and start menu to rest on the game screen.
/usr/bin/time -v -o "$work/zintra.time" "$build/zintra" &
game_time_pid=$!
game_pid=$(child_of $game_time_pid)
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Zintra$' | head -1)
# Side by side, not overlapping. Without a window manager focus follows the pointer, so the
# pointer stays on the game, which would pause without it.
xdotool windowmove "$window" 0 0
python3 "$tools/frame_checks.py" wait-menu "$window" 30 >/dev/null
xdotool mousemove --window "$window" 288 560 click 1
python3 "$tools/frame_checks.py" wait-field "$window" 10 "$work/field.ppm" >/dev/null
/usr/bin/time -v -o "$work/floor.time" "$build/sdl_floor" $((seconds + 2)) &
floor_time_pid=$!
floor_pid=$(child_of $floor_time_pid)
# A new SDL window takes the input focus, which pauses the game: hand it back.
timeout 20 xdotool search --sync --onlyvisible --name '^sdl_floor$' >/dev/null
xdotool windowfocus "$window"
sleep 1
game_start=$(cpu_ticks "$game_pid")
floor_start=$(cpu_ticks "$floor_pid")
sleep "$seconds"
game_cpu=$(cpu_share "$game_pid" "$game_start")
floor_cpu=$(cpu_share "$floor_pid" "$floor_start")
wait $floor_time_pid
python3 "$tools/x11_tool.py" close "$window"
wait $game_time_pid

# Start to first drawn frame, the game and the floor in turn, five times each.
game_firsts=()
floor_firsts=()
for _ in 1 2 3 4 5; do
  game_firsts+=("$(python3 "$tools/x11_tool.py" first-frame Zintra -- "$build/zintra")")
  floor_firsts+=("$(python3 "$tools/x11_tool.py" first-frame sdl_floor -- "$build/sdl_floor" 1)")
done
median() { printf '%s\n' "$@" | sort -n | sed -n 3p; }

echo "CPU per second, resting on the game screen: zintra $game_cpu s, floor $floor_cpu s," \
  "ratio $(awk -v a="$game_cpu" -v b="$floor_cpu" 'BEGIN { printf "%.2f", a / b }')"
echo "first frame after start: zintra median $(median "${game_firsts[@]}") ms" \
  "(runs: ${game_firsts[*]}), floor median $(median "${floor_firsts[@]}") ms" \
  "(runs: ${floor_firsts[*]})"
echo "peak resident memory: zintra $(peak_mb "$work/zintra.time") MB," \
  "floor $(peak_mb "$work/floor.time") MB"
