#!/usr/bin/env bash
# Builds the Windows game on Debian 12: SDL2 and its libraries from Debian's source packages,
# cross-built for x86_64-w64-mingw32, then zintra.exe, zintra-headless.exe, a portable zip and
# an installer.
#   scripts/windows.sh          everything (the libraries only when not yet built)
#   scripts/windows.sh deps     only the libraries, into build/windows-deps/prefix
#   scripts/windows.sh build    the libraries and the executables (preset `windows`)
#   scripts/windows.sh [all] --sign CERT KEY [--timestamp ADDRESS]
#                               everything, with the executables, the DLLs, the installer and
#                               its uninstaller signed (Authenticode, osslsigncode): CERT and KEY
#                               are PEM files; with a time-stamping server's address, each
#                               signature is time-stamped (RFC 3161), so it outlives the
#                               certificate
#   scripts/windows.sh [all] --out DIR ...
#                               the packages into DIR (its stage in DIR/stage)
#   ... --for-testing           packages that may carry the example deployment file (tests)
# The player's zip, the tools' zip and the installer land in build/windows/dist/; packing them
# refuses a deployment file that still holds the example's placeholders, unless for testing.
set -euo pipefail
cd "$(dirname "$0")/.."

what=all
certificate='' key='' timestamp='' out=''
testing=()
while [ $# -gt 0 ]; do
  case $1 in
    deps | build | all) what=$1 ;;
    --sign)
      [ $# -ge 3 ] || { echo "windows.sh: --sign needs CERT and KEY" >&2; exit 2; }
      certificate=$(realpath "$2") key=$(realpath "$3")
      shift 2 ;;
    --timestamp)
      [ $# -ge 2 ] || { echo "windows.sh: --timestamp needs an address" >&2; exit 2; }
      timestamp=$2
      shift ;;
    --for-testing) testing=(--for-testing) ;;
    --out)
      [ $# -ge 2 ] || { echo "windows.sh: --out needs a folder" >&2; exit 2; }
      out=$2
      shift ;;
    *)
      echo "usage: windows.sh [deps|build|all] [--out DIR] [--for-testing]" \
        "[--sign CERT KEY [--timestamp ADDRESS]]" >&2
      exit 2 ;;
  esac
  shift
done
signer=()
if [ -n "$certificate" ]; then
  signer=("$PWD/tools/desktop/windows/sign.sh" "$certificate" "$key" ${timestamp:+"$timestamp"})
elif [ -n "$timestamp" ]; then
  echo "windows.sh: --timestamp needs --sign" >&2
  exit 2
fi
host=x86_64-w64-mingw32
deps=$PWD/build/windows-deps
prefix=$deps/prefix
jobs=$(nproc)

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

install_tools() {
  scripts/setup.sh windows
}

has_source_entries() {
  grep -Eqs '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
    /etc/apt/sources.list.d/*.sources
}

# The same archives the machine installs from, as source entries: each deb822 stanza whose types
# include deb, and each one-line "deb" entry, again with the type deb-src.
derived_source_entries() {
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*(^|[ \t])deb([ \t\n]|$)/ && !/(^|\n)Enabled: *no/ {
           sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$file"
  done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    awk '$1 == "deb" { $1 = ""; sub(/^ /, ""); entries = entries "deb-src " $0 "\n" }
         END { if (entries != "") printf "%s", entries }' "$file"
  done
}

add_source_entries() {
  has_source_entries && return 0
  local stanzas lines
  stanzas=$(derived_source_entries | grep -v '^deb-src ' || true)
  lines=$(derived_source_entries | grep '^deb-src ' || true)
  if [ -z "$stanzas$lines" ]; then
    echo "windows.sh: no apt source to derive a deb-src entry from" >&2
    exit 1
  fi
  echo "Adding source entries for the machine's own archives"
  if [ -n "$stanzas" ]; then
    printf '%s\n' "$stanzas" |
      "${sudo[@]}" tee /etc/apt/sources.list.d/zintra-sources.sources >/dev/null
  fi
  if [ -n "$lines" ]; then
    printf '%s\n' "$lines" | "${sudo[@]}" tee /etc/apt/sources.list.d/zintra-sources.list >/dev/null
  fi
  "${sudo[@]}" apt-get update -qq
}

# Debian's source packages of the libraries the desktop back end uses.
source_packages=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype)

fetch_sources() {
  mkdir -p "$deps/src"
  local package
  for package in "${source_packages[@]}"; do
    if compgen -G "$deps/src/$package-[0-9]*/" >/dev/null; then continue; fi
    add_source_entries
    (cd "$deps/src" && apt-get source -qq --only-source "$package" 2>&1 |
      grep -v -e 'sandbox' -e '^dpkg-source: info' || true)
    compgen -G "$deps/src/$package-[0-9]*/" >/dev/null ||
      { echo "windows.sh: apt-get source $package gave no source tree" >&2; exit 1; }
  done
}

source_dir() {
  local dirs=("$deps/src/$1"-[0-9]*/)
  echo "${dirs[0]%/}"
}

toolchain=$PWD/cmake/toolchains/$host.cmake

# build_cmake NAME SOURCE_DIR [CMAKE_OPTION...]: configures, builds and installs into the prefix.
build_cmake() {
  local name=$1 dir=$2
  shift 2
  local build=$deps/build/$name
  rm -rf "$build"
  echo "Building $name for Windows"
  { cmake -S "$dir" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DZINTRA_WINDOWS_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_SHARED_LINKER_FLAGS="-static-libgcc" "$@" &&
      cmake --build "$build" -j "$jobs" && cmake --install "$build"; } >"$deps/$name.log" 2>&1 ||
    { echo "windows.sh: building $name failed; see $deps/$name.log" >&2; exit 1; }
}

# Sprites are PNG and sounds WAV: SDL2_image decodes PNG with its own stb_image and SDL2_mixer
# plays WAV itself, so no image or sound library ships beside them. FreeType goes into
# SDL2_ttf.dll as a static library; the fonts are plain TrueType, so it needs none of its
# optional decoders.
build_deps() {
  local stamp=$prefix/.built
  local wanted="recipe 1: ${source_packages[*]}"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then return 0; fi
  fetch_sources
  rm -rf "$prefix" "$deps/build" && mkdir -p "$prefix"
  build_cmake sdl2 "$(source_dir libsdl2)" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF
  build_cmake freetype "$(source_dir freetype)" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  build_cmake sdl2_image "$(source_dir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_PNG_SAVE=OFF
  build_cmake sdl2_ttf "$(source_dir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
  build_cmake sdl2_mixer "$(source_dir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=
  # The Windows storage tests use GoogleTest, from the sources Debian's libgtest-dev ships.
  build_cmake googletest /usr/src/googletest -DBUILD_GMOCK=OFF -DBUILD_SHARED_LIBS=OFF
  # nlohmann-json is headers only: the host's copy serves the Windows build as it is.
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -r /usr/include/nlohmann "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
  echo "$wanted" >"$stamp"
}

build_game() {
  cmake --preset windows >/dev/null
  cmake --build --preset windows
}

version() {
  sed -n 's/^project(zintra VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt
}

# copy_licences FOLDER: the licence of the game's code, art and fonts, with their full texts.
copy_licences() {
  mkdir -p "$1"
  sed 's/$/\r/' LICENSE >"$1/LICENSE.txt"
  cp LICENSES/*.txt "$1/"
  # The compiler's runtime is linked into every executable.
  cp /usr/share/doc/mingw-w64-common/copyright "$1/mingw-w64-runtime.txt"
  cp /usr/share/doc/gcc-mingw-w64-base/copyright "$1/gcc-runtime.txt"
}

# The folder a player unpacks, and the installer holds: the game, the DLLs it loads, the assets
# beside it, and the licence of every piece.
stage_game() {
  local stage=$1 package
  rm -rf "$stage" && mkdir -p "$stage/assets"
  cp build/windows/zintra.exe "$stage/"
  cp "$prefix"/bin/SDL2.dll "$prefix"/bin/SDL2_image.dll "$prefix"/bin/SDL2_ttf.dll \
    "$prefix"/bin/SDL2_mixer.dll "$stage/"
  "$host-strip" --strip-unneeded "$stage"/*.exe "$stage"/*.dll
  cp assets/manifest.txt assets/deployment.ini "$stage/assets/"
  cp -r assets/sprites assets/sounds assets/fonts "$stage/assets/"
  copy_licences "$stage/licences"
  mv "$stage/assets/fonts/LICENSE" "$stage/licences/Quicksand-OFL.txt"
  for package in "${source_packages[@]}"; do
    cp "$(source_dir "$package")/debian/copyright" "$stage/licences/$package.txt"
  done
}

# The developer's tools: zintra-headless.exe, which needs no DLL, and the files it reads.
stage_tools() {
  local stage=$1
  rm -rf "$stage" && mkdir -p "$stage/assets"
  cp build/windows/zintra-headless.exe "$stage/"
  "$host-strip" --strip-unneeded "$stage"/*.exe
  cp assets/manifest.txt assets/deployment.ini "$stage/assets/"
  copy_licences "$stage/licences"
}

# deployment_link NAME: the address the deployment file gives the setting, if any.
deployment_link() {
  sed -n "s/^[[:space:]]*$1[[:space:]]*=[[:space:]]*\([^[:space:]]*\).*/\1/p" assets/deployment.ini
}

# sign_stage FOLDER: every executable and DLL in it, signed.
sign_stage() {
  local file
  for file in "$1"/*.exe "$1"/*.dll; do
    [ -f "$file" ] && "${signer[@]}" "$file"
  done
  return 0
}

# zip_folder FOLDER ZIP: the folder, under its own name, in a new zip (ZIP a whole path).
zip_folder() {
  rm -f "$2"
  (cd "$(dirname "$1")" && zip -qr -X "$2" "$(basename "$1")")
}

package() {
  local dist work
  dist=$(realpath -m "${out:-build/windows/dist}")
  work=$PWD/build/windows/stage
  [ -z "$out" ] || work=$(realpath -m "$out/stage")
  local game=$work/Zintra tools=$work/Zintra-tools pictures=$work/pictures licence=$work/licence.txt
  local version help about
  /usr/bin/python3 tools/deployment_check.py assets/deployment.ini "${testing[@]}"
  version=$(version)
  stage_game "$game"
  stage_tools "$tools"
  if [ ${#signer[@]} -gt 0 ]; then
    sign_stage "$game"
    sign_stage "$tools"
  fi
  mkdir -p "$dist"
  rm -f "$dist"/zintra-*
  zip_folder "$game" "$dist/zintra-$version-windows-x64.zip"
  zip_folder "$tools" "$dist/zintra-tools-$version-windows-x64.zip"
  python3 tools/make_assets.py --installer-pictures "$pictures"
  sed 's/$/\r/' LICENSE >"$licence"
  local nsis=(-V2 -DVERSION="$version" -DSTAGE="$game" -DICON="$PWD/build/windows/zintra.ico"
    -DOUTFILE="$dist/zintra-setup-$version.exe" -DPICTURES="$pictures" -DLICENCE="$licence"
    -DNSIS_LICENCE=/usr/share/doc/nsis/copyright -DSIZE_KB="$(du -sk "$game" | cut -f1)")
  help=$(deployment_link help_address)
  about=$(deployment_link about_address)
  [ -z "$help" ] || nsis+=(-DHELP_LINK="$help")
  [ -z "$about" ] || nsis+=(-DABOUT_LINK="$about")
  if [ ${#signer[@]} -gt 0 ]; then
    nsis+=(-DSIGN="$(printf '%q ' "${signer[@]}")")
  fi
  makensis "${nsis[@]}" tools/desktop/windows/installer.nsi
  ls -l "$dist"
}

install_tools
build_deps
[ "$what" = deps ] && exit 0
build_game
[ "$what" = build ] && exit 0
package
