#!/usr/bin/env bash
# The desktop game's running costs on a virtual X display, beside the bare SDL floor:
#   CPU time per second of zintra resting on the start menu, once it stands still, and of
#   sdl_floor (the same window, renderer and pacing, only clearing and presenting), with the
#   frames the window held (painted and left as they stood, where the build keeps a frame log;
#   a menu that never showed is said so and not measured), the time from start to the first drawn
#   frame (also pinned to two CPUs, with the sprites at 3 and at 1 image pixel per world pixel),
#   and the peak resident memory of both.
#   bench/desktop_figures.sh [BUILD_DIR [OTHER_BUILD_DIR]]
#     BUILD_DIR defaults to build/release (needs zintra, sdl_floor). With OTHER_BUILD_DIR (an
#     older build, say) both are measured in the same run, their starts taken in turn.
#   FIGURE_SECONDS (10) the CPU window, FIGURE_STARTS (9) the starts of each kind.
# Goals: CPU at most 1.3 x the floor, first frame within 25 ms of the floor, peak RSS within
# 25 MiB of the floor.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
builds=("$(realpath "${1:-build/release}")")
[ $# -ge 2 ] && builds+=("$(realpath "$2")")
tools="$here/tests/desktop"
seconds=${FIGURE_SECONDS:-10}
starts=${FIGURE_STARTS:-9}
for need in Xvfb xdotool python3 convert taskset /usr/bin/time; do
  command -v "$need" >/dev/null || { echo "desktop_figures: $need is missing" >&2; exit 1; }
done
for build in "${builds[@]}"; do
  for need in "$build/zintra" "$build/sdl_floor"; do
    [ -x "$need" ] || { echo "desktop_figures: $need is missing" >&2; exit 1; }
  done
done
floor="${builds[0]}/sdl_floor"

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
peak_mib() {
  sed -n 's/.*Maximum resident set size (kbytes): //p' "$1" | awk '{printf "%.1f", $1 / 1024}'
}
# The process /usr/bin/time started.
child_of() {
  local found
  for _ in $(seq 50); do
    found=$(cat "/proc/$1/task/$1/children" 2>/dev/null)
    [ -n "$found" ] && { echo "${found%% *}"; return; }
    sleep 0.1
  done
}
median() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# Until two looks at the window half a second apart are the same, for up to 20 s: the menu's
# buttons have faded in.
wait_still_window() {
  for _ in $(seq 40); do
    python3 "$tools/x11_tool.py" grab "$1" "$work/look1.ppm" || return 1
    sleep 0.5
    python3 "$tools/x11_tool.py" grab "$1" "$work/look2.ppm" || return 1
    cmp -s "$work/look1.ppm" "$work/look2.ppm" && return 0
  done
  return 1
}

# Frames painted and skipped in the frame log's last "second" line.
logged_presents() {
  awk '$1 == "second" { p = $6; s = $8 } END { print (p == "" ? "- -" : p " " s) }' \
    "$work/frames.log" 2>/dev/null || echo "- -"
}

# Both at once over the same seconds, so the machine's other load weighs on both alike. The
# game first goes through the loading screen and splash to rest on the start menu.
# Prints "GAME_CPU FLOOR_CPU GAME_MIB FLOOR_MIB FRAMES PAINTED SKIPPED", or "not reached".
resting_costs() {
  local game=$1
  rm -f "$work/frames.log"
  ZINTRA_FRAME_LOG="$work/frames.log" /usr/bin/time -v -o "$work/zintra.time" "$game" &
  local game_time_pid=$!
  local game_pid
  game_pid=$(child_of $game_time_pid)
  local window
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Zintra$' | head -1)
  # Side by side, not overlapping. Without a window manager focus follows the pointer, so the
  # pointer stays on the game, which would pause without it.
  xdotool windowmove "$window" 0 0
  # The pointer rests on the game, away from its buttons.
  xdotool mousemove --window "$window" 40 500
  if ! python3 "$tools/frame_checks.py" wait-menu "$window" 30 >/dev/null ||
    ! wait_still_window "$window"; then
    python3 "$tools/x11_tool.py" close "$window"
    wait $game_time_pid
    echo "not reached"
    return
  fi
  /usr/bin/time -v -o "$work/floor.time" "$floor" $((seconds + 2)) &
  local floor_time_pid=$!
  local floor_pid
  floor_pid=$(child_of $floor_time_pid)
  # A new SDL window takes the input focus, which pauses the game: hand it back.
  timeout 20 xdotool search --sync --onlyvisible --name '^sdl_floor$' >/dev/null
  xdotool windowfocus "$window"
  sleep 1
  local game_start floor_start presents_start
  game_start=$(cpu_ticks "$game_pid")
  floor_start=$(cpu_ticks "$floor_pid")
  presents_start=$(logged_presents)
  sleep "$seconds"
  local game_cpu floor_cpu presents_end
  game_cpu=$(cpu_share "$game_pid" "$game_start")
  floor_cpu=$(cpu_share "$floor_pid" "$floor_start")
  presents_end=$(logged_presents)
  wait $floor_time_pid
  python3 "$tools/x11_tool.py" close "$window"
  wait $game_time_pid
  local frames=- painted=- skipped=-
  read -r p0 s0 <<<"$presents_start"
  read -r p1 s1 <<<"$presents_end"
  if [ "$p0" != - ] && [ "$p1" != - ]; then
    painted=$((p1 - p0)) skipped=$((s1 - s0)) frames=$((p1 - p0 + s1 - s0))
  fi
  echo "$game_cpu $floor_cpu $(peak_mib "$work/zintra.time") $(peak_mib "$work/floor.time")" \
    "$frames $painted $skipped"
}

# A copy of the game whose installed assets hold the sprites at one image pixel per world
# pixel: what the dense art costs is the difference.
plain_art_copy() {
  local build=$1 into=$2
  mkdir -p "$into/bin" "$into/share"
  cp "$build/zintra" "$into/bin/"
  cp -r "$here/assets" "$into/share/zintra"
  local density
  density=$(sed -n 's/.*these hold \([0-9]*\),.*/\1/p' "$here/assets/manifest.txt")
  for image in "$into"/share/zintra/sprites/*.png; do
    convert "$image" -filter Box -resize "$(awk -v d="${density:-3}" 'BEGIN{print 100 / d}')%" \
      "$image"
  done
}

# Milliseconds from start to the first drawn frame.
first_frame() {
  local name=$1
  shift
  python3 "$tools/x11_tool.py" first-frame "$name" -- "$@"
}

# Two CPUs of the ones this script may use, for the pinned starts.
two_cpus=$(taskset -pc $$ | sed 's/.*: //' | tr ',' '\n' | awk -F- '{
    if (NF == 2) for (c = $1; c <= $2; ++c) print c; else print $1 }' | tail -2 | paste -sd,)

label() { if [ "$1" = 0 ]; then echo "this build"; else echo "other build"; fi; }

echo "desktop figures: ${builds[*]} (floor: $floor)"
for i in "${!builds[@]}"; do
  read -r game_cpu floor_cpu game_mib floor_mib frames painted skipped \
    < <(resting_costs "${builds[$i]}/zintra")
  if [ "$game_cpu" = not ]; then
    echo "$(label "$i"): the start menu was not reached, or never stood still: not measured"
    plain_art_copy "${builds[$i]}" "$work/plain$i"
    continue
  fi
  echo "$(label "$i"): CPU per second resting on the start menu: zintra $game_cpu s," \
    "floor $floor_cpu s, ratio $(awk -v a="$game_cpu" -v b="$floor_cpu" 'BEGIN {
        printf "%.2f", a / b }'); over ${seconds} s the game's frames: $frames," \
    "painted $painted, left as they stood $skipped (- where the build keeps no frame log)"
  echo "$(label "$i"): peak resident memory: zintra $game_mib MiB, floor $floor_mib MiB," \
    "difference $(awk -v a="$game_mib" -v b="$floor_mib" 'BEGIN { printf "%.1f", a - b }') MiB"
  plain_art_copy "${builds[$i]}" "$work/plain$i"
done

# Start to first frame, every kind in turn, so the machine's load weighs on all alike: free and
# pinned to two CPUs; the game with its dense art and with plain art; the floor.
declare -A firsts
for _ in $(seq "$starts"); do
  firsts[floor]+=" $(first_frame sdl_floor "$floor" 1)"
  firsts[floor_pinned]+=" $(first_frame sdl_floor taskset -c "$two_cpus" "$floor" 1)"
  for i in "${!builds[@]}"; do
    firsts[game$i]+=" $(first_frame Zintra "${builds[$i]}/zintra")"
    firsts[pinned$i]+=" $(first_frame Zintra taskset -c "$two_cpus" "${builds[$i]}/zintra")"
    firsts[plain$i]+=" $(first_frame Zintra taskset -c "$two_cpus" "$work/plain$i/bin/zintra")"
  done
done
# The median of the paired differences of two series, run by run.
paired() {
  local -a a b
  read -r -a a <<<"$1"
  read -r -a b <<<"$2"
  local -a d=()
  for k in "${!a[@]}"; do d+=("$(awk -v x="${a[$k]}" -v y="${b[$k]}" 'BEGIN {
      printf "%.1f", x - y }')"); done
  median "${d[@]}"
}
# shellcheck disable=SC2086
{
  echo "first frame after start ($starts starts each, medians; runs in order):"
  echo "  floor              $(median ${firsts[floor]}) ms  (${firsts[floor]# })"
  echo "  floor, 2 CPUs      $(median ${firsts[floor_pinned]}) ms  (${firsts[floor_pinned]# })"
  for i in "${!builds[@]}"; do
    echo "  $(label "$i"): zintra $(median ${firsts[game$i]}) ms (${firsts[game$i]# }), paired" \
      "difference to the floor $(paired "${firsts[game$i]}" "${firsts[floor]}") ms"
    echo "  $(label "$i"): zintra on 2 CPUs $(median ${firsts[pinned$i]}) ms" \
      "(${firsts[pinned$i]# }), to the floor on 2 CPUs" \
      "$(paired "${firsts[pinned$i]}" "${firsts[floor_pinned]}") ms"
    echo "  $(label "$i"): zintra on 2 CPUs with plain art $(median ${firsts[plain$i]}) ms" \
      "(${firsts[plain$i]# }); dense art costs" \
      "$(paired "${firsts[pinned$i]}" "${firsts[plain$i]}") ms"
  done
}
