#!/usr/bin/env python3
"""The whole program against what users and servers do to it: station lists that
cannot play, a stream that plays nothing while it floods memory, a close while the
media library hangs, play/stop cycles, and its window destroyed by another client.
ZZ_CYCLES sets the number of play/stop cycles (the long run uses 200)."""
import ctypes
import http.server
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_harness as pt  # noqa: E402

DEMO = os.path.join(pt.BUILD, "demo.mp4")
VIDEO = (286 + 3 + 100, 134 + 24 + 60, 260, 160)  # inside the window's video area
CYCLES = int(os.environ.get("ZZ_CYCLES", "30"))


def resident_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def send_close(window):
    """Asks the window to close as a window manager does (WM_DELETE_WINDOW)."""
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]
    display = x11.XOpenDisplay(None)
    event = ClientMessage(type=33, window=int(window), format=32,
                          message_type=x11.XInternAtom(display, b"WM_PROTOCOLS", 0))
    event.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(display, int(window), 0, 0, ctypes.byref(event))
    x11.XCloseDisplay(display)  # flushes


class LoopingHls(pt.LocalServer):
    """An HLS playlist from 127.0.0.1 whose 2000 entries repeat two segments, so
    the time stamps go back every other segment: the library plays nothing."""

    def __init__(self, folder):
        subprocess.run(["ffmpeg", "-v", "error", "-i", DEMO, "-t", "4", "-c", "copy", "-f", "hls", "-hls_time", "2",
                        "-hls_segment_filename", os.path.join(folder, "seg%d.ts"), os.path.join(folder, "x.m3u8")],
                       check=True)
        segments = []
        for i in (0, 1):
            with open(os.path.join(folder, f"seg{i}.ts"), "rb") as f:
                segments.append(f.read())
        entries = "".join(f"#EXTINF:2.0,\nseg{i % 2}.ts\n" for i in range(2000))
        playlist = ("#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:0\n"
                    + entries + "#EXT-X-ENDLIST\n").encode()

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                body = playlist if self.path.endswith(".m3u8") else segments[self.path.endswith("1.ts")]
                self.send_response(200)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                try:
                    self.wfile.write(body)
                except OSError:
                    pass

            def log_message(self, *args):
                pass

        self.serve(Handler, "/live.m3u8")


def fifo(path):
    os.mkfifo(path)


def utf16(path):
    with open(path, "wb") as f:
        f.write(f"{DEMO}\r\nDemo\r\nClip\r\n".encode("utf-16"))


class HostileTest(unittest.TestCase):
    def start(self, stations, cwd=None):
        program = pt.Program(stations, cwd=cwd)
        self.addCleanup(program.stop)
        self.program = program
        return program

    def error_box(self, timeout=10):
        return pt.wait_for(lambda: pt.find_window("^ZadiZAPlayer$", "--onlyvisible"), timeout=timeout)

    def answer(self, box):
        pt.run("xdotool", "windowfocus", "--sync", box, check=False)
        pt.run("xdotool", "key", "Return")
        self.assertTrue(pt.wait_for(lambda: not pt.viewable(box), timeout=5), "the box stays")

    def main_window(self):
        window = pt.wait_for(lambda: pt.find_window(pt.CAPTION, "--onlyvisible"))
        self.assertIsNotNone(window, "the main window did not appear; " + self.program.diagnosis())
        time.sleep(1.0)
        return window

    def plays(self):
        return pt.wait_for(lambda: pt.distinct_colours(pt.grab(VIDEO)) > 8, timeout=15)

    def test_station_lists_that_cannot_play_say_so(self):
        # (case, list, box at the start, then on Space: "box", "panel" (white text) or "plays")
        missing = "/nonexistent/moved-clip.mp4"
        with socket.socket() as closed:
            closed.bind(("127.0.0.1", 0))
            refused = f"http://127.0.0.1:{closed.getsockname()[1]}/live.ts"
        cases = [
            ("refused connection", f"{refused}\nA\nB\n", False, "panel"),
            ("missing file", f"{missing}\nA\nB\n", False, "box"),
            ("trailing blank", f"{DEMO} \nA\nB\n", False, "box"),
            ("directory", f"{pt.BUILD}\nA\nB\n", False, "box"),
            ("empty list", "", True, "box"),
            ("byte-order mark", f"\ufeff{DEMO}\nA\nB\n", False, "plays"),
            ("relative to the program", "demo-copy.mp4\nA\nB\n", False, "plays"),
            ("UTF-16", utf16, True, "box"),
            ("FIFO", fifo, True, "box"),
        ]
        for name, stations, box_at_start, on_space in cases:
            with self.subTest(name):
                program = self.start(stations, cwd="/")
                shutil.copy2(DEMO, os.path.join(program.dir, "demo-copy.mp4"))
                if box_at_start:
                    box = self.error_box()
                    self.assertIsNotNone(box, "no error box at the start; " + program.diagnosis())
                    self.answer(box)
                window = self.main_window()
                pt.key(window, "space")
                if on_space == "plays":
                    self.assertTrue(self.plays(), "no picture")
                elif on_space == "panel":
                    self.assertTrue(pt.wait_for(lambda: sum(min(p) > 200 for p in pt.grab(VIDEO)) > 20, timeout=15),
                                    "the panel does not say that the station cannot be opened")
                else:
                    box = self.error_box()
                    self.assertIsNotNone(box, "nothing says why nothing plays; " + program.diagnosis())
                    self.answer(box)
                    # The library crashed some seconds after such an address reached it.
                    time.sleep(2)
                    pt.key(window, "space")
                    self.answer(self.error_box())
                self.assertIsNone(program.process.poll(), program.diagnosis())
                program.stop()

    def test_close_ends_at_once_while_a_looping_stream_floods_memory(self):
        folder = tempfile.mkdtemp(prefix="zz-hls-")
        self.addCleanup(shutil.rmtree, folder, True)
        server = LoopingHls(folder)
        self.addCleanup(server.stop)
        program = self.start(f"{server.url}\nLoop\nHLS\n")
        window = self.main_window()
        pt.key(window, "space")
        peak = 0.0
        until = time.monotonic() + 30  # two reopenings by the watchdog
        while time.monotonic() < until and program.process.poll() is None:
            peak = max(peak, resident_mb(program.process.pid))
            time.sleep(0.5)
        print(f"looping stream: peak resident memory {peak:.0f} MB", file=sys.stderr)
        self.assertIsNone(program.process.poll(), program.diagnosis())
        self.assertLess(peak, 1024)
        closed = time.monotonic()
        send_close(window)
        try:
            code = program.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            code = None
        took = time.monotonic() - closed
        self.assertEqual(code, 0, program.diagnosis())
        self.assertLess(took, 2.0, "the close waited for the library")

    def test_play_stop_cycles_keep_resident_memory(self):
        program = self.start(f"{DEMO}\nDemo\nClip\n")
        window = self.main_window()
        figures = []
        for cycle in range(CYCLES):
            pt.key(window, "space")
            self.assertTrue(self.plays(), f"no picture in cycle {cycle + 1}")
            pt.key(window, "space")
            figures.append(resident_mb(program.process.pid))
        first, last = figures[0], figures[-1]
        print(f"{CYCLES} play/stop cycles: resident memory {first:.0f} MB after the first, {last:.0f} MB after "
              f"the last ({last / first:.2f}x)", file=sys.stderr)
        self.assertLess(last, 1.3 * first)

    @unittest.skipUnless(os.geteuid() == 0, "a private /dev/shm needs root")
    def test_full_shared_memory_keeps_the_guard_without_a_crash(self):
        fill = "mount -t tmpfs -o size=4k tmpfs /dev/shm && head -c 4096 /dev/zero >/dev/shm/fill"
        program = pt.Program(f"{DEMO}\nDemo\nClip\n", wrapper=["unshare", "-m", "sh", "-c", fill + ' && exec "$0"'])
        self.addCleanup(program.stop)
        self.program = program
        self.main_window()
        program.output.seek(0)
        self.assertIn("no room for /TOneInstance::", program.output.read().decode(errors="replace"))
        # A second start in the same file system is still turned away, before any window.
        second = subprocess.run(["nsenter", "-t", str(program.process.pid), "-m",
                                 os.path.join(program.dir, "ZadiZAPlayer")], capture_output=True, timeout=30)
        self.assertEqual(second.returncode, 0, second.stderr.decode(errors="replace")[-800:])
        self.assertEqual(len(pt.run("xdotool", "search", "--name", pt.CAPTION, check=False).split()), 1)
        self.assertIsNone(program.process.poll(), program.diagnosis())

    def test_window_destroyed_by_another_client_ends_the_program(self):
        program = self.start(f"{DEMO}\nDemo\nClip\n")
        window = self.main_window()
        pt.key(window, "space")
        self.assertTrue(self.plays(), "no picture")
        pt.run("xdotool", "windowclose", window)  # XDestroyWindow from this client
        try:
            code = program.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            code = None
        self.assertEqual(code, 0, program.diagnosis())
        again = self.start(f"{DEMO}\nDemo\nClip\n")
        self.main_window()
        self.assertIsNone(again.process.poll(), "a new start did not stay: " + again.diagnosis())


if __name__ == "__main__":
    result = unittest.main(exit=False, verbosity=2).result
    failed = len(result.failures) + len(result.errors)
    print(f"{result.testsRun - failed} passed, {failed} failed")
    sys.exit(1 if failed else 0)
