#!/usr/bin/env bash
# End to end on a virtual X display: starts the real zintra, waits for the start menu, sees it
# stand still presenting nothing and paint again in the very frame a press comes, presses play,
# checks the window's size and the play field, launches the spark, waits for the run to end and
# its save, then closes the window as a window manager would and expects exit status 0.
# The launch is recorded; with ZINTRA_HEADLESS set, the recording must replay there exactly, and
# so must a crashed launch's recording, up to the frame where it was cut off.
#   e2e_test.sh ZINTRA [PLAY_X PLAY_Y]
# PLAY_X, PLAY_Y: the play button in window pixels (world 360, 700 at the window's 0.8 scale).
set -uo pipefail

zintra=$(realpath "${1:?usage: e2e_test.sh ZINTRA [PLAY_X PLAY_Y]}")
play_x=${2:-288}
play_y=${3:-560}
here=$(cd "$(dirname "$0")" && pwd)

source "$here/x_display.sh"
need_tools "desktop test" Xvfb xdotool python3

work=$(mktemp -d /tmp/zintra-e2e.XXXXXX)
trap stop_display EXIT
watchdog 270
export ZINTRA_FRAME_LOG="$work/frames.log"

start_xvfb "$work" 1280x1100

# Under the sanitizers, the system's graphics and D-Bus libraries leave blocks behind at exit
# that are none of ours: leaks are written to a log and judged below by where they were made.
export ASAN_OPTIONS="log_path=$work/asan${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="exitcode=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# Saves go under the temporary home, and nothing may land in the working directory.
mkdir -p "$work/home" "$work/cwd"
(cd "$work/cwd" && HOME="$work/home" XDG_DATA_HOME="$work/home/data" SDL_AUDIODRIVER=dummy \
  exec "$zintra" --record "$work/launch.zrec") >"$work/zintra.log" 2>&1 &
game_pid=$!

window=$(wait_for_window Zintra 60)
[ -n "$window" ] || fail "no window called Zintra within 60 s: $(cat "$work/zintra.log")"
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
[ "$geometry" = "576x1024" ] || fail "the window is $geometry, not 576x1024"
echo "window $window is $geometry"

python3 "$here/frame_checks.py" wait-menu "$window" 120 || fail "no start menu"
# A still menu presents nothing, and what it last presented stays on the window.
still=$(wait_still start_menu 60) || exit 1
echo "the start menu stood still for a second, presenting nothing: $still"
python3 "$here/frame_checks.py" wait-menu "$window" 1 >/dev/null ||
  fail "the still menu's window no longer shows the menu"
# The press on play changes the menu: the game hears it in one frame and the button gives way
# from the next, which is painted, not one later.
mark=$(log_mark)
xdotool mousemove --window "$window" "$play_x" "$play_y" click 1
pressed=$(wait_for_line '^input start_menu ' 10 "$mark") || exit 1
# (A second's count may come between them, when the press lands on a second's last frame.)
painted=$(wait_for_line '^(paint|screen) ' 10 "$mark") || exit 1
[ "${painted#paint }" != "$painted" ] && [ $((${painted##* } - ${pressed##* })) -le 1 ] ||
  fail "the press came before ${pressed#input }, but the next paint is: $painted"
echo "the press before frame ${pressed##* } was painted in frame ${painted##* }"
python3 "$here/frame_checks.py" wait-field "$window" 30 "$work/field.ppm" || fail "no play field"

# The view follows the spark, so a launch shows as the field sliding past it.
xdotool click 1
launched=
for _ in $(seq 20); do
  python3 "$here/x11_tool.py" grab "$window" "$work/flight.ppm" || fail "cannot grab the window"
  python3 "$here/frame_checks.py" moved "$work/field.ppm" "$work/flight.ppm" >"$work/moved.log" &&
    launched=1 && break
done
[ -n "$launched" ] || fail "no launch: $(cat "$work/moved.log")"
if command -v convert >/dev/null; then
  convert "$work/field.ppm" "$work/field.png" && convert "$work/flight.ppm" "$work/flight.png"
fi

# A miss ends the run within about four seconds and stores its points. A launch that happens
# to catch the next circuit goes on resting there, so launch again until one misses.
saves="$work/home/data/Quenby/Zintra/saves.ini"
for _ in $(seq 6); do
  for _ in $(seq 150); do
    [ -s "$saves" ] && break 2
    sleep 0.1
  done
  xdotool click 1
done
[ -s "$saves" ] || fail "no saves.ini in the per-user data folder after the run ended"
grep -q '^points *= *[0-9]' "$saves" || fail "saves.ini holds no points: $(cat "$saves")"
[ -z "$(ls -A "$work/cwd")" ] || fail "the game wrote into its working directory: $(ls -A "$work/cwd")"

python3 "$here/x11_tool.py" close "$window"
for _ in $(seq 600); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$game_pid" 2>/dev/null && fail "zintra still runs 60 s after its window was closed"
wait "$game_pid"
status=$?
game_pid=
[ "$status" -eq 0 ] || fail "zintra exited with status $status: $(cat "$work/zintra.log" "$work"/asan.* 2>/dev/null)"
# A leak is ours only when the game's own code made it.
for log in "$work"/asan.*; do
  [ -e "$log" ] || continue
  awk -v root="$(cd "$here/../.." && pwd)" -f "$here/leaks_of_ours.awk" "$log" ||
    fail "zintra leaks memory: $(cat "$log")"
done
echo "zintra closed cleanly"

[ -s "$work/launch.zrec" ] || fail "no recording of the launch"
if [ -n "${ZINTRA_HEADLESS:-}" ]; then
  "$ZINTRA_HEADLESS" --replay "$work/launch.zrec" >"$work/replay.json" 2>&1 ||
    fail "the desktop's recording does not replay: $(cat "$work/replay.json")"
  grep -q '"mismatch":null' "$work/replay.json" || fail "replay differs: $(cat "$work/replay.json")"
  echo "the recording replays: $(head -1 "$work/replay.json")"

  # A crash leaves the frames played so far: the replay says where they end and goes up to there.
  (cd "$work/cwd" && HOME="$work/home" XDG_DATA_HOME="$work/home/data" SDL_AUDIODRIVER=dummy \
    exec "$zintra" --record "$work/crash.zrec") >"$work/crash.log" 2>&1 &
  game_pid=$!
  rm -f "$ZINTRA_FRAME_LOG"
  [ -n "$(wait_for_window Zintra 60)" ] ||
    fail "no window for the crash run: $(cat "$work/crash.log")"
  wait_frames 30 20 >/dev/null
  kill -KILL "$game_pid"
  wait "$game_pid" 2>/dev/null
  game_pid=
  "$ZINTRA_HEADLESS" --replay "$work/crash.zrec" >"$work/crash.json" 2>&1
  status=$?
  [ "$status" = 2 ] || fail "a crashed recording replays with status $status: $(cat "$work/crash.json")"
  frames=$(sed -n 's/.*cut off after frame \([0-9]*\).*/\1/p' "$work/crash.json")
  [ -n "$frames" ] && [ "$frames" -gt 0 ] ||
    fail "the crashed recording is not reported as cut off: $(cat "$work/crash.json")"
  "$ZINTRA_HEADLESS" --replay "$work/crash.zrec" --until "$frames" >"$work/crash.json" 2>&1 ||
    fail "the crashed recording does not replay up to frame $frames: $(cat "$work/crash.json")"
  grep -q "\"frames\":$frames,.*\"mismatch\":null" "$work/crash.json" ||
    fail "the crashed recording differs: $(cat "$work/crash.json")"
  echo "a crashed recording replays up to its frame $frames"
fi
rm -rf "$work"
