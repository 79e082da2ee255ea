#!/usr/bin/python3
"""Serves build-web/site on loopback (./play --web) and prints its address.

A plain static server, as any host or CDN would be: the page needs no special
headers (no threads, so no cross-origin isolation).
"""
import functools
import http.server
import os
import sys

site = sys.argv[1]
port = int(os.environ.get("HOSEPLAY_WEB_PORT", "8600"))


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


handler = functools.partial(Quiet, directory=site)
try:
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
except OSError as e:
    sys.exit(f"hoseplay: can't serve on 127.0.0.1:{port} ({e.strerror}); "
             "choose another port with HOSEPLAY_WEB_PORT")
print(f"hoseplay: the game is at http://127.0.0.1:{port}/index.html (Ctrl-C stops)", flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
