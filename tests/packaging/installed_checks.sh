#!/usr/bin/env bash
# deb_test.sh's inside, run in a mount namespace of its own: /usr, /etc and /var become overlays
# whose changes are dropped with the namespace, the source tree is hidden, and the packages are
# installed, run and purged there.
#   installed_checks.sh WORK SOURCE_DIR DEB_DIR
set -uo pipefail
work=$1 source_dir=$2 debs=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_display.sh"
trap stop_display EXIT

for dir in usr etc var; do
  mkdir -p "$work/overlay/$dir/upper" "$work/overlay/$dir/work"
  mount -t overlay "zintra-$dir" -o "lowerdir=/$dir,upperdir=$work/overlay/$dir/upper,workdir=$work/overlay/$dir/work" "/$dir" ||
    fail "cannot lay an overlay over /$dir"
done
mount -t tmpfs -o size=1m,mode=0755 zintra-hidden "$source_dir" || fail "cannot hide $source_dir"
# The working directory may have been in the tree.
cd "$work" || fail "cannot enter $work"
[ -z "$(ls -A "$source_dir")" ] || fail "the source tree still shows"

dpkg -i "$debs"/*.deb >"$work/dpkg-install.log" 2>&1 ||
  fail "dpkg -i failed: $(tail -20 "$work/dpkg-install.log")"
for pkg in zintra zintra-data zintra-board zintra-tools; do
  dpkg-query -L "$pkg" >>"$work/installed-files.txt"
done

# No build path in what shipped, and every tool answers --help and --version.
for exe in /usr/games/zintra /usr/games/zintra-headless /usr/sbin/zintra-board; do
  grep -q -F "$source_dir" "$exe" && fail "$exe holds the build path $source_dir"
  "$exe" --help >"$work/help.txt" 2>&1 && grep -q '^usage: ' "$work/help.txt" ||
    fail "$exe --help: $(cat "$work/help.txt")"
  "$exe" --version >"$work/version.txt" 2>&1 ||
    fail "$exe --version: $(cat "$work/version.txt")"
  echo "$(cat "$work/version.txt")"
done

# The game, from its installed place and from the games layout in a DESTDIR (moved: its prefix
# was /usr), each until its start menu shows.
start_xvfb "$work" 1280x1100
menu() {
  local exe=$1 name=$2
  private_home "$work/$name"
  (cd / && exec "$exe") >"$work/$name.log" 2>&1 &
  game_pid=$!
  local window
  window=$(wait_for_window Zintra 30)
  [ -n "$window" ] || fail "$exe: no window within 30 s: $(cat "$work/$name.log")"
  python3 "$here/frame_checks.py" wait-menu "$window" 30 || fail "$exe: no start menu"
  python3 "$here/x11_tool.py" grab "$window" "$work/keep/$name.ppm" ||
    fail "cannot grab the window"
  command -v convert >/dev/null &&
    convert "$work/keep/$name.ppm" "$work/keep/$name.png" && rm "$work/keep/$name.ppm"
  kill "$game_pid"
  wait "$game_pid"
  game_pid=
  echo "$exe reached its start menu"
}
menu /usr/games/zintra installed
menu "$work/destdir/usr/games/zintra" destdir
printf 'frames 120\ndump\n' | "$work/destdir/usr/games/zintra-headless" >"$work/headless.json" ||
  fail "the DESTDIR's zintra-headless did not run: $(head -c 300 "$work/headless.json")"

# The board, as its unit starts it: its user, its environment file, its command line.
unit=/lib/systemd/system/zintra-board.service
[ -f "$unit" ] || fail "no $unit"
user=$(sed -n 's/^User=//p' "$unit")
environment=$(sed -n 's/^EnvironmentFile=-\?//p' "$unit")
command=$(sed -n 's/^ExecStart=//p' "$unit")
[ "$user" = zintra-board ] && [ -f "$environment" ] && [ -n "$command" ] ||
  fail "the unit names no user, environment file or command: $(cat "$unit")"
# systemd reads the unit as written, its sandbox included, even where it is not running.
if command -v systemd-analyze >/dev/null; then
  systemd-analyze verify "$unit" >"$work/verify.log" 2>&1 ||
    fail "systemd-analyze verify: $(cat "$work/verify.log")"
fi
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
sed -i "s/--port [0-9]*/--port $port/" "$environment"
board() {
  (cd / && exec setpriv --reuid "$user" --regid "$user" --init-groups --no-new-privs -- \
    /bin/sh -c "set -a; . $environment; set +a; exec $command") >"$work/board.log" 2>&1 &
  board_pid=$!
  display_pids+=("$board_pid")
  python3 "$here/board_client.py" wait "$port" 30 ||
    fail "the board did not answer /healthz: $(cat "$work/board.log")"
}
board
python3 "$here/board_client.py" sign-in "$port" >"$work/player.json" || fail "no sign-in"
kill -TERM "$board_pid"
wait "$board_pid" || fail "the board did not end cleanly on SIGTERM: $(cat "$work/board.log")"
board
python3 "$here/board_client.py" same-player "$port" "$work/player.json" ||
  fail "the player did not survive a restart"
kill -TERM "$board_pid"
wait "$board_pid"
[ "$(stat -c %U /var/lib/zintra-board/zintra-board.db)" = zintra-board ] ||
  fail "the store is not the service's: $(ls -l /var/lib/zintra-board)"
echo "the board kept its player across a restart"

# A purge leaves no file of the packages, no configuration and no store; the system user
# stays, as policy has it.
dpkg --purge zintra zintra-tools zintra-board zintra-data >"$work/dpkg-purge.log" 2>&1 ||
  fail "dpkg --purge failed: $(tail -20 "$work/dpkg-purge.log")"
left=$(sort -u "$work/installed-files.txt" | while read -r path; do
  [ -e "$path" ] && [ ! -d "$path" ] && echo "$path"
done)
[ -z "$left" ] || fail "the purge left: $left"
for path in /etc/default/zintra-board /var/lib/zintra-board /usr/share/games/zintra \
  /usr/share/doc/zintra; do
  [ -e "$path" ] && fail "the purge left $path"
done
getent passwd zintra-board >/dev/null || fail "the purge removed the system user"
echo "the purge removed everything but the system user"
