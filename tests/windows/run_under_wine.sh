#!/usr/bin/env bash
# Runs a Windows test program under Wine in a prefix of its own.
#   run_under_wine.sh PROGRAM_EXE WORK_DIR [ARGUMENTS...]
set -uo pipefail
program=${1:?usage: run_under_wine.sh PROGRAM_EXE WORK_DIR [ARGUMENTS...]}
work=${2:?}
shift 2
source "$(dirname "$0")/wine_env.sh"
[ -f "$program" ] || { echo "FAIL: no $program: scripts/windows.sh build makes it" >&2; exit 1; }
wine_prefix "$work/wine"
wine "$program" "$@"
