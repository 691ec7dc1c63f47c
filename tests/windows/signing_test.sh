#!/usr/bin/env bash
# scripts/windows.sh --sign, with a code-signing certificate the test makes and a time-stamping
# server of its own on 127.0.0.1: every executable and DLL in both zips, and the installer,
# carry a signature that osslsigncode verifies against that certificate, time-stamped by that
# server; a signed file changed by one byte no longer verifies.
#   signing_test.sh WORK_DIR
set -uo pipefail
work=${1:?usage: signing_test.sh WORK_DIR}
here=$(cd "$(dirname "$0")" && pwd)
root=$here/../..
source "$here/../desktop/x_display.sh"
need_tools "signing test" openssl osslsigncode python3

rm -rf "$work" && mkdir -p "$work/tsa" "$work/unpacked"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Zintra test signer" \
  -addext "extendedKeyUsage=codeSigning" -keyout "$work/key.pem" -out "$work/cert.pem" \
  >"$work/openssl.log" 2>&1 || fail "openssl made no certificate: $(cat "$work/openssl.log")"

python3 "$here/time_stamp_server.py" "$work/tsa" 2>"$work/tsa.log" &
tsa_pid=$!
trap 'kill "$tsa_pid" 2>/dev/null' EXIT
for _ in $(seq 100); do
  [ -s "$work/tsa/port" ] && break
  kill -0 "$tsa_pid" 2>/dev/null || break
  sleep 0.1
done
[ -s "$work/tsa/port" ] || fail "the time-stamping server did not start: $(cat "$work/tsa.log")"

"$root/scripts/windows.sh" --for-testing --out "$work/dist" --sign "$work/cert.pem" "$work/key.pem" \
  --timestamp "http://127.0.0.1:$(cat "$work/tsa/port")/" >"$work/windows.log" 2>&1 ||
  fail "windows.sh --sign failed: $(tail -20 "$work/windows.log")"

signed=()
for zip in "$work"/dist/zintra-*.zip; do
  python3 -m zipfile -e "$zip" "$work/unpacked" || fail "cannot unpack $zip"
done
mapfile -t signed < <(find "$work/unpacked" "$work/dist" -maxdepth 2 \( -name '*.exe' -o -name '*.dll' \))
[ "${#signed[@]}" -ge 7 ] || fail "only ${#signed[@]} executables and DLLs to check: ${signed[*]}"
for file in "${signed[@]}"; do
  osslsigncode verify -in "$file" -CAfile "$work/cert.pem" -TSA-CAfile "$work/tsa/tsa.pem" \
    >"$work/verify.log" 2>&1 || fail "$file does not verify: $(tail -5 "$work/verify.log")"
  grep -q "Timestamp verified" "$work/verify.log" || fail "$file carries no time stamp"
done
echo "signed and time-stamped: $(printf '%s\n' "${signed[@]}" | xargs -n1 basename | sort | tr '\n' ' ')"

changed=$work/changed.exe
cp "$work/unpacked/Zintra/zintra.exe" "$changed"
printf 'Z' | dd of="$changed" bs=1 seek=4096 conv=notrunc status=none
osslsigncode verify -in "$changed" -CAfile "$work/cert.pem" >/dev/null 2>&1 &&
  fail "a signed zintra.exe changed after signing still verifies"
echo "a changed executable fails the check"
rm -rf "$work"
