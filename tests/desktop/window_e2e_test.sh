#!/usr/bin/env bash
# The desktop window under a real window manager (openbox) on virtual X displays, each with a
# 28-pixel panel along the bottom:
#   1. on a 1366 x 768 laptop screen the window opens at the largest 9:16 that fits the usable
#      area, frame and all; uncovered while paused it is painted again; five relaunches reopen it
#      exactly there, and a place saved two-thirds below the screen is pulled back inside it;
#   2. relaunched on a 1920 x 1080 screen it opens where it was left; resized to 1600 x 900 it
#      shows the game in a centred portrait area; resized to 400 x 1000 bands above and below,
#      and it lets the window manager make it no smaller than 270 x 480; the play button is pressed through the area;
#      Alt+Enter and F11 switch full screen and launch nothing; a press on the backdrop launches;
#   3. a damaged install shows its message in a box, never the game's window, and exits 1,
#      but for a sound, which it plays without, saying so once;
#      without a display the message goes to stderr alone.
#   window_e2e_test.sh ZINTRA
set -uo pipefail

zintra=$(realpath "${1:?usage: window_e2e_test.sh ZINTRA}")
here=$(cd "$(dirname "$0")" && pwd)
source_assets="$here/../../assets"
# A check that cannot finish in a minute has failed; none may hold the test up.
x11="timeout 150 python3 $here/x11_tool.py"
checks="timeout 150 python3 $here/frame_checks.py"

source "$here/x_display.sh"
need_tools "window test" Xvfb xdotool python3 openbox

work=$(mktemp -d /tmp/zintra-window.XXXXXX)
trap stop_display EXIT
watchdog 540

private_home "$work"
saves="$XDG_DATA_HOME/Quenby/Zintra"

# A screen of the given size with a window manager and a panel that takes 28 pixels.
start_display() {
  local screen=$1
  # -noreset: the panel's reservation must outlive each short-lived client.
  start_xvfb "$work" "$screen" -noreset -bs
  openbox --config-file /dev/null >>"$work/openbox.log" 2>&1 &
  display_pids+=($!)
  python3 "$here/x11_tool.py" panel 28 &
  display_pids+=($!)
  local area
  for _ in $(seq 150); do
    area=$($x11 workarea)
    [ "${area##* }" -lt "${screen#*x}" ] && return 0
    sleep 0.1
  done
  fail "the panel reserves no room: the usable area is $area"
}

launch() {
  rm -f "$ZINTRA_FRAME_LOG"
  "$zintra" >>"$work/zintra.log" 2>&1 &
  game_pid=$!
  window=$(wait_for_window Zintra 60)
  [ -n "$window" ] || fail "no window called Zintra within 60 s: $(cat "$work/zintra.log")"
}

close_game() {
  $x11 close "$window"
  for _ in $(seq 600); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$game_pid" 2>/dev/null && fail "zintra still runs 60 s after its window was closed"
  wait "$game_pid"
  local status=$?
  game_pid=
  [ "$status" -eq 0 ] || fail "zintra exited with status $status: $(cat "$work/zintra.log")"
}

# Waits until the window's client area has the given size; prints its geometry line.
wait_size() {
  local want=$1 geometry
  for _ in $(seq 150); do
    geometry=$($x11 geometry "$window")
    read -r _ _ w h _ <<<"$geometry"
    [ "${w}x${h}" = "$want" ] && echo "$geometry" && return 0
    sleep 0.1
  done
  fail "the window is ${w}x${h}, not $want"
}

# 1. The laptop: the largest 9:16 window whose frame fits above the panel.
start_display 1366x768
launch
read -r _ _ usable_width usable_height <<<"$($x11 workarea)"
fitted=
for _ in $(seq 150); do
  read -r x y w h top left bottom right <<<"$($x11 geometry "$window")"
  framed_height=$((h + top + bottom))
  if [ $((w * 16)) -eq $((h * 9)) ] && [ "$top" -gt 0 ] && [ "$framed_height" -le "$usable_height" ] &&
    [ $((y - top)) -ge 0 ] && [ $((w + left + right)) -le "$usable_width" ]; then
    fitted=yes
    break
  fi
  sleep 0.1
done
[ -n "$fitted" ] ||
  fail "a ${w}x${h} window framed $top/$bottom at y $y does not fit the usable ${usable_width}x${usable_height} at 9:16"
[ $((framed_height + 16)) -gt "$usable_height" ] ||
  fail "the ${w}x${h} window is not the largest 9:16 that fits ${usable_height} pixels"
laptop_geometry="$x $y $w $h"
echo "on 1366x768 with a panel: a ${w}x${h} window at $x,$y, framed $top/$bottom"

$checks wait-menu "$window" 120 || fail "no start menu"
wait_still start_menu 60 >/dev/null # the menu's controls fade in
# Another window takes the focus, which pauses the game, and one covers it for a second; when
# that goes, the paused game paints its last frame again, and plays no frame meanwhile.
mark=$(log_mark)
$x11 cover "$window" 1 30 >"$work/cover.log" &
cover_pid=$!
for _ in $(seq 100); do
  grep -q uncovered "$work/cover.log" && break
  sleep 0.1
done
grep -q uncovered "$work/cover.log" || fail "the cover never went: $(cat "$work/cover.log")"
wait_for_line '^repaint ' 10 "$mark" >/dev/null
mark=$(log_mark)
$x11 grab "$window" "$work/uncovered.ppm" || fail "cannot grab the window"
$x11 grab "$window" "$work/still.ppm" || fail "cannot grab the window"
played=$(awk -v mark="$mark" 'NR > mark && $1 != "repaint"' "$ZINTRA_FRAME_LOG")
kill "$cover_pid"
wait "$cover_pid" 2>/dev/null
[ -z "$played" ] || fail "the game played on while another window had the focus: $played"
$checks repainted "$work/uncovered.ppm" "$work/still.ppm" || fail "no repaint while paused"
close_game
[ -s "$saves/window.ini" ] || fail "the window's place was not kept beside saves.ini"

# Waits until the window's client area is at the given X Y WIDTH HEIGHT.
wait_geometry() {
  local want=$1 geometry
  for _ in $(seq 150); do
    geometry=$($x11 geometry "$window")
    [ "$(cut -d' ' -f1-4 <<<"$geometry")" = "$want" ] && return 0
    sleep 0.1
  done
  fail "the window is at $(cut -d' ' -f1-4 <<<"$geometry"), not $want"
}

for launch_number in 1 2 3 4 5; do
  launch
  wait_geometry "$laptop_geometry"
  close_game
done
echo "five relaunches reopened at $laptop_geometry"

# Saved as a window two-thirds below the bottom of the screen, as an older build accepted.
sed -i 's/^y = .*/y = 700/' "$saves/window.ini"
launch
inside=
for _ in $(seq 150); do
  read -r x y w h top left bottom right <<<"$($x11 geometry "$window")"
  if [ "$top" -gt 0 ] && [ $((y - top)) -ge 0 ] && [ $((y + h + bottom)) -le "$usable_height" ] &&
    [ $((x - left)) -ge 0 ] && [ $((x + w + right)) -le "$usable_width" ]; then
    inside=yes
    break
  fi
  sleep 0.1
done
[ -n "$inside" ] ||
  fail "a place saved off the screen reopened at $x $y ${w}x${h}, not inside ${usable_width}x${usable_height}"
echo "a place saved off the screen reopened inside it, at $x $y"
laptop_geometry="$x $y $w $h"
close_game
stop_display

# 2. The desktop monitor: reopened where it was left, then resized wide.
start_display 1920x1080
launch
read -r x y w h _ <<<"$(wait_size "$(cut -d' ' -f3 <<<"$laptop_geometry")x$(cut -d' ' -f4 <<<"$laptop_geometry")")"
[ "$x $y $w $h" = "$laptop_geometry" ] ||
  fail "reopened at $x $y $w $h, not where it was left ($laptop_geometry)"
echo "reopened where it was left: $x $y $w $h"

# Kept on the screen, where its pixels can be read.
xdotool windowmove "$window" 0 0 windowsize "$window" 1600 900
wait_size 1600x900 >/dev/null
$checks wait-menu "$window" 120 || fail "no start menu in the wide window"
$checks area "$window" || fail "no portrait area"
if command -v convert >/dev/null; then
  $x11 grab "$window" "$work/wide.ppm" && convert "$work/wide.ppm" "$work/wide.png"
fi
# A window taller than the tallest phone shows the game in a 9:21 area, bands above and below;
# none is smaller than its minimum, where every text stays readable.
xdotool windowsize "$window" 400 1000
wait_size 400x1000 >/dev/null
$checks area "$window" || fail "no bands above and below the game in a tall window"
minimum=$($x11 min-size "$window")
[ "$minimum" = "270 480" ] || fail "the window's smallest size is $minimum, not 270 480"
xdotool windowsize "$window" 1600 900
wait_size 1600x900 >/dev/null
$checks wait-menu "$window" 120 || fail "no start menu in the wide window"

read -r play_x play_y <<<"$($checks point "$window" 360 700)"
xdotool mousemove --window "$window" "$play_x" "$play_y" click 1
$checks wait-field "$window" 30 "$work/field.ppm" || fail "the play button was not pressed through the area"

# Full screen and back, by both keys: neither launches the spark, so no run ends.
xdotool key alt+Return
wait_size 1920x1080 >/dev/null
$checks area "$window" || fail "no portrait area in full screen"
xdotool key F11
wait_size 1600x900 >/dev/null
wait_frames 240 30 >/dev/null # a launch would have ended its run by now
[ -e "$saves/saves.ini" ] && fail "Alt+Enter or F11 launched the spark: a run ended"
echo "Alt+Enter and F11 switched full screen and launched nothing"

# A press on the backdrop is a press anywhere: it launches, and a miss ends the run.
for _ in $(seq 6); do
  xdotool mousemove --window "$window" 100 450 click 1
  for _ in $(seq 150); do
    [ -s "$saves/saves.ini" ] && break 2
    sleep 0.1
  done
done
[ -s "$saves/saves.ini" ] || fail "a press on the backdrop launched nothing"
echo "a press beside the game launched the spark"
close_game

# 3. A damaged install: the message is shown before any window of the game, and it exits 1.
installed="$work/install"
mkdir -p "$installed/bin" "$installed/share/zintra"
cp "$zintra" "$installed/bin/zintra"
sprite=$(awk '$1 == "sprite" { print $3; exit }' "$source_assets/manifest.txt")
font=$(awk '$1 == "font" { print $3; exit }' "$source_assets/manifest.txt")
damages=(
  "$sprite|head -c 100 $source_assets/$sprite >\$file"
  "$font|echo not a font >\$file"
  "deployment.ini|rm \$file"
)
for damage in "${damages[@]}"; do
  name=${damage%%|*}
  rm -rf "$installed/share/zintra"/*
  cp -r "$source_assets"/{manifest.txt,deployment.ini,sprites,sounds,fonts} "$installed/share/zintra"
  file="$installed/share/zintra/$name"
  eval "${damage#*|}"
  "$installed/bin/zintra" >"$work/damaged.log" 2>&1 &
  game_pid=$!
  box=
  deadline=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$deadline" ]; do
    $x11 find Zintra >/dev/null &&
      fail "with $name damaged the game's window was shown"
    box=$($x11 find "Zintra cannot start") && break
    kill -0 "$game_pid" 2>/dev/null || break
  done
  [ -n "$box" ] || fail "with $name damaged no message box showed: $(cat "$work/damaged.log")"
  $x11 close "$box"
  timeout 60 tail --pid="$game_pid" -f /dev/null
  wait "$game_pid"
  status=$?
  game_pid=
  [ "$status" -eq 1 ] || fail "with $name damaged zintra exited with $status, not 1"
  grep -q "^zintra: .*$name" "$work/damaged.log" ||
    fail "with $name damaged stderr does not name it: $(cat "$work/damaged.log")"
  echo "$name damaged: a message box, exit 1"
done

# A damaged sound is no reason to stop: the game plays without it and says so once.
sound=$(awk '$1 == "sound" { print $3; exit }' "$source_assets/manifest.txt")
rm -rf "$installed/share/zintra"/*
cp -r "$source_assets"/{manifest.txt,deployment.ini,sprites,sounds,fonts} "$installed/share/zintra"
echo not a sound >"$installed/share/zintra/$sound"
zintra="$installed/bin/zintra"
launch
$checks wait-menu "$window" 120 || fail "with $sound damaged no start menu"
close_game
told=$(grep -c "$sound" "$work/zintra.log")
[ "$told" -eq 1 ] || fail "with $sound damaged stderr names it $told times: $(cat "$work/zintra.log")"
echo "$sound damaged: the game plays without it, and says so once"
stop_display

# Without a display there is no box to show: stderr only, and no wait for anyone.
env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$zintra" >"$work/headless.log" 2>&1
status=$?
[ "$status" -eq 1 ] || fail "without a display zintra exited with $status, not 1"
grep -q "^zintra: no display" "$work/headless.log" ||
  fail "without a display stderr says: $(cat "$work/headless.log")"
echo "without a display: stderr only, exit 1"

# A leak is ours only when the game's own code made it.
for log in "$work"/asan.*; do
  [ -e "$log" ] || continue
  awk -v root="$(cd "$here/../.." && pwd)" -f "$here/leaks_of_ours.awk" "$log" ||
    fail "zintra leaks memory: $(cat "$log")"
done
rm -rf "$work"
