#!/usr/bin/env bash
# The art decodes for the window it is shown in: a window that opens at 396 x 704 and grows to
# fill a 1920 x 1080 screen shows the start menu as sharp as one that opened that large. The game
# says in its frame log what density its art reached: the grown window's must come to the large
# one's. Then one look at the still menu, judged against the blur that art decoded only for the
# small window would show.
#   sharp_art_e2e_test.sh ZINTRA
set -uo pipefail

zintra=$(realpath "${1:?usage: sharp_art_e2e_test.sh ZINTRA}")
here=$(cd "$(dirname "$0")" && pwd)
x11="timeout 150 python3 $here/x11_tool.py"
checks="timeout 150 python3 $here/frame_checks.py"

source "$here/x_display.sh"
need_tools "sharp-art test" Xvfb xdotool python3 convert compare

work=$(mktemp -d /tmp/zintra-sharp.XXXXXX)
trap stop_display EXIT
watchdog 390

private_home "$work"
saves="$XDG_DATA_HOME/Quenby/Zintra"
mkdir -p "$saves"

start_xvfb "$work" 1920x1080

# Opens the game where window.ini says and waits for its start menu; sets window.
window=
launch() {
  printf '[window]\nx=0\ny=0\nwidth=%s\nheight=%s\nmaximised=0\n' "$1" "$2" >"$saves/window.ini"
  rm -f "$ZINTRA_FRAME_LOG"
  "$zintra" >>"$work/zintra.log" 2>&1 &
  game_pid=$!
  window=$(wait_for_window Zintra 60)
  [ -n "$window" ] || fail "no game window: $(cat "$work/zintra.log")"
  $checks wait-menu "$window" 120 >/dev/null || fail "no start menu in the ${1}x$2 window"
}

close_game() {
  $x11 close "$1"
  timeout 60 tail --pid="$game_pid" -f /dev/null
  wait "$game_pid" || fail "zintra exited with $?: $(cat "$work/zintra.log")"
  game_pid=
}

# The portrait area of a full-screen window, as PNG.
grab_area() {
  $x11 grab "$1" "$work/$2.ppm" || fail "cannot grab the window"
  convert "$work/$2.ppm" -crop 810x1080+555+0 +repage "$work/$2.png"
}

difference() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed 's/.*(\(.*\))/\1/'; }

# The density the art last reached, from the frame log.
art_density() { awk '$1 == "art" { d = $2 } END { print d }' "$ZINTRA_FRAME_LOG"; }

# The menu opened that large first: the one to match, and the blur to beat.
launch 1920 1080
wait_still start_menu 90 >/dev/null
opened_art=$(art_density)
[ -n "$opened_art" ] || fail "the game never said what density its art has"
grab_area "$window" opened
close_game "$window"
# What the menu would look like drawn from art decoded for the small window alone.
convert "$work/opened.png" -resize 55% -resize 810x1080! "$work/soft.png"
soft=$(difference "$work/soft.png" "$work/opened.png")

launch 396 704
small_art=$(art_density)
awk -v a="$small_art" -v b="$opened_art" 'BEGIN { exit !(a < b) }' ||
  fail "the small window's art ($small_art) is no less dense than the large one's ($opened_art)"
xdotool windowsize "$window" 1920 1080
for _ in $(seq 150); do
  [ "$($x11 geometry "$window" | cut -d' ' -f3,4)" = "1920 1080" ] && break
  sleep 0.1
done
# The denser decode runs in the background, so a busy machine may take a while.
grown_art=$(wait_for_line "^art $opened_art " 200) || exit 1
echo "art decoded at $small_art for the small window, at $opened_art once grown (${grown_art#art })"
wait_still start_menu 60 "$(log_mark)" >/dev/null
# The still menu shows what it will show: a few looks at most, for a grab that lands mid-paint.
sharp=
for _ in 1 2 3; do
  grab_area "$window" grown
  grown=$(difference "$work/grown.png" "$work/opened.png")
  awk -v g="$grown" -v s="$soft" 'BEGIN { exit !(g * 3 < s) }' && sharp=1 && break
done
close_game "$window"
echo "difference to the menu opened full screen: grown $grown, soft art $soft"
[ -n "$sharp" ] || fail "the grown window's art is not sharp: difference $grown, soft art's $soft"
echo "a window grown from 396x704 to 1920x1080 shows the art as sharp as one opened that large"
rm -rf "$work"
