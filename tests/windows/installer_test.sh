#!/usr/bin/env bash
# The installer under Wine: a silent install (/S) puts the game into Program Files with a
# Start-menu shortcut and an "Apps & features" entry, and the installed game starts and reaches
# its start menu. The uninstaller then removes the program, the shortcut and the entry, and
# leaves the player's saves.ini alone.
#   installer_test.sh SETUP_EXE WORK_DIR
set -uo pipefail
setup=${1:?usage: installer_test.sh SETUP_EXE WORK_DIR}
work=${2:?}
here=$(cd "$(dirname "$0")" && pwd)
desktop=$here/../desktop
source "$here/wine_env.sh"

[ -f "$setup" ] || fail "no $setup: scripts/windows.sh makes it"
rm -rf "$work/out" && mkdir -p "$work/out"
out=$work/out
wine_prefix "$work/wine"
wine_display "$out"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zintra'
program="$WINEPREFIX/drive_c/Program Files/Zintra"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Zintra.lnk"
saves_dir="$(wine_appdata)/Quenby/Zintra"

wine "$setup" /S >"$out/setup.log" 2>&1 || fail "the installer failed: $(cat "$out/setup.log")"
wineserver -w
for file in zintra.exe zintra-headless.exe SDL2.dll uninstall.exe assets/manifest.txt \
  licences/libsdl2.txt; do
  [ -f "$program/$file" ] || fail "the install lacks $file: $(ls -R "$program" 2>&1 | head -20)"
done
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
wine reg query "$key" /v DisplayName >"$out/reg.log" 2>&1 || fail "no Apps & features entry"
grep -q Zintra "$out/reg.log" || fail "the Apps & features entry names no Zintra: $(cat "$out/reg.log")"
wine reg query "$key" /v UninstallString 2>/dev/null | grep -q 'uninstall.exe' ||
  fail "the Apps & features entry has no uninstaller"

SDL_AUDIODRIVER=dummy wine "C:\\Program Files\\Zintra\\zintra.exe" >"$out/zintra.log" 2>&1 &
game_pid=$!
window=$(wait_for_window Zintra 60)
[ -n "$window" ] || fail "the installed game shows no window: $(cat "$out/zintra.log")"
python3 "$desktop/frame_checks.py" wait-menu "$window" 60 || fail "the installed game shows no start menu"
python3 "$desktop/x11_tool.py" close "$window"
wait_for_exit "$game_pid" 20 || fail "the installed game did not exit cleanly: $(cat "$out/zintra.log")"

mkdir -p "$saves_dir"
printf '[saves]\nbest_score = 17\n' >"$saves_dir/saves.ini"
wine "C:\\Program Files\\Zintra\\uninstall.exe" /S >"$out/uninstall.log" 2>&1 ||
  fail "the uninstaller failed: $(cat "$out/uninstall.log")"
# The uninstaller runs on from a copy of itself: wait for every program of the prefix.
wineserver -w
[ ! -e "$program" ] || fail "the program is still there: $(ls -R "$program" | head -20)"
[ ! -e "$shortcut" ] || fail "the Start-menu shortcut is still there"
wine reg query "$key" >/dev/null 2>&1 && fail "the Apps & features entry is still there"
[ "$(cat "$saves_dir/saves.ini")" = "$(printf '[saves]\nbest_score = 17\n')" ] ||
  fail "the uninstaller touched saves.ini"
echo "installed, started, uninstalled; saves.ini kept"
