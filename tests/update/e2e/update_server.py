#!/usr/bin/env python3
"""Runs the self-update test against a local HTTPS download host.

Makes a test CA and a certificate for localhost with openssl, serves the download host's three
paths from files on 127.0.0.1 and runs the given command (the Windows test under Wine), which
trusts the CA inside its own Wine prefix and steers the server through files in serve/:
  version.json, index.html, program.exe  what the three paths answer (absent: 404)
  cut                                     program.exe is sent whole but announced longer
  oldtls                                  connections offer only the TLS version it names
                                          ("TLSv1" or "TLSv1_1")
Each handshake, refused handshake and request is appended to requests.log.
"""
import http.server
import os
import shutil
import socket
import ssl
import subprocess
import sys
import threading
import warnings

# The refused server must offer TLS 1.0, which Python marks as deprecated.
warnings.filterwarnings("ignore", category=DeprecationWarning)

work, port, command = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
serve = os.path.join(work, "serve")
log_path = os.path.join(work, "requests.log")
shutil.rmtree(work, ignore_errors=True)
os.makedirs(serve)


def run(*args):
    subprocess.run(args, check=True, cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def make_certificates():
    run("openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
        "/CN=Mewlark Update Test CA", "-keyout", "ca.key", "-out", "ca.pem",
        "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    run("openssl", "x509", "-in", "ca.pem", "-outform", "DER", "-out", "ca.der")
    run("openssl", "req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=localhost",
        "-keyout", "server.key", "-out", "server.csr")
    with open(os.path.join(work, "server.ext"), "w") as ext:
        ext.write("subjectAltName=DNS:localhost\nextendedKeyUsage=serverAuth\n"
                  "basicConstraints=CA:FALSE\n")
    run("openssl", "x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
        "-CAcreateserial", "-days", "2", "-sha256", "-extfile", "server.ext", "-out", "server.pem")


def context(old_tls):
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    if old_tls:
        ctx.set_ciphers("DEFAULT:@SECLEVEL=0")
        ctx.minimum_version = ctx.maximum_version = ssl.TLSVersion[old_tls]
    ctx.load_cert_chain(os.path.join(work, "server.pem"), os.path.join(work, "server.key"))
    return ctx


def log(line):
    with open(log_path, "a", encoding="utf-8") as f:
        f.write(line + "\n")


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        log("GET %s %s %s" % (self.path, self.request.version(), self.headers.get("User-Agent")))
        path = self.path.split("?")[0]
        name = {"/version.json": "version.json", "/": "index.html",
                "/downloads/Mewlark-Windows-x64.exe": "program.exe"}.get(path)
        file = os.path.join(serve, name) if name else None
        if not file or not os.path.exists(file):
            body = b"<html><body>not found</body></html>"
            self.send_response(404)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        with open(file, "rb") as f:
            body = f.read()
        self.send_response(200)
        if name == "program.exe" and os.path.exists(os.path.join(serve, "cut")):
            # The whole program arrives, but less than announced: a dropped connection.
            self.send_header("Content-Length", str(len(body) + 4096))
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(body)
            self.wfile.flush()
            self.close_connection = True
            return
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def get_request(self):
        sock, address = self.socket.accept()
        sock.settimeout(20)
        old_tls_file = os.path.join(serve, "oldtls")
        old_tls = open(old_tls_file).read().strip() if os.path.exists(old_tls_file) else None
        try:
            tls = context(old_tls).wrap_socket(sock, server_side=True)
            log("HANDSHAKE %s" % tls.version())
            return tls, address
        except (ssl.SSLError, OSError) as error:
            log("REFUSED %s-only %s" % (old_tls or "modern", error))
            sock.close()
            raise

    def handle_error(self, request, client_address):
        pass


make_certificates()
server = Server(("127.0.0.1", port), Handler)
threading.Thread(target=server.serve_forever, daemon=True).start()
env = dict(os.environ, MEWLARK_UPDATE_TEST_DIR="Z:" + work.replace("/", "\\"))
code = subprocess.run(command, env=env).returncode
server.shutdown()
sys.exit(code)
