#!/usr/bin/env python3
"""What the package test asks of an installed zintra-board on 127.0.0.1:PORT.

  board_client.py wait PORT SECONDS      until /healthz answers 200
  board_client.py sign-in PORT           a new player, paying the board's proof of work; prints
                                         the answer's JSON
  board_client.py same-player PORT FILE  the player in FILE (sign-in's JSON) is still known
"""
import hashlib
import json
import sys
import time
import urllib.error
import urllib.request


def request(port, method, path, token=None, body=b""):
    headers = {"Content-Length": str(len(body))}
    if body:
        headers["Content-Type"] = "application/json"
    if token:
        headers["Authorization"] = "Bearer " + token
    req = urllib.request.Request(f"http://127.0.0.1:{port}{path}", data=body if method == "POST"
                                 else None, method=method, headers=headers)
    with urllib.request.urlopen(req, timeout=10) as answer:
        return answer.status, answer.read()


def zero_bits(digest):
    bits = 0
    for byte in digest:
        if byte:
            return bits + 8 - byte.bit_length()
        bits += 8
    return bits


# A nonce whose SHA-256 with the challenge starts with the asked zero bits, as the page finds it.
def proof(port):
    challenge = json.loads(request(port, "GET", "/v1/players/challenge")[1])
    if challenge.get("bits", 0) == 0:
        return b""
    nonce = 0
    while zero_bits(hashlib.sha256(f"{challenge['challenge']}:{nonce}".encode()).digest()) < \
            challenge["bits"]:
        nonce += 1
    return json.dumps({"challenge": challenge["challenge"], "nonce": str(nonce)}).encode()


def wait(port, seconds):
    deadline = time.monotonic() + float(seconds)
    while time.monotonic() < deadline:
        try:
            if request(port, "GET", "/healthz")[0] == 200:
                return 0
        except (OSError, urllib.error.URLError):
            pass
        time.sleep(0.1)
    return 1


def main(argv):
    command, port = argv[1], argv[2]
    if command == "wait":
        return wait(port, argv[3])
    if command == "sign-in":
        status, body = request(port, "POST", "/v1/players", body=proof(port))
        print(body.decode())
        return 0 if status == 201 else 1
    if command == "same-player":
        with open(argv[3], encoding="utf-8") as f:
            player = json.load(f)
        status, body = request(port, "GET", "/v1/players/me", player["token"])
        known = json.loads(body)
        print(f"after the restart: {known}")
        return 0 if status == 200 and known.get("id") == player["id"] else 1
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
