#!/usr/bin/env bash
# The Debian packages end to end. scripts/package.sh deb builds them (lintian, appstreamcli and
# desktop-file-validate pass); then, in a mount namespace of its own where /usr, /etc and /var
# are overlays of the machine's own and the source tree is hidden, they are installed with
# dpkg -i: the game starts from /usr/games/zintra and reaches its menu, the board service starts
# as its unit says, answers /healthz and keeps a player across a restart, and dpkg --purge
# removes everything but the system user. The build's games layout, installed into a DESTDIR
# elsewhere, starts too. The machine is checked to be as it was. Needs root (skipped otherwise).
#   deb_test.sh SOURCE_DIR
set -uo pipefail
root=$(cd "${1:?usage: deb_test.sh SOURCE_DIR}" && pwd)
here=$root/tests/packaging
source "$root/tests/desktop/x_display.sh"
[ "$(id -u)" -eq 0 ] || { echo "SKIP: installing packages needs root"; exit 77; }
need_tools "package test" unshare dpkg Xvfb python3 setpriv

work=$(mktemp -d /tmp/zintra-deb.XXXXXX)
# The machine's side of what the packages touch, before and after.
host_state() {
  dpkg-query -W -f '${Package} ${Status}\n' zintra zintra-data zintra-board zintra-tools 2>&1
  getent passwd zintra-board || echo "no zintra-board user"
  getent group zintra-board || echo "no zintra-board group"
  ls -d /usr/games/zintra /usr/share/games/zintra /etc/default/zintra-board \
    /var/lib/zintra-board /usr/share/applications/zintra.desktop 2>&1
}
host_state >"$work/before.txt"

scripts=$root/scripts
"$scripts/package.sh" deb || fail "scripts/package.sh deb failed"
packages=$root/build/packages
version=$(sed -n 's/^project(zintra VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")
debs=("$packages"/zintra_"$version"_*.deb "$packages"/zintra-data_"$version"_all.deb
  "$packages"/zintra-board_"$version"_*.deb "$packages"/zintra-tools_"$version"_*.deb)
for deb in "${debs[@]}"; do [ -f "$deb" ] || fail "no package $deb"; done

# What runs inside goes outside the tree it hides: the packages, the display helpers, and the
# games layout installed from the packages' own build into a DESTDIR.
mkdir -p "$work/stage/debs" "$work/keep"
cp "${debs[@]}" "$work/stage/debs/"
cp "$root/tests/desktop/x_display.sh" "$root/tests/desktop/x11_tool.py" \
  "$root/tests/desktop/frame_checks.py" "$here/installed_checks.sh" "$here/board_client.py" \
  "$work/stage/"
DESTDIR="$work/destdir" cmake --install "$packages/src/build-deb" >"$work/destdir.log" 2>&1 ||
  fail "the games layout did not install into a DESTDIR: $(tail -5 "$work/destdir.log")"

unshare --mount --propagation private -- \
  bash "$work/stage/installed_checks.sh" "$work" "$root" "$work/stage/debs"
status=$?

host_state >"$work/after.txt"
diff "$work/before.txt" "$work/after.txt" >"$work/host.diff" ||
  fail "the machine changed: $(cat "$work/host.diff")"
[ "$status" -eq 0 ] || fail "the installed packages failed their checks (status $status)"
rm -rf "$packages/screens" && mv "$work/keep" "$packages/screens"
echo "the start menus as they showed: $packages/screens/"
rm -rf "$work"
echo "PASS"
