#!/usr/bin/env python3
"""The advertisement as the program shows it, run in private network and mount
namespaces (unshare -mn): the page's host name points to a server of the test on
127.0.0.1:80, or nowhere at all, and /dev/shm can be replaced. What the area shows
is read back from the X server. A second server answers HTTPS on 127.0.0.1:443 with a
self-signed certificate."""
import fcntl
import http.server
import os
import socket
import ssl
import struct
import subprocess
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from program_harness import BUILD, ProgramTestCase, changed_share, distinct_colours, run, steady_grab, wait_for

HOST = "reklama.zadiza.cz"
VIDEO = (289, 158, 461, 297)
MIDDLE = (289 + 130, 158 + 60, 200, 120)
GREEN = (10, 200, 30)
GAUGE = (449, 458, 9, 53)


def bring_loopback_up():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        request = struct.pack("16sH14s", b"lo", 0, b"")
        flags = struct.unpack("16sH", fcntl.ioctl(s, 0x8913, request)[:18])[1]  # SIOCGIFFLAGS
        fcntl.ioctl(s, 0x8914, struct.pack("16sH14s", b"lo", flags | 1, b""))  # SIOCSIFFLAGS, IFF_UP


def mount(*args):
    subprocess.run(["mount", *args], check=True)


class Redirect(bytes):
    """A page that the server answers with a redirection to this address."""


class PageServer:
    """Serves the test's pages on 127.0.0.1:80 (private to the namespace), or with
    `certificate` over TLS on 443."""

    def __init__(self, certificate=None):
        self.pages = {}
        self.requests = []
        self.connections = 0  # a failed TLS handshake ends before any request
        server = self

        class Server(http.server.ThreadingHTTPServer):
            def get_request(self):
                server.connections += 1
                return super().get_request()

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                server.requests.append(self.path)
                body = server.pages.get(self.path.split("?")[0])
                if isinstance(body, Redirect):
                    self.send_response(302)
                    self.send_header("Location", body.decode())
                    self.end_headers()
                    return
                self.send_response(200 if body else 404)
                self.send_header("Content-Type", "text/html; charset=utf-8")
                self.end_headers()
                self.wfile.write(body or b"<html><body>not found</body></html>")

            def log_message(self, *args):
                pass

        self.httpd = Server(("127.0.0.1", 443 if certificate else 80), Handler)
        self.httpd.daemon_threads = True
        if certificate:
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(*certificate)
            self.httpd.socket = context.wrap_socket(self.httpd.socket, server_side=True)
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def grab(area):
    """Pixels of a screen rectangle (x, y, w, h) as RGB triples of 8 bits."""
    x, y, w, h = area
    raw = subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "-depth", "8", "rgb:-"],
                         check=True, capture_output=True).stdout
    return [tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)]


def page(colour, body=""):
    r, g, b = colour
    return f"<html><body style='margin:0;background:rgb({r},{g},{b})'>{body}</body></html>".encode()


def share_of(pixels, colour, tolerance=24):
    return sum(1 for p in pixels if max(abs(a - b) for a, b in zip(p, colour)) <= tolerance) / len(pixels)


def offline_face(pixels):
    """The program's own page: mostly the dark background, with the artwork's and the
    text's pixels; the engine's error page is mostly light."""
    dark = share_of(pixels, (0, 0, 0), 16)
    light = sum(1 for p in pixels if min(p) > 150) / len(pixels)
    return 0.8 < dark < 0.995 and 0.001 < light < 0.1 and distinct_colours(pixels) >= 4


def picture(pixels):
    return distinct_colours(pixels) > 8 and share_of(pixels, (0, 0, 0), 16) < 0.5


class AdvertisementTest(ProgramTestCase):

    @classmethod
    def setUpClass(cls):
        bring_loopback_up()
        cls.hosts = tempfile.NamedTemporaryFile("w", suffix=".hosts")
        mount("--bind", cls.hosts.name, "/etc/hosts")
        cls.server = PageServer()
        cls.keys = tempfile.TemporaryDirectory()
        certificate = tuple(os.path.join(cls.keys.name, name) for name in ("cert.pem", "key.pem"))
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", f"/CN={HOST}",
                        "-out", certificate[0], "-keyout", certificate[1]], check=True, capture_output=True)
        cls.tls_server = PageServer(certificate)
        cls.tls_server.pages = {"/reklama.html": page(GREEN)}

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        cls.tls_server.stop()
        cls.keys.cleanup()
        subprocess.run(["umount", "/etc/hosts"], check=False)
        cls.hosts.close()

    def serve(self, body):
        """The advertisement's host name at the test's server, which answers `body`
        (None: 404); no body at all: the name does not resolve."""
        with open(self.hosts.name, "w") as f:
            f.write("127.0.0.1 localhost\n" + (f"127.0.0.1 {HOST}\n" if body is not False else ""))
        self.server.pages = {"/reklama.html": body} if body else {}
        self.server.requests = []
        self.tls_server.connections = 0

    def start_clip(self):
        self.start(f"{BUILD}/demo.mp4\nDemo\nClip\n")
        return self.main_window()

    def play_with_keys(self, window):
        """Space through the X server to whatever has the focus, the pointer over the page."""
        run("xdotool", "windowfocus", "--sync", window, check=False)
        run("xdotool", "mousemove", str(MIDDLE[0] + 50), str(MIDDLE[1] + 50), "key", "space")
        self.assertTrue(wait_for(lambda: picture(grab(MIDDLE)), timeout=15), "Space did not start the picture")

    def output(self):
        self.program.output.seek(0)
        return self.program.output.read().decode(errors="replace")

    def test_an_advertisement_that_cannot_be_loaded_gives_the_programs_own_page(self):
        # An untrusted certificate must not show the page behind it (green) or the engine's warning.
        untrusted = Redirect(f"https://{HOST}/reklama.html".encode())
        for case, body in (("no such host", False), ("HTTP 404", None), ("TLS error", untrusted)):
            with self.subTest(case):
                self.serve(body)
                window = self.start_clip()
                self.assertTrue(wait_for(lambda: offline_face(grab(VIDEO)), timeout=20),
                                f"{case}: no page of the program's own")
                if body is untrusted:
                    self.assertGreater(self.tls_server.connections, 0, "the redirection was not followed")
                time.sleep(1.5)  # it stays: no error page comes over it later
                face = grab(VIDEO)
                self.assertTrue(offline_face(face), f"{case}: the program's page went away")
                run("import", "-window", "root", os.path.join(BUILD, "advertisement-offline.png"), check=False)
                self.play_with_keys(window)
                self.assertGreater(changed_share(face, grab(VIDEO)), 0.3, "the first play left the page")
                self.program.stop()

    def test_keys_work_after_a_click_on_the_page(self):
        self.serve(page(GREEN, "<input autofocus style='width:200px;height:40px'>"))
        window = self.start_clip()
        self.assertTrue(wait_for(lambda: share_of(grab(MIDDLE), GREEN) > 0.5, timeout=20),
                        f"the page never showed; requests {self.server.requests}, {self.program.diagnosis()}")
        run("xdotool", "windowfocus", "--sync", window, check=False)
        run("xdotool", "mousemove", str(VIDEO[0] + 60), str(VIDEO[1] + 20), "click", "1")  # into the field
        time.sleep(0.5)
        before = steady_grab(GAUGE)
        run("xdotool", "key", "Up")
        self.assertTrue(wait_for(lambda: steady_grab(GAUGE) != before, timeout=3),
                        "Up after a click on the page did not reach the gauge")
        self.play_with_keys(window)

    def test_hostile_pages_leave_the_player_going(self):
        pages = {
            "dialogs": "<script>onbeforeunload = function() { return 'stay'; };"
                       "for (;;) { alert('a'); confirm('b'); prompt('c'); }</script>",
            "allocation": "<script>var kept = []; setInterval(function() {"
                          " for (var i = 0; i < 16; ++i) { var a = new Uint8Array(8 << 20); a.fill(1); kept.push(a); }"
                          "}, 50);</script>",
        }
        for case, script in pages.items():
            with self.subTest(case):
                self.serve(page(GREEN, script))
                window = self.start_clip()
                self.assertTrue(wait_for(lambda: self.server.requests, timeout=20), "the page was never asked for")
                peak = 0
                for _ in range(20):  # 4 s of the page's work
                    peak = max(peak, tree_rss_mib(self.program.process.pid))
                    time.sleep(0.2)
                print(f"{case}: the program's tree peaked at {peak:.0f} MiB", file=sys.stderr)
                # A busy page runs below the player, its engine's helpers too.
                self.assertEqual(niceness_of(descendants(self.program.process.pid)), {19})
                self.assertLess(peak, 1200, "the page's memory is not capped")
                if case == "allocation":
                    self.assertIn("went over", self.output())
                    self.assertTrue(wait_for(lambda: offline_face(grab(VIDEO)), timeout=10))
                self.play_with_keys(window)
                self.program.stop()

    def test_without_usable_shared_memory_the_advertisement_is_skipped(self):
        self.serve(page(GREEN))
        mount("-t", "tmpfs", "-o", "size=256k", "tmpfs", "/dev/shm")
        self.addCleanup(subprocess.run, ["umount", "/dev/shm"], check=False)
        window = self.start_clip()
        self.assertTrue(wait_for(lambda: "advertisement is skipped" in self.output(), timeout=15), self.output())
        self.assertEqual(self.server.requests, [], "the web engine ran")
        self.assertTrue(wait_for(lambda: offline_face(grab(VIDEO)), timeout=10))
        self.play_with_keys(window)


def descendants(root):
    """The processes below root, children before their own."""
    children = {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/stat") as f:
                children.setdefault(int(f.read().rsplit(")", 1)[1].split()[1]), []).append(int(pid))
        except OSError:
            pass
    found, todo = [], list(children.get(root, []))
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo += children.get(pid, [])
    return found


def tree_rss_mib(root):
    """Resident memory of a process and all its descendants."""
    total = 0
    for pid in [root] + descendants(root):
        try:
            with open(f"/proc/{pid}/statm") as f:
                total += int(f.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")
        except OSError:
            pass
    return total / 2 ** 20


def niceness_of(pids):
    values = set()
    for pid in pids:
        try:
            values.add(os.getpriority(os.PRIO_PROCESS, pid))
        except OSError:
            pass  # ended meanwhile
    return values


if __name__ == "__main__":
    result = unittest.main(exit=False, verbosity=2).result
    failed = len(result.failures) + len(result.errors)
    print(f"{result.testsRun - failed} passed, {failed} failed")
    sys.exit(1 if failed else 0)
