"""HTTPS test server for the network service tests, on 127.0.0.1 only.

  TestServer.py --make-certs FOLDER
      writes a throwaway CA (ca.pem), a server certificate it signed for
      127.0.0.1 (server.pem, server.key) and a self-signed one (rogue.pem,
      rogue.key) with the openssl command line.
  TestServer.py --cert PEM --key KEY --record FILE
      serves on a free port, prints "PORT <n>", and appends one JSON line per
      request (method, path, headers in order, body in base64, the body's form
      and the query as parse_qs decodes them) to FILE before it answers.

Scripted replies: each line on standard input is a JSON object, answered with
"OK" on standard output once it holds.
  {"method": M, "path": P, "replies": [{"status", "headers", "body" or
   "body_base64", "delay_ms", "hold", "drop", "generate"}, ...]}
      requests M of path P (without query) get these replies in turn; the last
      one repeats. "hold": true answers nothing until the client goes away;
      "drop": true closes the connection unanswered; "generate": {"kind":
      "json" or "bytes", "size": n, "declare": bool} streams a body of about n
      bytes made as it is sent (a JSON folder list or a byte pattern), with its
      Content-Length when "declare" is true, else chunked.
  {"clear": true}
      forgets every script.

Unscripted answers: /status/<code> that status with the body "status <code>"; /data/<n>
n bytes of a fixed pattern; /slow a large body trickled out until the client
goes away; anything else 200 with a small JSON body naming the request.
"""
import argparse
import base64
import itertools
import json
import os
import ssl
import subprocess
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

SAN = 'subjectAltName=IP:127.0.0.1,DNS:localhost'


def openssl(*args):
    subprocess.run(['openssl'] + list(args), check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def make_certs(folder):
    def path(name):
        return os.path.join(folder, name)

    ec = ['-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes']
    openssl('req', '-x509', *ec, '-keyout', path('ca.key'), '-out', path('ca.pem'), '-days', '2',
            '-subj', '/CN=Tessra Test CA', '-addext', 'basicConstraints=critical,CA:TRUE',
            '-addext', 'keyUsage=critical,keyCertSign,cRLSign')
    openssl('req', *ec, '-keyout', path('server.key'), '-out', path('server.csr'), '-subj', '/CN=127.0.0.1')
    with open(path('server.ext'), 'w') as ext:
        ext.write(SAN + '\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n')
    openssl('x509', '-req', '-in', path('server.csr'), '-CA', path('ca.pem'), '-CAkey', path('ca.key'),
            '-CAcreateserial', '-out', path('server.pem'), '-days', '2', '-extfile', path('server.ext'))
    openssl('req', '-x509', *ec, '-keyout', path('rogue.key'), '-out', path('rogue.pem'), '-days', '2',
            '-subj', '/CN=127.0.0.1', '-addext', SAN)


def pattern(size):
    block = bytes(i % 251 for i in range(251))
    return (block * (size // 251 + 1))[:size]


class Handler(BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'
    record_file = None
    files_dir = None
    record_lock = threading.Lock()
    scripts = {}
    script_lock = threading.Lock()

    def log_message(self, *args):
        pass

    def do_GET(self):
        self.answer()

    def do_POST(self):
        self.answer()

    def do_PUT(self):
        self.answer()

    def do_DELETE(self):
        self.answer()

    def record(self, body):
        content_type = self.headers.get('Content-Type') or ''
        form = {}
        if content_type.startswith('application/x-www-form-urlencoded'):
            form = urllib.parse.parse_qs(body.decode('utf-8', 'replace'), keep_blank_values=True)
        query = urllib.parse.urlsplit(self.path).query
        entry = {
            'method': self.command,
            'path': self.path,
            'headers': [[name, value] for name, value in self.headers.items()],
            'body': base64.b64encode(body).decode('ascii'),
            'form': form,
            'query': urllib.parse.parse_qs(query, keep_blank_values=True),
        }
        with self.record_lock, open(self.record_file, 'a') as out:
            out.write(json.dumps(entry) + '\n')

    def send(self, status, body, content_type='text/plain'):
        self.send_response(status)
        self.send_header('Content-Type', content_type)
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def answer(self):
        length = int(self.headers.get('Content-Length') or 0)
        body = self.rfile.read(length) if length else b''
        self.record(body)
        scripted = self.scripted_reply()
        if scripted is not None:
            self.send_scripted(scripted)
            return
        parts = self.path.split('?')[0].strip('/').split('/')
        if parts[0] == 'status' and len(parts) == 2:
            self.send(int(parts[1]), ('status ' + parts[1]).encode())
        elif parts[0] == 'data' and len(parts) == 2:
            self.send(200, pattern(int(parts[1])), 'application/octet-stream')
        elif parts[0] == 'slow':
            self.trickle()
        elif parts[0] == 'files' and len(parts) == 2 and self.files_dir:
            self.send_file(parts[1])
        else:
            reply = {'code': 0, 'data': self.command + ' ' + self.path}
            self.send(200, json.dumps(reply).encode(), 'application/json')

    def scripted_reply(self):
        key = (self.command, self.path.split('?')[0])
        with self.script_lock:
            replies = self.scripts.get(key)
            if not replies:
                return None
            return replies.pop(0) if len(replies) > 1 else replies[0]

    def send_scripted(self, reply):
        time.sleep(reply.get('delay_ms', 0) / 1000.0)
        if reply.get('hold'):
            self.hold()
            return
        if reply.get('drop'):
            self.close_connection = True
            return
        if 'generate' in reply:
            self.send_generated(reply.get('status', 200), reply['generate'])
            return
        if 'body_base64' in reply:
            body = base64.b64decode(reply['body_base64'])
        else:
            body = reply.get('body', '').encode('utf-8')
        headers = reply.get('headers', {})
        self.send_response(reply.get('status', 200))
        for name, value in headers.items():
            self.send_header(name, value)
        if 'Content-Type' not in headers:
            self.send_header('Content-Type', 'application/json')
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def hold(self):
        self.close_connection = True
        try:
            while self.connection.recv(4096):
                pass
        except OSError:
            pass

    def send_generated(self, status, body):
        if body.get('kind') == 'json':
            head, block, tail = b'{"code":100,"data":[', b'{"id":1234567,"name":"folder entry"},', b'{}]}'
            kind = 'application/json'
        else:
            head, block, tail = b'', pattern(251 * 64), b''
            kind = 'application/octet-stream'
        count = max(0, (int(body.get('size', 0)) - len(head) - len(tail)) // len(block))
        declare = body.get('declare', True)
        self.send_response(status)
        self.send_header('Content-Type', kind)
        if declare:
            self.send_header('Content-Length', str(len(head) + count * len(block) + len(tail)))
        else:
            self.send_header('Transfer-Encoding', 'chunked')
        self.end_headers()
        # Sent in pieces of about 64 KiB, never held whole.
        per_piece = max(1, 65536 // len(block))
        pieces = itertools.chain([head], (block * min(per_piece, count - i) for i in range(0, count, per_piece)), [tail])
        self.close_connection = True
        try:
            for piece in pieces:
                if not piece:
                    continue
                if declare:
                    self.wfile.write(piece)
                else:
                    self.wfile.write(b'%x\r\n' % len(piece) + piece + b'\r\n')
            if not declare:
                self.wfile.write(b'0\r\n\r\n')
            self.wfile.flush()
        except OSError:
            pass

    def send_file(self, name):
        path = os.path.join(self.files_dir, os.path.basename(name))
        if not os.path.isfile(path):
            self.send(404, b'missing')
            return
        # Pages are shown, not downloaded, by the web tests' browser.
        kinds = {'.html': 'text/html; charset=utf-8', '.js': 'application/javascript', '.css': 'text/css'}
        kind = kinds.get(os.path.splitext(path)[1].lower(), 'application/octet-stream')
        with open(path, 'rb') as served:
            self.send(200, served.read(), kind)

    def trickle(self):
        self.send_response(200)
        self.send_header('Content-Length', str(50 * 1000 * 1000))
        self.end_headers()
        chunk = pattern(4096)
        deadline = time.time() + 20
        try:
            while time.time() < deadline:
                self.wfile.write(chunk)
                self.wfile.flush()
                time.sleep(0.02)
        except OSError:
            pass
        self.close_connection = True


def read_scripts():
    for line in sys.stdin:
        line = line.strip()
        if not line:
            continue
        command = json.loads(line)
        with Handler.script_lock:
            if command.get('clear'):
                Handler.scripts.clear()
            else:
                Handler.scripts[(command['method'], command['path'])] = list(command['replies'])
        print('OK', flush=True)


def serve(cert, key, record):
    Handler.record_file = record
    # Files put into "files" beside the record are served as /files/<name>.
    Handler.files_dir = os.path.join(os.path.dirname(record), 'files')
    open(record, 'a').close()
    server = ThreadingHTTPServer(('127.0.0.1', 0), Handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print('PORT %d' % server.server_address[1], flush=True)
    threading.Thread(target=read_scripts, daemon=True).start()
    server.serve_forever()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--make-certs')
    parser.add_argument('--cert')
    parser.add_argument('--key')
    parser.add_argument('--record')
    args = parser.parse_args()
    if args.make_certs:
        make_certs(args.make_certs)
        return 0
    serve(args.cert, args.key, args.record)
    return 0


if __name__ == '__main__':
    sys.exit(main())
