#!/usr/bin/env bash
# Installs what building, running and testing Zintra needs on Debian 12, skipping what is there.
#   scripts/setup.sh run    the desktop game
#   scripts/setup.sh web    the browser build
#   scripts/setup.sh test   everything the test suite uses (desktop, browser, tools)
#   scripts/setup.sh fuzz   the fuzz targets (clang with its libFuzzer and sanitizer runtimes)
#   scripts/setup.sh windows  the Windows build (cross compilers, source unpacking, installer)
#   scripts/setup.sh board  the leaderboard server, zintra-board (with Redis to try it on)
#   scripts/setup.sh assets the asset tool, tools/make_assets.py (the fonts it copies in)
set -euo pipefail

what=${1:-test}
# What zintra-board builds on: Asio and Beast for its HTTP, its two stores' clients, SHA-256.
board_libraries=(libboost1.74-dev libssl-dev libsqlite3-dev libhiredis-dev)
if [ "$what" = web ]; then
  packages=(cmake ninja-build nlohmann-json3-dev emscripten python3 python3-fonttools
    python3-brotli lame pngquant webp)
  command -v node >/dev/null || packages+=(nodejs)
elif [ "$what" = windows ]; then
  packages=(cmake ninja-build pkg-config nlohmann-json3-dev libgtest-dev mingw-w64 dpkg-dev nsis
    zip imagemagick python3)
elif [ "$what" = fuzz ]; then
  packages=(cmake ninja-build clang libclang-rt-14-dev nlohmann-json3-dev python3
    "${board_libraries[@]}")
elif [ "$what" = assets ]; then
  packages=(python3 fonts-quicksand)
elif [ "$what" = board ]; then
  packages=(cmake ninja-build g++ pkg-config nlohmann-json3-dev python3 "${board_libraries[@]}"
    redis-server)
else
  # python3 runs the build's own tools (the asset catalogue's step).
  packages=(cmake ninja-build g++ clang pkg-config nlohmann-json3-dev python3
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core)
fi
if [ "$what" = test ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev python3 xvfb xauth xfonts-base xdotool
    x11-utils x11-apps openbox imagemagick chromium firefox-esr webkit2gtk-driver emscripten time
    clang-tidy libclang-rt-14-dev python3-fonttools python3-brotli lame pngquant webp
    mingw-w64 dpkg-dev nsis zip wine wine64 "${board_libraries[@]}" redis-server
    libcpp-httplib-dev)
  # A Node.js installed another way brings its own npm, and Debian's npm conflicts with it.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
  "${missing[@]}"
