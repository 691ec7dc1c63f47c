#!/usr/bin/env bash
# Signs one Windows file in place (Authenticode, SHA-256) with osslsigncode, time-stamped by an
# RFC 3161 server when its address is given. scripts/windows.sh --sign runs it on every
# executable and DLL, and the installer's script on the uninstaller and the installer.
#   sign.sh CERT.pem KEY.pem [TIMESTAMP_ADDRESS] FILE
set -euo pipefail
[ $# -eq 3 ] || [ $# -eq 4 ] || { echo "usage: sign.sh CERT KEY [TIMESTAMP_ADDRESS] FILE" >&2; exit 2; }
certificate=$1 key=$2
file=${!#}
timestamp=()
[ $# -eq 4 ] && timestamp=(-ts "$3")
# osslsigncode writes only a file that does not exist yet.
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
signed=$folder/signed
osslsigncode sign -certs "$certificate" -key "$key" -h sha256 -n Zintra "${timestamp[@]}" \
  -in "$file" -out "$signed" >/dev/null
# Written over rather than moved, so the file keeps its mode.
cat "$signed" >"$file"
