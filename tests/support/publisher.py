"""A local publisher of data files for the tests: an HTTP server on 127.0.0.1 only, on a port
the system chooses, in a thread of the test's own, stopped by the test. Each path is a route
with its own behaviour, so that one server plays every fault a real publisher can show.

    with Publisher() as server:
        server.routes["/cty.csv"] = Route(body=data, etag='"v1"')
        url = server.url("/cty.csv")

Every request is recorded (path, headers) in server.requests.
"""

import dataclasses
import http.server
import threading
import time


@dataclasses.dataclass
class Route:
    body: bytes = b""
    status: int = 200
    etag: str = ""
    last_modified: str = ""
    content_type: str = "text/plain"
    content_length: int = -1       # the Content-Length sent; -1: the body's own
    stall_after: int = -1          # bytes sent before the server stops sending (and waits)
    stall_seconds: float = 0.0
    redirect_to: str = ""          # a path of this server: answer 302 to it
    require_query: str = ""        # the query asked for (a key): any other is answered 403


class _Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):  # the tests' output stays clean
        pass

    def do_GET(self):
        server = self.server.publisher
        server.requests.append((self.path, dict(self.headers)))
        route = server.routes.get(self.path.split("?")[0])
        if route is None:
            self._answer(404, b"not found\n", {})
            return
        if route.require_query and self.path.partition("?")[2] != route.require_query:
            self._answer(403, b"Invalid API key\n", {})
            return
        if route.redirect_to:
            self._answer(302, b"", {"Location": server.url(route.redirect_to)})
            return
        headers = {"Content-Type": route.content_type}
        if route.etag:
            headers["ETag"] = route.etag
        if route.last_modified:
            headers["Last-Modified"] = route.last_modified
        if route.status == 200 and (
                (route.etag and self.headers.get("If-None-Match") == route.etag) or
                (route.last_modified and
                 self.headers.get("If-Modified-Since") == route.last_modified)):
            self._answer(304, b"", headers)
            return
        self._answer(route.status, route.body, headers, route)

    def _answer(self, status, body, headers, route=None):
        self.send_response(status)
        for name, value in headers.items():
            self.send_header(name, value)
        length = len(body) if route is None or route.content_length < 0 else route.content_length
        self.send_header("Content-Length", str(length))
        self.end_headers()
        if route is not None and route.stall_after >= 0:
            self.wfile.write(body[:route.stall_after])
            self.wfile.flush()
            time.sleep(route.stall_seconds)
            self.close_connection = True
            return
        self.wfile.write(body)
        if route is not None and route.content_length >= 0:
            self.close_connection = True


class _Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A client that gives up half-way (a size limit, a time-out) is what the faults test.
        pass


class Publisher:
    def __init__(self):
        self.routes = {}
        self.requests = []
        self._server = _Server(("127.0.0.1", 0), _Handler)
        self._server.publisher = self
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)

    def url(self, path):
        return "http://127.0.0.1:%d%s" % (self._server.server_address[1], path)

    def __enter__(self):
        self._thread.start()
        return self

    def __exit__(self, *exc):
        self._server.shutdown()
        self._server.server_close()
