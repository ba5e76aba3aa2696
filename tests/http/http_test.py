"""The HTTP client (platform::HttpGet through http_probe) against a local publisher on
127.0.0.1: conditional requests, and every fault a real publisher shows ending as an error,
never as data. Natively libcurl answers, under Wine WinHTTP.

    QUORVANE_HTTP_PROBE=build/default/http_probe python3 tests/http/http_test.py -v
"""

import os
import shlex
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from publisher import Publisher, Route  # noqa: E402

PROBE = shlex.split(os.environ.get("QUORVANE_HTTP_PROBE", ""))
DATA = b"header line\n" + b"x" * 100000 + b"\n"
LAST_MODIFIED = "Wed, 03 Jun 2026 12:00:00 GMT"


def probe(*args, timeout=120):
    run = subprocess.run(PROBE + list(args), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                         timeout=timeout)
    out = run.stdout.decode("utf-8", "replace").replace("\r\n", "\n")
    fields = {}
    for line in out.splitlines():
        key, _, value = line.partition(" ")
        fields[key] = value
    return run.returncode, out, fields


class HttpGet(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not PROBE:
            raise unittest.SkipTest("QUORVANE_HTTP_PROBE is not set")
        cls.server = Publisher().__enter__()
        cls.server.routes.update({
            "/cty.csv": Route(body=DATA, etag='"v1"', last_modified=LAST_MODIFIED),
            "/moved": Route(redirect_to="/cty.csv"),
            "/loop": Route(redirect_to="/loop"),
            "/short": Route(body=DATA, content_length=len(DATA) + 500),
            "/stall": Route(body=DATA, stall_after=1000, stall_seconds=30),
            "/error-page": Route(body=b"<html>Service unavailable</html>", status=503),
        })

    @classmethod
    def tearDownClass(cls):
        cls.server.__exit__(None, None, None)

    def test_a_first_request_gets_the_body_and_its_validators(self):
        code, out, fields = probe(self.server.url("/cty.csv"))
        self.assertEqual(code, 0, out)
        self.assertEqual(fields["status"], "200")
        self.assertEqual(fields["etag"], '"v1"')
        self.assertEqual(fields["last-modified"], LAST_MODIFIED)
        self.assertEqual(fields["bytes"], str(len(DATA)))
        path, headers = self.server.requests[-1]
        self.assertEqual(headers.get("User-Agent"), "quorvane-http-probe/1")

    def test_a_conditional_request_is_answered_304_with_no_body(self):
        for validators in (['"v1"', ""], ["", LAST_MODIFIED]):
            code, out, fields = probe(self.server.url("/cty.csv"), *validators)
            self.assertEqual(code, 0, out)
            self.assertEqual(fields["status"], "304")
            self.assertEqual(fields["bytes"], "0")

    def test_redirects_are_followed_within_their_limit(self):
        code, out, fields = probe(self.server.url("/moved"))
        self.assertEqual((code, fields.get("status")), (0, "200"), out)
        code, out, _ = probe(self.server.url("/loop"))
        self.assertEqual(code, 1, out)

    def test_faults_end_as_errors_never_as_data(self):
        cases = [
            ("/short", []),                                 # cut short of its Content-Length
            ("/cty.csv", ["", "", "5000"]),                 # larger than allowed
            ("/stall", ["", "", str(10 ** 9), "3"]),        # a stalled server
        ]
        for path, args in cases:
            with self.subTest(path=path, args=args):
                started = time.monotonic()
                code, out, _ = probe(self.server.url(path), *args)
                self.assertEqual(code, 1, out)
                self.assertTrue(out.startswith("error: "), out)
                self.assertLess(time.monotonic() - started, 25)

    def test_an_error_status_is_an_answer_the_caller_judges(self):
        code, out, fields = probe(self.server.url("/error-page"))
        self.assertEqual((code, fields.get("status")), (0, "503"), out)

    def test_nothing_listening_is_an_error(self):
        code, out, _ = probe("http://127.0.0.1:9/nothing")
        self.assertEqual(code, 1, out)

    def test_the_query_never_shows_in_an_error(self):
        code, out, _ = probe("http://127.0.0.1:9/cty.php?api=SECRETKEY")
        self.assertEqual(code, 1)
        self.assertNotIn("SECRETKEY", out)


if __name__ == "__main__":
    unittest.main()
