#!/usr/bin/env bash
# Runs one of the browser build's end-to-end tests: brings the browsers, node and the npm
# drivers when they are missing, builds web-dist (incrementally), then lets the test serve it on
# 127.0.0.1 at a free port and drive it. With ZINTRA_WEB_BUILT set, a run of "build" has done
# all that first, and the tests (which may then run side by side) only drive.
#   tests/web/run_e2e.sh build     only brings and builds what every test below needs
#   tests/web/run_e2e.sh           e2e.mjs, the full test in headless Chromium
#   tests/web/run_e2e.sh engines   engines.mjs, Chromium, Firefox ESR and WebKitGTK
#   tests/web/run_e2e.sh board     board_e2e.mjs, Chromium against a zintra-board on loopback
#                                  (ZINTRA_BOARD_SERVER, else build/dev/zintra-board, built; the
#                                  engines test runs it too)
#   tests/web/run_e2e.sh watch     watch_e2e.mjs, watching board runs, against a zintra-board
#                                  (and zintra-headless, ZINTRA_HEADLESS, for the native replay)
#   tests/web/run_e2e.sh fates     board_fates_e2e.mjs, what became of each best, through
#                                  outages and a held-back sign-in, and the board in four shapes
#   tests/web/run_e2e.sh release   release_e2e.mjs, a release build: its security headers, no
#                                  test hooks, and Lighthouse's four scores
#   tests/web/run_e2e.sh a11y      a11y.mjs, every screen through the accessibility tree and
#                                  axe-core in Chromium (with a zintra-board), and Firefox ESR
set -euo pipefail
cd "$(dirname "$0")/../.."
which=${1:-e2e}
case "$which" in
  build | e2e | engines | board | watch | fates | release | a11y) ;;
  *)
    echo "usage: tests/web/run_e2e.sh [build | e2e | engines | board | watch | fates | release | a11y]" >&2
    exit 2
    ;;
esac

bring_and_build() {
  as_root=0
  [ "$(id -u)" -eq 0 ] && as_root=1

  missing=()
  [ -x /usr/bin/chromium ] || missing+=(chromium)
  if [ "$which" = engines ] || [ "$which" = build ] || [ "$which" = a11y ]; then
    [ -x /usr/bin/firefox-esr ] || missing+=(firefox-esr)
    [ -x /usr/bin/WebKitWebDriver ] || missing+=(webkit2gtk-driver)
    command -v Xvfb >/dev/null || missing+=(xvfb)
  fi
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
  if [ ${#missing[@]} -gt 0 ]; then
    if [ $as_root -eq 0 ]; then
      echo "run_e2e.sh: missing ${missing[*]}; install them (apt-get install ${missing[*]})" \
        "or run this test as root" >&2
      exit 1
    fi
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi

  if [ ! -f node_modules/playwright-core/package.json ] ||
    [ ! -f node_modules/puppeteer-core/package.json ] ||
    [ ! -f node_modules/lighthouse/package.json ] ||
    [ ! -f node_modules/axe-core/package.json ]; then
    npm ci --no-audit --no-fund
  fi

  # Incremental: a build with nothing to do takes about a second.
  scripts/web.sh build --for-testing
  if [ "$which" = build ]; then
    # The maths' table for node, which det_math_across_builds compares with the native one.
    if [ -z "${NODE_PATH:-}" ] && [ -d /usr/share/nodejs ]; then
      export NODE_PATH=/usr/share/nodejs
    fi
    cmake --build build/web --target det_math_table
  fi
  # The board's tests (and the engines' board step) run a zintra-board.
  if [ "$which" != e2e ] && [ "$which" != release ] && [ -z "${ZINTRA_BOARD_SERVER:-}" ]; then
    scripts/setup.sh board
    cmake --preset dev >/dev/null
    cmake --build --preset dev --target zintra-board
    [ "$which" = watch ] && cmake --build --preset dev --target zintra-headless
  fi
}

[ -n "${ZINTRA_WEB_BUILT:-}" ] || bring_and_build
[ "$which" = build ] && exit 0

export PATH="/usr/bin:$PATH"  # the Chromium the test launches is the one on PATH
test_file=$which
[ "$which" = board ] && test_file=board_e2e
[ "$which" = watch ] && test_file=watch_e2e
[ "$which" = fates ] && test_file=board_fates_e2e
[ "$which" = release ] && test_file=release_e2e
exec node --test "tests/web/$test_file.mjs"
