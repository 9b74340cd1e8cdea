#!/usr/bin/python3
"""A TLS server on 127.0.0.1 for the cloud store client tests.

Usage: cloud_store_server.py DIR
Makes a CA (DIR/ca.pem) and a server certificate for 127.0.0.1 signed by it, prints the port,
and answers POST requests from DIR/replies.json, read at each request:
  {"/path": {"status": 200, "body": "text"} or {"status": 200, "file": "path"} or {"silent": true}}
Each request is recorded as DIR/requests/NNN.json (path, content type) and NNN.body.
"""
import http.server
import json
import os
import ssl
import subprocess
import sys
import threading
import time

root = sys.argv[1]
requests = os.path.join(root, "requests")
os.makedirs(requests, exist_ok=True)
lock = threading.Lock()


def make_certificates():
    def run(*args):
        subprocess.run(["openssl", *args], check=True, cwd=root, capture_output=True)

    ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    run("req", "-x509", *ec, "-keyout", "ca.key", "-out", "ca.pem", "-days", "2", "-subj", "/CN=Test CA")
    run("req", *ec, "-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1")
    with open(os.path.join(root, "server.ext"), "w") as f:
        f.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n")
    run("x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
        "-out", "server.pem", "-days", "2", "-extfile", "server.ext")


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        with lock:
            number = len([n for n in os.listdir(requests) if n.endswith(".json")])
            base = os.path.join(requests, "%03d" % number)
            with open(base + ".body", "wb") as f:
                f.write(body)
            with open(base + ".json", "w") as f:
                json.dump({"path": self.path, "type": self.headers.get("Content-Type", "")}, f)
        try:
            with open(os.path.join(root, "replies.json")) as f:
                reply = json.load(f).get(self.path, {"status": 404, "body": ""})
        except (OSError, ValueError):
            reply = {"status": 500, "body": ""}
        if reply.get("silent"):
            time.sleep(30)
            return
        if "file" in reply:
            with open(reply["file"], "rb") as f:
                data = f.read()
        else:
            data = reply.get("body", "").encode("utf-8")
        self.send_response(reply.get("status", 200))
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)


make_certificates()
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(os.path.join(root, "server.pem"), os.path.join(root, "server.key"))
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
