# Sourced by the tests that run a program on a virtual X display of their own.
#   fail MESSAGE                ends the test, saying where its files are kept ($work)
#   need_tools TEST TOOL...     fails when a tool is missing, naming it and the test that needs it
#   start_xvfb DIR SIZE [ARGUMENT...]
#                               a WIDTHxHEIGHT display (Xvfb picks a free one, so parallel runs
#                               never collide, and tells us which in DIR); DISPLAY names it and
#                               xvfb_pid is its process, also kept in display_pids; further
#                               arguments go to Xvfb
#   stop_display                ends the game (game_pid) and everything in display_pids (the
#                               display, a window manager...), and waits for them: the tests'
#                               trap on exit, and a window test's way to start over
#   wait_for_window NAME SECONDS
#                               prints the first viewable window called NAME once there is one,
#                               or nothing after SECONDS
#   private_home DIR            HOME and the saves' data folder in DIR, sound to nowhere, the
#                               sanitizers' reports in DIR's log files, the game's frame log in
#                               DIR/frames.log
#   watchdog SECONDS            fails the test, saying what it last saw, once it has run this long:
#                               set well inside its ctest limit, so it never dies without a line
# The game's frame log (ZINTRA_FRAME_LOG, backends/sdl/frame_log.h), which the waits below read;
# each looks only past MARK, a line count from log_mark (0: the whole log), and on running out
# of time fails with the log's last lines:
#   log_mark                    the log's line count now
#   wait_for_line REGEX SECONDS [MARK]
#                               prints the first line past MARK that matches
#   wait_still SCREEN SECONDS [MARK]
#                               until SCREEN has stood still, painting nothing, for a second
#   wait_frames COUNT SECONDS   until the game has played COUNT more frames

x_display_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
game_pid=
display_pids=()

fail() {
  echo "FAIL: $*" >&2
  if [ -s "${ZINTRA_FRAME_LOG:-}" ]; then
    echo "the game's frame log ends:" >&2
    tail -4 "$ZINTRA_FRAME_LOG" | sed 's/^/  /' >&2
  fi
  [ -n "${work:-}" ] && echo "screens and logs kept in $work" >&2
  exit 1
}

watchdog() {
  local limit=$1 test_pid=$$
  (
    trap 'kill "$timer" 2>/dev/null; exit 0' TERM
    sleep "$limit" &
    timer=$!
    wait "$timer" && kill -USR1 "$test_pid"
  ) &
  display_pids+=($!)
  # shellcheck disable=SC2064
  trap "fail 'the test ran out of its $limit s'" USR1
}

log_mark() {
  if [ -e "$ZINTRA_FRAME_LOG" ]; then wc -l <"$ZINTRA_FRAME_LOG"; else echo 0; fi
}

# Runs an awk program over the log past MARK until it prints something, for up to SECONDS.
wait_in_log() {
  local what=$1 seconds=$2 mark=$3 program=$4
  shift 4
  local deadline=$((SECONDS + seconds)) found
  while :; do
    found=$(awk -v mark="$mark" "$@" "NR > mark { $program }" "$ZINTRA_FRAME_LOG" 2>/dev/null)
    [ -n "$found" ] && echo "$found" && return 0
    [ "$SECONDS" -ge "$deadline" ] && fail "no $what within $seconds s"
    sleep 0.1
  done
}

wait_for_line() {
  wait_in_log "line like '$1' in the frame log" "$2" "${3:-0}" \
    'if (!done && $0 ~ re) { print; done = 1 }' -v re="$1"
}

# Two "second" lines of the screen running, the second with as many frames painted as the first.
wait_still() {
  wait_in_log "still $1" "$2" "${3:-0}" '
    if ($1 != "second") next
    if ($2 == screen && last == $6 && !done) { print; done = 1 }
    last = $2 == screen ? $6 : ""' -v screen="$1"
}

wait_frames() {
  local now
  now=$(awk '$3 == "frame" { n = $4 } END { print n + 0 }' "$ZINTRA_FRAME_LOG" 2>/dev/null)
  wait_in_log "$1 frames past frame $now" "$2" 0 \
    'if ($3 == "frame" && $4 >= want && !done) { print; done = 1 }' -v want=$((now + $1))
}

need_tools() {
  local test=$1 tool
  shift
  for tool in "$@"; do
    command -v "$tool" >/dev/null ||
      fail "$tool is missing: the $test needs $* (scripts/setup.sh test installs them)"
  done
}

start_xvfb() {
  local dir=$1 size=$2
  shift 2
  rm -f "$dir/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp "$@" 3>"$dir/display" \
    2>>"$dir/xvfb.log" &
  xvfb_pid=$!
  display_pids+=("$xvfb_pid")
  for _ in $(seq 100); do
    [ -s "$dir/display" ] && break
    sleep 0.1
  done
  [ -s "$dir/display" ] || fail "Xvfb did not start: $(cat "$dir/xvfb.log")"
  export DISPLAY=":$(head -1 "$dir/display")"
}

stop_display() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  for pid in "${display_pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  game_pid=
  display_pids=()
}

# x11_tool.py survives windows that go away while it looks, as a starting program's (Wine's
# above all) do; xdotool's search ends on such an X error.
wait_for_window() {
  local found='' deadline=$((SECONDS + $2))
  while [ -z "$found" ] && [ "$SECONDS" -lt "$deadline" ]; do
    found=$(timeout 60 python3 "$x_display_here/x11_tool.py" find "$1") || sleep 0.1
  done
  echo "$found"
}

# Under the sanitizers, the system's graphics and D-Bus libraries leave blocks behind at exit
# that are none of ours: leaks are written to a log and judged by where they were made.
private_home() {
  export ASAN_OPTIONS="log_path=$1/asan${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
  export LSAN_OPTIONS="exitcode=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
  export HOME="$1/home" XDG_DATA_HOME="$1/home/data" SDL_AUDIODRIVER=dummy
  export ZINTRA_FRAME_LOG="$1/frames.log"
  mkdir -p "$HOME"
}
