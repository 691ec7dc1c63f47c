#!/usr/bin/env bash
# The installer under Wine, in both of its modes:
#   - for the player alone (the default, silent with /S): it asks for no administrator rights
#     (its manifest runs it as the invoker), lands in %LOCALAPPDATA%\Programs\Zintra with the
#     player's Start-menu shortcut and an "Apps & features" entry under HKCU carrying the
#     deployment file's help and about links, and writes nothing for the whole machine; the
#     installed game, alone without the headless tool, reaches its start menu;
#   - for everyone (/AllUsers, through its pages): Program Files, the common Start menu and HKLM,
#     and its finish page's "Run Zintra" starts the game, through Explorer.
# Each uninstaller, run as its entry says, removes the program, the shortcut and the entry, and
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
entry='Software\Microsoft\Windows\CurrentVersion\Uninstall\Zintra'
user_dir="$WINEPREFIX/drive_c/users/$(id -un)"
saves_dir="$(wine_appdata)/Quenby/Zintra"
deployment=$here/../../assets/deployment.ini

# registry_value ROOT NAME: the entry's value NAME under ROOT (HKCU or HKLM), or nothing.
registry_value() {
  wine reg query "$1\\$entry" /v "$2" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

# windows_path FOLDER: FOLDER as the prefix's programs see it, asked again should winepath (a
# Wine program of its own) answer nothing, as on a loaded machine it may.
windows_path() {
  local path
  for _ in 1 2 3; do
    path=$(winepath -w "$1" 2>/dev/null | tr -d '\r')
    [ -n "$path" ] && break
  done
  printf '%s' "$path"
}

# installed_in FOLDER ROOT SHORTCUT: the install is all there, and named by ROOT's entry.
installed_in() {
  local file
  for file in zintra.exe SDL2.dll uninstall.exe assets/manifest.txt licences/LICENSE.txt \
    licences/Zlib.txt licences/CC-BY-4.0.txt licences/OFL-1.1.txt licences/libsdl2.txt \
    licences/nsis.txt; do
    [ -f "$1/$file" ] || fail "the install lacks $file: $(ls -R "$1" 2>&1 | head -20)"
  done
  [ ! -e "$1/zintra-headless.exe" ] || fail "the player's install holds the headless tool"
  [ -f "$3" ] || fail "no Start-menu shortcut at $3"
  [ "$(registry_value "$2" DisplayName)" = Zintra ] || fail "no Apps & features entry under $2"
  local location wanted
  location=$(registry_value "$2" InstallLocation)
  wanted=$(windows_path "$1")
  [ "$location" = "$wanted" ] || fail "the entry under $2 names '$location', not the install ('$wanted')"
  local link
  for link in help_address:HelpLink about_address:URLInfoAbout; do
    local wanted
    wanted=$(sed -n "s/^${link%%:*} *= *//p" "$deployment")
    [ "$(registry_value "$2" "${link#*:}")" = "$wanted" ] ||
      fail "the entry's ${link#*:} is '$(registry_value "$2" "${link#*:}")', not the deployment's $wanted"
  done
}

# uninstalled FOLDER ROOT SHORTCUT: the entry's own quiet uninstall leaves nothing but the saves.
uninstalled() {
  local command
  command=$(registry_value "$2" QuietUninstallString)
  [ -n "$command" ] || fail "the entry under $2 has no QuietUninstallString"
  mkdir -p "$saves_dir"
  printf '[saves]\nbest_score = 17\n' >"$saves_dir/saves.ini"
  # The command is a quoted program and its arguments, as Windows runs it.
  eval "wine $(printf '%s' "$command" | sed 's/\\/\\\\/g')" >"$out/uninstall.log" 2>&1 ||
    fail "the uninstaller failed: $(cat "$out/uninstall.log")"
  # The uninstaller runs on from a copy of itself: wait for every program of the prefix.
  wineserver -w
  [ ! -e "$1" ] || fail "the program is still there: $(ls -R "$1" | head -20)"
  [ ! -e "$3" ] || fail "the Start-menu shortcut is still there"
  [ -z "$(registry_value "$2" DisplayName)" ] || fail "the Apps & features entry is still there"
  [ "$(cat "$saves_dir/saves.ini")" = "$(printf '[saves]\nbest_score = 17\n')" ] ||
    fail "the uninstaller touched saves.ini"
}

# A prefix kept from an earlier run holds whatever that run's failure left installed.
for root in HKCU HKLM; do wine reg delete "$root\\$entry" /f >/dev/null 2>&1; done
rm -rf "$user_dir/AppData/Local/Programs/Zintra" "$WINEPREFIX/drive_c/Program Files/Zintra" \
  "$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Zintra.lnk" \
  "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Zintra.lnk"

# Asks for no rights: Windows would otherwise raise its prompt before the first page.
grep -aq 'level="asInvoker"' "$setup" || fail "the installer's manifest asks for more than the invoker's rights"

# 1. For the player alone.
program="$user_dir/AppData/Local/Programs/Zintra"
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Zintra.lnk"
wine "$setup" /S >"$out/setup.log" 2>&1 || fail "the installer failed: $(cat "$out/setup.log")"
wineserver -w
installed_in "$program" HKCU "$shortcut"
[ -z "$(registry_value HKLM DisplayName)" ] || fail "an install for the player wrote an entry under HKLM"
[ ! -e "$WINEPREFIX/drive_c/Program Files/Zintra" ] || fail "an install for the player wrote to Program Files"
echo "installed for the player alone, in $(windows_path "$program")"

SDL_AUDIODRIVER=dummy wine "$program/zintra.exe" >"$out/zintra.log" 2>&1 &
game_pid=$!
window=$(wait_for_window Zintra 60)
[ -n "$window" ] || fail "the installed game shows no window: $(cat "$out/zintra.log")"
python3 "$desktop/frame_checks.py" wait-menu "$window" 60 || fail "the installed game shows no start menu"
python3 "$desktop/x11_tool.py" close "$window"
wait_for_exit "$game_pid" 20 || fail "the installed game did not exit cleanly: $(cat "$out/zintra.log")"
uninstalled "$program" HKCU "$shortcut"
echo "the installed game started; uninstalled, saves.ini kept"

# 2. For everyone, through the pages the command line leaves: the folder, the files, the finish.
program="$WINEPREFIX/drive_c/Program Files/Zintra"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Zintra.lnk"
SDL_AUDIODRIVER=dummy wine "$setup" /AllUsers >"$out/setup-all.log" 2>&1 &
setup_pid=$!
# The pages between the first and the last have a space after their title.
pages=$(wait_for_window "Zintra Setup " 60)
[ -n "$pages" ] || fail "the installer for everyone shows no window: $(cat "$out/setup-all.log")"
geometry=$(xdotool getwindowgeometry "$pages" | sed -n 's/ *Geometry: //p')
# The button left of Cancel: Install, then Finish with "Run Zintra" ticked.
press_next() {
  xdotool mousemove --window "$pages" $((${geometry%x*} - 155)) $((${geometry#*x} - 22)) click 1
}
# on_finish_page: the tall picture, which only the first and last pages show, is on the left.
on_finish_page() {
  python3 "$desktop/x11_tool.py" grab "$pages" "$out/page.ppm" 2>/dev/null &&
    [ "$(convert "$out/page.ppm" -format '%[pixel:p{20,100}]' info:)" = "srgb(216,227,255)" ]
}
press_next
for _ in $(seq 300); do
  on_finish_page && break
  sleep 0.2
done
on_finish_page || fail "the installer for everyone reached no finish page"
convert "$out/page.ppm" "$out/finish-page.png"
press_next
wait_for_exit "$setup_pid" 30 || fail "the installer for everyone did not end at Finish"
installed_in "$program" HKLM "$shortcut"
[ -z "$(registry_value HKCU DisplayName)" ] || fail "an install for everyone wrote its entry under HKCU"
window=$(wait_for_window Zintra 60)
[ -n "$window" ] || fail "Run Zintra on the finish page started no game"
python3 "$desktop/x11_tool.py" close "$window"
for _ in $(seq 200); do
  [ -z "$(python3 "$desktop/x11_tool.py" find Zintra)" ] && break
  sleep 0.1
done
echo "installed for everyone, in $(windows_path "$program"); Run Zintra started it"
uninstalled "$program" HKLM "$shortcut"
echo "uninstalled for everyone, saves.ini kept"
