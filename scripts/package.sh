#!/usr/bin/env bash
# Builds Zintra's packages from the tree.
#   scripts/package.sh deb   the Debian packages, with debhelper, into build/packages/:
#                            zintra, zintra-data, zintra-board, zintra-tools (*.deb), checked
#                            with lintian (no error or warning), appstreamcli and
#                            desktop-file-validate
# ZINTRA_JOBS sets the compilers run at once (all the cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-deb}
[ "$what" = deb ] || { echo "usage: scripts/package.sh deb" >&2; exit 2; }
scripts/setup.sh package

version=$(sed -n 's/^project(zintra VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
released=$(sed -n 's/^set(ZINTRA_RELEASE_DATE \([0-9-]*\))/\1/p' CMakeLists.txt)
[ -n "$version" ] && [ -n "$released" ] || { echo "no version or release date in CMakeLists.txt" >&2; exit 1; }
out=$PWD/build/packages
work=$out/src
tree=$work/zintra-$version

# The files git knows of (committed or not), so nothing of a build goes in. Their times are
# kept and the build folder beside the copy survives, so a second run recompiles what changed.
rm -rf "$tree" && mkdir -p "$tree"
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
  tar --null --files-from=- -cf - | tar -xf - -C "$tree"
cp -r packaging/debian "$tree/debian"
tools/licences.py copyright >"$tree/debian/copyright"
cat >"$tree/debian/changelog" <<CHANGES
zintra ($version) unstable; urgency=medium

  * Zintra $version.

 -- Quenby <zintra@example.com>  $(date -R -u -d "$released 12:00")
CHANGES

rm -f "$out"/*.deb "$out"/*.ddeb "$out"/*.changes "$out"/*.buildinfo
(cd "$tree" && dpkg-buildpackage -b -nc -us -uc -j"${ZINTRA_JOBS:-$(nproc)}") >"$out/build.log" 2>&1 ||
  { tail -n 40 "$out/build.log" >&2; echo "the build failed: $out/build.log" >&2; exit 1; }
mv "$work"/*.deb "$work"/*.changes "$work"/*.buildinfo "$out/"
mv "$work"/*.ddeb "$out/" 2>/dev/null || true

# What the software centre and the desktop read, as installed.
appstreamcli validate --no-net --pedantic \
  "$tree/debian/zintra/usr/share/metainfo/com.quenby.zintra.metainfo.xml"
desktop-file-validate "$tree/debian/zintra/usr/share/applications/zintra.desktop"
# Info tags are shown, for the record; an error or a warning fails the build.
lintian --fail-on error,warning --display-info "$out"/zintra_"$version"_*.changes
ls "$out"/*.deb
