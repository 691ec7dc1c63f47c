#!/usr/bin/env python3
"""A time-stamping server (RFC 3161 over HTTP) on 127.0.0.1 for the signing test, answering
with `openssl ts -reply` from a signer it makes in FOLDER (its certificate is FOLDER/tsa.pem).

  time_stamp_server.py FOLDER     writes the port it listens on into FOLDER/port; runs until
                                  killed
"""
import http.server
import os
import subprocess
import sys

CONFIG = """[ tsa ]
default_tsa = here
[ here ]
serial = {folder}/serial
signer_cert = {folder}/tsa.pem
signer_key = {folder}/tsa.key
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha256, sha1
accuracy = secs:1
ess_cert_id_alg = sha256
"""


def make_signer(folder):
    with open(os.path.join(folder, "serial"), "w") as serial:
        serial.write("01\n")
    with open(os.path.join(folder, "tsa.cnf"), "w") as config:
        config.write(CONFIG.format(folder=folder))
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                    "-subj", "/CN=Zintra test time stamps",
                    "-addext", "extendedKeyUsage=critical,timeStamping",
                    "-keyout", os.path.join(folder, "tsa.key"),
                    "-out", os.path.join(folder, "tsa.pem")],
                   check=True, capture_output=True)


def handler(folder):
    class Answer(http.server.BaseHTTPRequestHandler):
        def do_POST(self):
            query = self.rfile.read(int(self.headers.get("Content-Length", "0")))
            reply = subprocess.run(["openssl", "ts", "-reply", "-config",
                                    os.path.join(folder, "tsa.cnf"), "-queryfile", "/dev/stdin",
                                    "-out", "/dev/stdout"], input=query, capture_output=True)
            if reply.returncode != 0:
                self.send_error(500, reply.stderr.decode(errors="replace")[:200])
                return
            self.send_response(200)
            self.send_header("Content-Type", "application/timestamp-reply")
            self.send_header("Content-Length", str(len(reply.stdout)))
            self.end_headers()
            self.wfile.write(reply.stdout)

        def log_message(self, *args):
            pass

    return Answer


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    folder = os.path.abspath(argv[1])
    make_signer(folder)
    server = http.server.HTTPServer(("127.0.0.1", 0), handler(folder))
    with open(os.path.join(folder, "port.tmp"), "w") as port:
        port.write(str(server.server_port))
    os.rename(os.path.join(folder, "port.tmp"), os.path.join(folder, "port"))
    server.serve_forever()


if __name__ == "__main__":
    main(sys.argv)
