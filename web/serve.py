#!/usr/bin/env python3
"""Serves the browser build's page: index.html, fps.js, fps.wasm and fps.data from one
folder, nothing else, with the types a browser needs (application/wasm for the module)."""
import argparse
import functools
import http.server
import os
import sys

SERVED = {
    "index.html": "text/html; charset=utf-8",
    "fps.js": "text/javascript; charset=utf-8",
    "fps.wasm": "application/wasm",
    "fps.data": "application/octet-stream",
}


class PageHandler(http.server.BaseHTTPRequestHandler):
    def __init__(self, *args, folder, quiet, **kwargs):
        self.folder = folder
        self.quiet = quiet
        super().__init__(*args, **kwargs)

    def do_GET(self):
        self.send(body=True)

    def do_HEAD(self):
        self.send(body=False)

    def send(self, body):
        name = self.path.split("?", 1)[0].lstrip("/") or "index.html"
        if name not in SERVED:
            self.send_error(404, "not part of the page")
            return
        path = os.path.join(self.folder, name)
        try:
            with open(path, "rb") as f:
                data = f.read()
        except OSError:
            self.send_error(404, "not built")
            return
        self.send_response(200)
        self.send_header("Content-Type", SERVED[name])
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        if body:
            self.wfile.write(data)

    def log_message(self, fmt, *args):
        if not self.quiet:
            sys.stderr.write("serve: " + (fmt % args) + "\n")


def make_server(folder, bind="127.0.0.1", port=0, quiet=True):
    handler = functools.partial(PageHandler, folder=folder, quiet=quiet)
    return http.server.ThreadingHTTPServer((bind, port), handler)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder")
    parser.add_argument("--bind", default="127.0.0.1", help="address to serve on (default 127.0.0.1)")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    server = make_server(args.folder, args.bind, args.port, quiet=False)
    print(f"serve: the game is on http://{args.bind}:{server.server_address[1]}/ (Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
