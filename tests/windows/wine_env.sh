# Sourced by the Windows tests: a Wine prefix of the test's own under the build folder, ready
# to run, with Wine's own messages and its first-run installers (Mono, Gecko) turned off.
#   wine_prefix DIR    makes DIR a prefix (once) and exports WINEPREFIX for it; a copy of the
#                      prefix ZINTRA_WINE_TEMPLATE names when that is set
#   wine_stop          stops that prefix's wineserver, and with it every program it still runs
#   wine_display DIR   a virtual X display for the test (DISPLAY), stopped with the prefix
#   fail MESSAGE       ends the test, saying where its files are kept

# fail and start_xvfb, as the desktop tests have them.
source "$(dirname "${BASH_SOURCE[0]}")/../desktop/x_display.sh"

wine_prefix() {
  command -v wine >/dev/null || fail "wine is missing (scripts/setup.sh test installs it)"
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  if ! wine_made "$1"; then
    if [ -n "${ZINTRA_WINE_TEMPLATE:-}" ]; then
      wine_template "$ZINTRA_WINE_TEMPLATE"
      wine_copy "$ZINTRA_WINE_TEMPLATE" "$1"
    else
      wine_boot "$1"
    fi
  fi
  export WINEPREFIX=$1
  wineserver -w 2>/dev/null || true
  trap wine_stop EXIT
}

# wine_made DIR: whether DIR is a prefix made by this Wine. One an older Wine made would be
# updated in place, through the hard links into the template.
wine_made() {
  [ "$(cat "$1/.made" 2>/dev/null)" = "$(wine --version)" ]
}

# wine_boot DIR: a fresh prefix in DIR, marked made with Wine's version once wineboot is done.
wine_boot() {
  rm -rf "$1" && mkdir -p "$1" || fail "cannot make the folder $1"
  if ! WINEPREFIX=$1 WINEDEBUG=fixme-all wineboot -i >"$1.log" 2>&1 ||
    ! WINEPREFIX=$1 wineserver -w; then
    fail "wineboot could not make $1: $(tail -n 20 "$1.log")"
  fi
  wine --version >"$1/.made"
}

# wine_template DIR: the prefix every test copies, made once by whichever test comes first
# (the others wait for it), and again when Wine was upgraded since.
wine_template() {
  mkdir -p "$(dirname "$1")"
  (
    flock 9
    wine_made "$1" || wine_boot "$1"
  ) 9>"$1.lock" || exit 1
}

# wine_copy TEMPLATE DIR: a prefix of the test's own. The DLL folders, most of a prefix's
# 700 MB and only ever read, are hard links into the template; the rest, registry included, is
# copied, so nothing a test changes reaches the template or another test.
wine_copy() {
  local dlls=./drive_c/windows/system32 dlls32=./drive_c/windows/syswow64
  rm -rf "$2" && mkdir -p "$2" || fail "cannot make the folder $2"
  tar -C "$1" --exclude="$dlls" --exclude="$dlls32" -cf - . | tar -C "$2" -xf - ||
    fail "cannot copy the Wine prefix $1 to $2"
  for folder in "$dlls" "$dlls32"; do
    [ ! -d "$1/$folder" ] || cp -al "$1/$folder" "$2/drive_c/windows/" ||
      fail "cannot link $1/$folder into $2"
  done
}

wine_stop() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null
  return 0
}

# A Windows path (C:\...) in the prefix, as a path on this machine.
wine_unix_path() {
  winepath -u "$1" 2>/dev/null | tr -d '\r'
}

# A virtual X display of our own for as long as the test runs; DISPLAY names it.
wine_display() {
  start_xvfb "$1" 1280x1100
  trap 'wine_stop; kill "$xvfb_pid" 2>/dev/null' EXIT
}

# The player's roaming application data, %APPDATA%, in the prefix.
wine_appdata() {
  echo "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming"
}

# wait_for_exit PID SECONDS: the program's exit status, or 124 when it still runs.
wait_for_exit() {
  local pid=$1
  for _ in $(seq $(($2 * 10))); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && return 124
  wait "$pid"
}
