#!/usr/bin/env bash
# Launches of the desktop game under a window manager (openbox) on a virtual X display:
#   1. a start-up message box ends with its window on SIGTERM, as the game itself does;
#   2. one game at a time: while the game runs covered by another window, or minimised, a second
#      launch brings its window forward and exits 0, and no second window opens.
#   launch_e2e_test.sh ZINTRA
set -uo pipefail

zintra=$(realpath "${1:?usage: launch_e2e_test.sh ZINTRA}")
here=$(cd "$(dirname "$0")" && pwd)
x11="timeout 60 python3 $here/x11_tool.py"
checks="timeout 60 python3 $here/frame_checks.py"

source "$here/x_display.sh"
need_tools "launch test" Xvfb xdotool python3 openbox xmessage xwininfo

work=$(mktemp -d /tmp/zintra-launch.XXXXXX)
trap stop_display EXIT
private_home "$work"

start_xvfb "$work" 1280x1100
openbox --config-file /dev/null >>"$work/openbox.log" 2>&1 &
display_pids+=($!)

# within SECONDS COMMAND...: true once COMMAND succeeds, false when SECONDS pass first.
within() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# 1. A data folder that cannot be made: the game says so in a box, which SIGTERM ends.
: >"$work/not-a-folder"
XDG_DATA_HOME="$work/not-a-folder" "$zintra" >"$work/box.log" 2>&1 &
game_pid=$!
box=$(wait_for_window "Zintra cannot start" 30)
[ -n "$box" ] || fail "no start-up message box: $(cat "$work/box.log")"
kill -TERM "$game_pid"
timeout 10 tail --pid="$game_pid" -f /dev/null || fail "the message box outlived SIGTERM by 10 s"
wait "$game_pid"
status=$?
game_pid=
[ "$status" -eq 143 ] || fail "after SIGTERM the game exited with $status, not 143 (the signal's)"
within 10 eval '! $x11 find "Zintra cannot start" >/dev/null' ||
  fail "the message box's window stayed after its game ended"
echo "the start-up message box ended on SIGTERM, with its window"

# 2. One game at a time.
"$zintra" >"$work/first.log" 2>&1 &
game_pid=$!
window=$(wait_for_window Zintra 30)
[ -n "$window" ] || fail "no window called Zintra within 30 s: $(cat "$work/first.log")"
$checks wait-menu "$window" 30 || fail "no start menu"

is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ]; }
is_viewable() { [ "$($x11 find Zintra)" = "$window" ]; }
cover() {
  xmessage -geometry 1280x1100+0+0 "covering the game" 2>>"$work/xmessage.log" &
  display_pids+=($!)
  within 10 eval '! is_active' || fail "the covering window did not take the focus"
}
minimise() {
  xdotool windowminimize "$window"
  within 10 eval '! is_viewable' || fail "the game's window was not minimised"
}

declare -A away_as=([cover]="covered by another window" [minimise]="minimised")
for away in cover minimise; do
  "$away"
  timeout 30 "$zintra" >"$work/second.log" 2>&1
  status=$?
  [ "$status" -eq 0 ] || fail "with the game running a second launch exited $status, not 0: $(cat "$work/second.log")"
  grep -q "already running" "$work/second.log" ||
    fail "the second launch did not say why it ended: $(cat "$work/second.log")"
  within 10 eval 'is_viewable && is_active' ||
    fail "after a second launch (game ${away_as[$away]}) the game's window is not in front"
  windows=$(xwininfo -root -tree | grep -c '"Zintra"')
  [ "$windows" -eq 1 ] || fail "a second launch left $windows windows called Zintra"
  kill -0 "$game_pid" 2>/dev/null || fail "the running game ended at a second launch"
  echo "a second launch (game ${away_as[$away]}) brought the game forward and exited 0"
done

$x11 close "$window"
timeout 20 tail --pid="$game_pid" -f /dev/null
wait "$game_pid"
status=$?
game_pid=
[ "$status" -eq 0 ] || fail "the game exited $status after its window was closed: $(cat "$work/first.log")"
# Once it has gone, the next launch is the game again.
"$zintra" >"$work/third.log" 2>&1 &
game_pid=$!
window=$(wait_for_window Zintra 30)
[ -n "$window" ] || fail "once the game ended a launch opened no window: $(cat "$work/third.log")"
echo "once the game ended the next launch opened its window"
rm -rf "$work"
