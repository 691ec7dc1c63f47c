#!/usr/bin/env bash
# Watching a recording on a virtual X display: zintra-headless records a short launch and dumps
# its end; `zintra --watch` plays it at 4x, its last frame is the game-over screen with the
# dump's points in the window's title, and it ends by itself with exit status 0.
#   watch_e2e_test.sh ZINTRA ZINTRA_HEADLESS
set -uo pipefail

zintra=$(realpath "${1:?usage: watch_e2e_test.sh ZINTRA ZINTRA_HEADLESS}")
headless=$(realpath "${2:?usage: watch_e2e_test.sh ZINTRA ZINTRA_HEADLESS}")
here=$(cd "$(dirname "$0")" && pwd)

source "$here/x_display.sh"
need_tools "watch test" Xvfb xdotool python3

work=$(mktemp -d /tmp/zintra-watch.XXXXXX)
trap stop_display EXIT
start_xvfb "$work" 800x1100
private_home "$work"

cat >"$work/run.txt" <<'SCRIPT'
run_until start_menu 600
frames 70
tap_entity play
run_until game 60
autoplay on
frames 400
autoplay off
frames 60
tap 10 10
run_until gameover 400
frames 120
dump
SCRIPT
"$headless" --record "$work/run.rec" --script "$work/run.txt" >"$work/dump.json" ||
  fail "zintra-headless could not record the launch"
points=$(python3 -c '
import json, sys
dumps = [json.loads(l) for l in open(sys.argv[1]) if "game_state" in l]
print(int(dumps[-1]["game_state"]["points"]))' "$work/dump.json") || fail "no dump to compare with"

"$zintra" --watch "$work/run.rec" >"$work/zintra.log" 2>&1 &
game_pid=$!
window=$(wait_for_window "Zintra" 30)
[ -n "$window" ] || window=$(timeout 20 python3 "$here/x11_tool.py" find-prefix "Zintra:")
[ -n "$window" ] || fail "no window within 30 s: $(cat "$work/zintra.log")"
xdotool key --window "$window" 4 2>/dev/null

# The end: the title's time has reached the run's length, and the last frame, held until the
# watch closes, is the game-over screen.
title=
for _ in $(seq 600); do
  title=$(python3 "$here/x11_tool.py" title "$window") || break
  case "$title" in
    *" of "*) elapsed=${title#*points, }; elapsed=${elapsed%% of *}
      length=${title#* of }; length=${length%%,*}
      [ "$elapsed" = "$length" ] && break ;;
  esac
  sleep 0.1
done
python3 "$here/x11_tool.py" grab "$window" "$work/last.ppm" ||
  fail "the watch ended before its last frame could be seen; title: $title"
python3 - "$here" "$work/last.ppm" <<'CHECK' || fail "the last frame is no game-over screen ($work/last.ppm); title: $title"
import sys
sys.path.insert(0, sys.argv[1])
import frame_checks
sys.exit(0 if frame_checks.gameover_shown(frame_checks.read_ppm(sys.argv[2])) else 1)
CHECK
case "$title" in
  "Zintra: watching, $points points, "*) echo "the title agrees with the dump: $title" ;;
  *) fail "the title says \"$title\"; the dump ended with $points points" ;;
esac

status=
for _ in $(seq 300); do
  kill -0 "$game_pid" 2>/dev/null || { wait "$game_pid"; status=$?; break; }
  sleep 0.1
done
[ -n "$status" ] || fail "the watch did not end by itself within 30 s of its game over"
[ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/zintra.log")"
game_pid=
echo "PASS: the watch played to the game over with $points points and ended"
rm -rf "$work"
