# Sourced by the Windows tests: a Wine prefix of the test's own under the build folder, ready
# to run, with Wine's own messages and its first-run installers (Mono, Gecko) turned off.
#   wine_prefix DIR    makes DIR a prefix (once) and exports WINEPREFIX for it
#   wine_stop          stops that prefix's wineserver, and with it every program it still runs
#   fail MESSAGE       ends the test, saying where its files are kept

fail() {
  echo "FAIL: $*" >&2
  [ -n "${work:-}" ] && echo "files kept in $work" >&2
  exit 1
}

wine_prefix() {
  command -v wine >/dev/null || fail "wine is missing (scripts/setup.sh test installs it)"
  export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || fail "wineboot could not make $WINEPREFIX"
  fi
  wineserver -w 2>/dev/null || true
  trap wine_stop EXIT
}

wine_stop() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null
  return 0
}

# A Windows path (C:\...) in the prefix, as a path on this machine.
wine_unix_path() {
  winepath -u "$1" 2>/dev/null | tr -d '\r'
}

# A virtual X display of our own (Xvfb picks a free one, so parallel runs never collide), for
# as long as the test runs; DISPLAY names it.
start_xvfb() {
  local work=$1
  Xvfb -displayfd 3 -screen 0 1280x1100x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -1 "$work/display")"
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
