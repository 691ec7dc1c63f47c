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
#   private_home DIR            HOME and the saves' data folder in DIR, sound to nowhere, and the
#                               sanitizers' reports in DIR's log files

x_display_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
game_pid=
display_pids=()

fail() {
  echo "FAIL: $*" >&2
  [ -n "${work:-}" ] && echo "screens and logs kept in $work" >&2
  exit 1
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
  mkdir -p "$HOME"
}
