#!/usr/bin/env python3
"""What the program tests share: the whole program under Xvfb, started from a program
directory of its own and driven like a user: xdotool for keys, xwininfo for geometry,
screenshots for pixels."""
import ctypes
import http.server
import os
import shutil
import threading
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
from desktop import wait_for  # noqa: E402,F401  (the program tests take it from here)

BUILD = os.environ["ZZ_BUILD_DIR"]
SCREEN = os.environ.get("ZZ_SCREEN", "1366x768")
SYSTEM_LIBVLC = "/usr/lib/x86_64-linux-gnu/libvlc.so.5"
CAPTION = "ZadiZAPlayer - "


def run(*args, check=True):
    return subprocess.run(args, check=check, capture_output=True, text=True).stdout


def find_window(name, *options):
    out = run("xdotool", "search", *options, "--name", name, check=False).split()
    return out[0] if out else None


def viewable(window):
    return bool(window) and "IsViewable" in run("xwininfo", "-id", window, check=False)


def geometry(window):
    info = {}
    for line in run("xwininfo", "-id", window).splitlines():
        key, _, value = line.strip().partition(":")
        info[key] = value.strip()
    return (int(info["Absolute upper-left X"]), int(info["Absolute upper-left Y"]),
            int(info["Width"]), int(info["Height"]))


def child_windows(window):
    """(width, height, x, y) of every window below `window`."""
    sizes = []
    for line in run("xwininfo", "-children", "-id", window).splitlines():
        line = line.strip()
        if line.startswith("0x") and "x" in line.split()[-2]:
            size, place = line.split()[-2:]
            w, h = size.split("+")[0].split("x")
            x, y = size.split("+")[1:3]
            sizes.append((int(w), int(h), int(x), int(y)))
    return sizes


def grab(area):
    """Pixels of a screen rectangle (x, y, w, h) as a list of RGB triples."""
    x, y, w, h = area
    raw = subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "-depth", "8", "rgb:-"],
                         check=True, capture_output=True).stdout
    return [tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)]


def steady_grab(area, timeout=5.0):
    """Pixels of an area once two grabs in a row agree: the gauge between two
    passes of its glow."""
    last = grab(area)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        time.sleep(0.05)
        now = grab(area)
        if now == last:
            return now
        last = now
    return last


class _XImage(ctypes.Structure):
    _fields_ = [(name, ctypes.c_int) for name in ("width", "height", "xoffset", "format")] + [
        ("data", ctypes.c_void_p)] + [(name, ctypes.c_int) for name in (
            "byte_order", "bitmap_unit", "bitmap_bit_order", "bitmap_pad", "depth", "bytes_per_line", "bits_per_pixel")]


class FastGrabber:
    """Raw pixels of a screen rectangle straight from the X server (XGetImage, about
    a millisecond), fast enough to see the 10 ms steps of a fade."""

    def __init__(self):
        self.x = ctypes.CDLL("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.POINTER(_XImage)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                     ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        self.x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.display = self.x.XOpenDisplay(None)
        self.root = self.x.XDefaultRootWindow(self.display)

    def grab(self, area):
        x, y, w, h = area
        image = self.x.XGetImage(self.display, self.root, x, y, w, h, 0xFFFFFFFF, 2)  # ZPixmap
        data = ctypes.string_at(image.contents.data, image.contents.bytes_per_line * h)
        self.x.XFree(image.contents.data)
        self.x.XFree(image)
        return data

    def close(self):
        self.x.XCloseDisplay(self.display)


def changed_share(before, after):
    """Share of pixels that changed clearly (more than scaler and decoder noise)."""
    changed = sum(1 for a, b in zip(before, after) if max(abs(x - y) for x, y in zip(a, b)) > 48)
    return changed / max(1, len(before))


def distinct_colours(pixels):
    return len({(r // 32, g // 32, b // 32) for r, g, b in pixels})


class LocalServer:
    """An HTTP server on 127.0.0.1 in a thread of its own, at `url` once served."""

    def serve(self, handler, path):
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.httpd.daemon_threads = True
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}{path}"
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class StallingServer(LocalServer):
    """Serves a transport stream from 127.0.0.1 that stops sending part-way with the
    connection left open, as a dead live stream does; counts the requests."""

    def __init__(self, path, share=0.35):
        with open(path, "rb") as f:
            data = f.read()
        head = data[:int(len(data) * share) // 188 * 188]
        self.requests = []
        self.closing = threading.Event()
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                server.requests.append(time.monotonic())
                self.send_response(200)
                self.send_header("Content-Type", "video/mp2t")
                self.end_headers()
                try:
                    self.wfile.write(head)
                    self.wfile.flush()
                except OSError:
                    return
                server.closing.wait(60)

            def log_message(self, *args):
                pass

        self.serve(Handler, "/live.ts")

    def stop(self):
        self.closing.set()
        super().stop()


class Program:
    """A copy of the built program in a temporary program directory."""

    def __init__(self, stations, skins=True, env=None, cwd=None, wrapper=()):
        """`stations`: the list's text, its bytes, or a function that makes it at the given path;
        `wrapper`: a command that starts the program, which it gets as its last argument."""
        self.dir = tempfile.mkdtemp(prefix="zz-program-")
        shutil.copy2(os.path.join(BUILD, "ZadiZAPlayer"), self.dir)
        shutil.copy2(os.path.join(BUILD, "zadizaplayer-adview"), self.dir)  # the advertisement's view, as installed
        os.symlink(SYSTEM_LIBVLC, os.path.join(self.dir, "libvlc.so.5"))
        source = os.path.join(BUILD, "Skins")
        if skins and os.path.isdir(source):
            shutil.copytree(source, os.path.join(self.dir, "Skins"))
        list_path = os.path.join(self.dir, "tvstations.txt")
        if callable(stations):
            stations(list_path)
        else:
            with open(list_path, "wb" if isinstance(stations, bytes) else "w") as f:
                f.write(stations)
        env = dict(dict(os.environ, HOME=self.dir, XDG_RUNTIME_DIR=self.dir), **(env or {}))
        # The program's output, kept to tell why a window did not come.
        self.output = tempfile.TemporaryFile()
        self.process = subprocess.Popen([*wrapper, os.path.join(self.dir, "ZadiZAPlayer")], env=env, cwd=cwd or self.dir,
                                        stdout=self.output, stderr=subprocess.STDOUT)

    def diagnosis(self):
        self.output.seek(0)
        tail = self.output.read().decode(errors="replace").splitlines()[-15:]
        return f"exit status {self.process.poll()}, last output:\n" + "\n".join(tail)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.output.close()
        shutil.rmtree(self.dir, ignore_errors=True)


def key(window, name):
    run("xdotool", "windowfocus", "--sync", window, check=False)
    run("xdotool", "key", "--window", window, name)
    time.sleep(0.4)


class ProgramTestCase(unittest.TestCase):
    """A test that starts the program and finds its main window."""

    def start(self, stations):
        program = Program(stations)
        self.addCleanup(program.stop)
        self.program = program
        return program

    def main_window(self):
        window = wait_for(lambda: find_window(CAPTION))
        self.assertIsNotNone(window, "the main window did not appear; " + self.program.diagnosis())
        # Keys go to a mapped window that has taken the focus, as a person would find it.
        self.assertTrue(wait_for(lambda: viewable(window)), "the main window was never shown")
        time.sleep(1.0)
        return window
