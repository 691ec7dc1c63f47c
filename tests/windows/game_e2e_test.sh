#!/usr/bin/env bash
# The Windows game from the portable zip, unpacked into the Downloads of a user named Zoë 山田,
# under Wine on a virtual X display: the zip holds the game and no headless tool (that is in the
# tools zip beside it); the game reaches the start menu; with another program in front, a second
# launch brings the game's window forward and exits 0; a click on play starts a run, launches
# end it and store it through that user's %APPDATA%\Quenby\Zintra\saves.ini, a symbolic link
# to a file kept elsewhere, which stays a link; F11 and Alt+Enter switch full screen and back,
# and closing the window exits 0. The launch is recorded, and the
# Linux zintra-headless replays that recording with every checkpoint equal. A copy with a
# damaged manifest shows a message box and exits 1.
#   game_e2e_test.sh PORTABLE_ZIP LINUX_HEADLESS WORK_DIR
set -uo pipefail
zip=${1:?usage: game_e2e_test.sh PORTABLE_ZIP LINUX_HEADLESS WORK_DIR}
headless=${2:?}
work=${3:?}
here=$(cd "$(dirname "$0")" && pwd)
desktop=$here/../desktop
source "$here/wine_env.sh"

need_tools "Windows game test" Xvfb xdotool python3 convert
[ -f "$zip" ] || fail "no $zip: scripts/windows.sh makes it"
# Wine takes file names and arguments in the locale's encoding: UTF-8, for the user's name.
export LANG=C.UTF-8
unset LC_ALL
rm -rf "$work/out" && mkdir -p "$work/out"
out=$work/out
wine_prefix "$work/wine"
wine_display "$out"
# The player's name is not ASCII, so the saves' folder goes from UTF-16 to UTF-8 and back.
player='Zoë 山田'
folders='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders'
wine reg add "$folders" /v AppData /t REG_EXPAND_SZ \
  /d "C:\\users\\$player\\AppData\\Roaming" /f >/dev/null 2>&1 ||
  fail "cannot move %APPDATA% to the user $player"
appdata="$WINEPREFIX/drive_c/users/$player/AppData/Roaming"
mkdir -p "$appdata"
saves="$appdata/Quenby/Zintra/saves.ini"
# The player keeps the saves in a dotfiles folder, linked in.
kept="$WINEPREFIX/drive_c/users/$player/dotfiles/zintra-saves.ini"
mkdir -p "$(dirname "$saves")" "$(dirname "$kept")"
printf '# kept with my dotfiles\n' >"$kept"
rm -f "$saves" && ln -s "../../../../dotfiles/zintra-saves.ini" "$saves"
downloads="$WINEPREFIX/drive_c/users/$player/Downloads"
rm -rf "$downloads" && mkdir -p "$downloads"
python3 -m zipfile -e "$zip" "$downloads" || fail "cannot unpack $zip"
folder=$downloads/Zintra
[ -f "$folder/zintra.exe" ] || fail "the zip holds no Zintra\\zintra.exe"
[ -f "$folder/licences/LICENSE.txt" ] || fail "the zip holds no licences\\LICENSE.txt"
# zip_names ZIP FILE: every name in the zip, one a line, into FILE.
zip_names() {
  python3 -c 'import sys, zipfile; print("\n".join(zipfile.ZipFile(sys.argv[1]).namelist()))' \
    "$1" >"$2" || fail "cannot read $1"
}
zip_names "$zip" "$out/zip.txt"
grep -q 'zintra-headless' "$out/zip.txt" && fail "the player's zip holds the headless tool"
tools_zip=$(dirname "$zip")/$(basename "$zip" | sed 's/^zintra-/zintra-tools-/')
zip_names "$tools_zip" "$out/tools-zip.txt"
for name in Zintra-tools/zintra-headless.exe Zintra-tools/licences/LICENSE.txt; do
  grep -qx "$name" "$out/tools-zip.txt" || fail "the tools' zip $tools_zip lacks $name"
done

SDL_AUDIODRIVER=dummy wine "$folder/zintra.exe" --record "$(winepath -w "$out/launch.zrec")" \
  >"$out/zintra.log" 2>&1 &
game_pid=$!

window=$(wait_for_window Zintra 60)
[ -n "$window" ] || fail "no window called Zintra within 60 s: $(cat "$out/zintra.log")"
python3 "$desktop/frame_checks.py" wait-menu "$window" 60 || fail "no start menu"

# One game at a time: with another program in front, a second launch ends at once and brings
# the game's window back to the top of the stack (xwininfo lists the topmost first).
on_top() {
  xwininfo -root -children | grep -v '(has no name)' | grep -m1 -E '^ +0x[0-9a-f]+ "' |
    grep -q '"Zintra"'
}
wine notepad >/dev/null 2>&1 &
notepad_pid=$!
[ -n "$(wait_for_window "Untitled - Notepad" 60)" ] || fail "Wine's notepad did not start"
for _ in $(seq 100); do
  on_top || break
  sleep 0.1
done
on_top && fail "notepad did not come in front of the game"
timeout 60 wine "$folder/zintra.exe" >"$out/second.log" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "a second launch exited $status, not 0: $(cat "$out/second.log")"
for _ in $(seq 100); do
  on_top && break
  sleep 0.1
done
on_top || fail "a second launch left the game behind notepad: $(xwininfo -root -children | head -8)"
[ "$(xwininfo -root -tree | grep -c '"Zintra"')" -eq 1 ] || fail "a second launch opened a window"
kill "$notepad_pid" 2>/dev/null
echo "a second launch brought the game forward and exited 0"

python3 "$desktop/x11_tool.py" grab "$window" "$out/menu.ppm" || fail "cannot grab the window"
convert "$out/menu.ppm" "$out/menu.png"
# Not blank: a picture of one colour has a standard deviation of nothing.
spread=$(convert "$out/menu.ppm" -colorspace Gray -format '%[fx:standard_deviation*1000]' info:)
[ "${spread%.*}" -gt 20 ] || fail "the start menu's picture is blank (spread $spread)"

geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
play_x=$(( ${geometry%x*} / 2 ))
play_y=$(( ${geometry#*x} * 700 / 1280 ))
xdotool mousemove --window "$window" "$play_x" "$play_y" click 1
python3 "$desktop/frame_checks.py" wait-field "$window" 20 "$out/field.ppm" || fail "no play field"

# A miss ends the run and stores its points; a launch that catches goes on resting there.
stored() { grep -q '^points *= *[0-9]' "$kept"; }
for _ in $(seq 8); do
  xdotool click 1
  for _ in $(seq 60); do
    stored && break 2
    sleep 0.1
  done
done
stored || fail "the run's points did not reach the linked saves.ini's file: $(cat "$kept")"
[ -L "$saves" ] || fail "storing replaced the linked saves.ini with a file"
grep -q '^# kept with my dotfiles' "$kept" || fail "storing lost the file's comment: $(cat "$kept")"

# window_becomes GEOMETRY: waits up to 15 s for the window's place and size to be GEOMETRY.
window_becomes() {
  for _ in $(seq 150); do
    placed=$(python3 "$desktop/x11_tool.py" geometry "$window" | cut -d' ' -f1-4)
    [ "$placed" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# toggles KEY: KEY fills the screen, and again brings the window back to where it was.
toggles() {
  local key=$1 before
  before=$(python3 "$desktop/x11_tool.py" geometry "$window" | cut -d' ' -f1-4)
  xdotool key --window "$window" "$key" 2>/dev/null
  window_becomes "0 0 1280 1100" || fail "$key did not fill the screen: $before, then $placed"
  xdotool key --window "$window" "$key" 2>/dev/null
  window_becomes "$before" || fail "$key again did not bring the window back: $before, then $placed"
}
toggles F11
toggles alt+Return

python3 "$desktop/x11_tool.py" close "$window"
wait_for_exit "$game_pid" 20
status=$?
[ "$status" -eq 0 ] || fail "zintra.exe exited with status $status: $(cat "$out/zintra.log")"
echo "zintra.exe closed cleanly; saves.ini: $(tr '\n' ' ' <"$saves")"

"$headless" --replay "$out/launch.zrec" >"$out/replay.json" 2>&1 ||
  fail "the Windows game's recording does not replay on Linux: $(cat "$out/replay.json")"
grep -q '"mismatch":null' "$out/replay.json" || fail "replay differs: $(cat "$out/replay.json")"
echo "the recording replays on Linux: $(head -1 "$out/replay.json")"

# A damaged install says so in a message box, with no game window before it.
rm -rf "$out/damaged" && cp -r "$folder" "$out/damaged"
echo "not a manifest" >"$out/damaged/assets/manifest.txt"
wine "$out/damaged/zintra.exe" >"$out/damaged.log" 2>&1 &
game_pid=$!
box=$(wait_for_window "Zintra cannot start" 60)
[ -n "$box" ] || fail "a damaged install shows no message box: $(cat "$out/damaged.log")"
python3 "$desktop/x11_tool.py" find Zintra >/dev/null && fail "a damaged install opened the game's window"
python3 "$desktop/x11_tool.py" close "$box"
wait_for_exit "$game_pid" 20
status=$?
[ "$status" -eq 1 ] || fail "a damaged install exited with status $status, not 1"
echo "a damaged install shows: $(head -1 "$out/damaged.log")"
