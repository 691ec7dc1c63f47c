#!/usr/bin/env bash
# The desktop game played without a mouse, under a window manager on a virtual X display:
# Escape on the start menu does nothing; Tab and Enter open the settings panel and toggle the
# sound there; Escape closes the panel; Enter plays; Space launches until the run ends; on the
# game-over screen Escape goes home; Enter plays again, and on the next game-over screen Enter
# retries. The launch is recorded, and with ZINTRA_HEADLESS set it must replay there exactly.
#   keyboard_e2e_test.sh ZINTRA
set -uo pipefail

zintra=$(realpath "${1:?usage: keyboard_e2e_test.sh ZINTRA}")
here=$(cd "$(dirname "$0")" && pwd)
x11="timeout 150 python3 $here/x11_tool.py"
checks="timeout 150 python3 $here/frame_checks.py"

source "$here/x_display.sh"
need_tools "keyboard test" Xvfb xdotool python3 openbox

work=$(mktemp -d /tmp/zintra-keys.XXXXXX)
trap stop_display EXIT
watchdog 390

private_home "$work"
saves="$XDG_DATA_HOME/Quenby/Zintra/saves.ini"

start_xvfb "$work" 1280x1100
openbox --config-file /dev/null >>"$work/openbox.log" 2>&1 &
display_pids+=($!)

"$zintra" --record "$work/launch.zrec" >"$work/zintra.log" 2>&1 &
game_pid=$!
window=$(wait_for_window Zintra 60)
[ -n "$window" ] || fail "no window called Zintra within 60 s: $(cat "$work/zintra.log")"

key() {
  xdotool key --window "$window" "$@"
}

# Presses keys, then waits until the screen they leave has stood still (its buttons faded in,
# its panel slid), so the next key finds everything where it rests.
keys_then_still() {
  local screen=$1 mark
  shift
  mark=$(log_mark)
  key "$@"
  wait_for_line '^input ' 10 "$mark" >/dev/null
  wait_still "$screen" 60 "$mark" >/dev/null
}

# Presses Space until a run ends: a launch that catches the next circuit rests there.
play_out_run() {
  for _ in $(seq 8); do
    key space
    $checks wait-gameover "$window" 15 >/dev/null && wait_still gameover 60 "$(log_mark)" >/dev/null &&
      return 0
  done
  fail "Space launched the spark eight times and no run ended"
}

$checks wait-menu "$window" 120 || fail "no start menu"
wait_still start_menu 60 >/dev/null # the corner buttons fade in

keys_then_still start_menu Escape
kill -0 "$game_pid" 2>/dev/null || fail "Escape on the start menu closed the game"
$checks wait-menu "$window" 1 >/dev/null || fail "Escape on the start menu left it"
[ -e "$saves" ] && fail "Escape on the start menu pressed a button: $(cat "$saves")"
echo "Escape on the start menu: nothing"

# Tab shows the ring on play, the next one moves it to the settings button.
key Tab
key Tab
keys_then_still start_menu Return
key Return # the sound toggle, where the ring went as the panel came in
for _ in $(seq 30); do
  grep -q '^sound *= *0' "$saves" 2>/dev/null && break
  sleep 0.1
done
grep -q '^sound *= *0' "$saves" 2>/dev/null ||
  fail "Tab, Tab, Enter, Enter did not turn the sound off in the settings panel"
echo "Tab and Enter opened the settings panel and turned the sound off"

# The sound toggle had the focus; gone with the panel, it leaves the focus where the menu starts
# it, on play.
keys_then_still start_menu Escape
key Return
$checks wait-field "$window" 30 "$work/field.ppm" ||
  fail "after Escape closed the panel, Enter did not press play"
grep -q '^sound *= *0' "$saves" || fail "Escape pressed the sound toggle again: $(cat "$saves")"
echo "Escape closed the panel; Enter pressed play"

play_out_run
key Escape
$checks wait-menu "$window" 30 || fail "Escape on the game-over screen did not go home"
echo "Space played a run; Escape on the game-over screen went home"

wait_still start_menu 60 "$(log_mark)" >/dev/null
key Return
$checks wait-field "$window" 30 "$work/field2.ppm" || fail "Enter on the start menu did not play"
play_out_run
key Return
$checks wait-field "$window" 30 "$work/field3.ppm" ||
  fail "Enter on the game-over screen did not retry"
echo "Enter played again, and on the game-over screen retried"

$x11 close "$window"
for _ in $(seq 600); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
wait "$game_pid"
status=$?
game_pid=
[ "$status" -eq 0 ] || fail "zintra exited with status $status: $(cat "$work/zintra.log")"
for log in "$work"/asan.*; do
  [ -e "$log" ] || continue
  awk -v root="$(cd "$here/../.." && pwd)" -f "$here/leaks_of_ours.awk" "$log" ||
    fail "zintra leaks memory: $(cat "$log")"
done
if [ -n "${ZINTRA_HEADLESS:-}" ]; then
  "$ZINTRA_HEADLESS" --replay "$work/launch.zrec" >"$work/replay.json" 2>&1 ||
    fail "the keyboard launch does not replay: $(cat "$work/replay.json")"
  grep -q '"mismatch":null' "$work/replay.json" || fail "replay differs: $(cat "$work/replay.json")"
  echo "the recording replays: $(head -1 "$work/replay.json")"
fi
rm -rf "$work"
