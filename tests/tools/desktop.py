"""Real desktop parts for program tests, each started in a private directory and
stopped again (use them in a `with` block or an ExitStack):

  Xvfb(size)                 a private X server (picks a free display itself)
  WindowManager(display)     openbox, optionally with xfce4-panel on a private session bus
  Weston(display, size)      weston drawing into that X server, with Xwayland for X11 clients
  PulseServer()              a private PulseAudio on a null sink; Recorder() records its monitor

Every part exposes `env`: the variables a client started next needs."""
import array
import math
import os
import re
import shutil
import subprocess
import tempfile
import time


def wait_for(condition, timeout=20.0, step=0.1):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(step)
    return None


def _stop(process, timeout=10):
    if process and process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class _Part:
    """A set of processes in a private directory; leaving the block stops them in reverse order."""

    def __init__(self, prefix):
        self.dir = tempfile.mkdtemp(prefix=prefix)
        os.chmod(self.dir, 0o700)
        self.processes = []
        self.env = {}

    def spawn(self, args, env=None, log=None):
        """Starts a process; its output goes to the file `log` in the private directory."""
        output = open(os.path.join(self.dir, log), "wb") if log else subprocess.DEVNULL
        process = subprocess.Popen(args, env=env, stdout=output, stderr=subprocess.STDOUT, start_new_session=True)
        self.processes.append(process)
        return process

    def close(self):
        for process in reversed(self.processes):
            _stop(process)
        self.processes.clear()
        shutil.rmtree(self.dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Xvfb(_Part):
    def __init__(self, size="1366x768"):
        super().__init__("zz-xvfb-")
        read, write = os.pipe()
        process = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", f"{size}x24", "-nolisten", "tcp"],
                                   pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   start_new_session=True)
        self.processes.append(process)
        os.close(write)
        with os.fdopen(read) as pipe:
            number = pipe.readline().strip()
        if not number:
            self.close()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        self.size = tuple(int(v) for v in size.split("x"))
        self.env = {"DISPLAY": self.display}


def root_property(display, name):
    return subprocess.run(["xprop", "-display", display, "-root", name], capture_output=True, text=True).stdout


class WindowManager(_Part):
    """A window manager, "openbox" or "xfwm4" (Xfce's, with its compositor), and with
    panel=True xfce4-panel, which reserves a strip at the top of the screen. Xfce's
    parts keep their settings through xfconfd, reached over a private session bus."""

    def __init__(self, display, kind="openbox", panel=True):
        super().__init__("zz-wm-")
        env = dict(os.environ, DISPLAY=display, HOME=self.dir, XDG_RUNTIME_DIR=self.dir,
                   XDG_CONFIG_HOME=os.path.join(self.dir, "config"))
        if kind == "xfwm4" or panel:
            env["DBUS_SESSION_BUS_ADDRESS"] = self._bus_address(env)
        self.spawn(["openbox", "--sm-disable"] if kind == "openbox" else ["xfwm4"], env, "wm.log")
        if not wait_for(lambda: "window id" in root_property(display, "_NET_SUPPORTING_WM_CHECK"), 15):
            self.close()
            raise RuntimeError(f"{kind} did not start")
        if panel:
            self.spawn(["xfce4-panel", "--disable-wm-check"], env, "panel.log")
            if not wait_for(lambda: self.work_area(display)[1] > 0, 20):
                self.close()
                raise RuntimeError("xfce4-panel reserved no space")
        self.display = display

    def _bus_address(self, env):
        read, write = os.pipe()
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", f"--print-address={write}"], env=env,
                               pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True)
        self.processes.append(bus)
        os.close(write)
        with os.fdopen(read) as pipe:
            return pipe.readline().strip()

    @staticmethod
    def work_area(display):
        """The desktop's work area (x, y, w, h): the screen less the panels' strips."""
        values = re.findall(r"\d+", root_property(display, "_NET_WORKAREA").partition("=")[2])
        return tuple(int(v) for v in values[:4]) if len(values) >= 4 else (0, 0, 0, 0)


class Weston(_Part):
    """weston 10 on the X11 backend, drawing its output into an X window that fills
    the given X server's screen (so its pixels can be read back from there), with
    Xwayland for X11 clients. env: WAYLAND_DISPLAY (a full path, so any runtime
    directory serves), DISPLAY of the Xwayland server, XDG_SESSION_TYPE=wayland."""

    def __init__(self, display, size):
        super().__init__("zz-weston-")
        width, height = size
        log = os.path.join(self.dir, "weston.log")
        env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=self.dir, HOME=self.dir)
        env.pop("WAYLAND_DISPLAY", None)
        self.spawn(["weston", "--backend=x11-backend.so", "--use-pixman", f"--width={width}", f"--height={height}",
                    "--xwayland", "--socket=wayland-zz", "--idle-time=0", f"--log={log}"], env)

        def xwayland_display():
            try:
                with open(log) as f:
                    found = re.search(r"xserver listening on display (:\d+)", f.read())
            except OSError:
                return None
            return found.group(1) if found else None
        self.display = wait_for(xwayland_display, 20)
        if not self.display:
            self.close()
            raise RuntimeError("weston did not offer Xwayland")
        self.env = {"WAYLAND_DISPLAY": os.path.join(self.dir, "wayland-zz"), "DISPLAY": self.display,
                    "XDG_SESSION_TYPE": "wayland"}


class PulseServer(_Part):
    """A private PulseAudio whose only sink is a null sink "zz"; Recorder reads its monitor."""

    def __init__(self):
        super().__init__("zz-pulse-")
        socket = os.path.join(self.dir, "native")
        env = dict(os.environ, HOME=self.dir, XDG_RUNTIME_DIR=self.dir, XDG_CONFIG_HOME=self.dir)
        self.spawn(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                    "-L", "module-null-sink sink_name=zz rate=48000",
                    "-L", f"module-native-protocol-unix socket={socket} auth-anonymous=1",
                    "-L", "module-stream-restore"], env, "pulse.log")
        self.env = {"PULSE_SERVER": "unix:" + socket}
        if not wait_for(lambda: subprocess.run(["pactl", "info"], env=dict(env, **self.env),
                                               capture_output=True).returncode == 0, 15):
            self.close()
            raise RuntimeError("pulseaudio did not start")

    def recorder(self):
        return Recorder(self)


class Recorder:
    """Records the null sink's monitor (48 kHz mono, 16 bit). The monitor gives data
    only while something plays, so positions are counted in samples, not seconds."""
    RATE = 48000

    def __init__(self, server):
        self.path = os.path.join(server.dir, f"monitor-{time.monotonic_ns()}.raw")
        with open(self.path, "wb") as output:
            self.process = subprocess.Popen(["parec", "-d", "zz.monitor", "--raw", "--format=s16le",
                                             f"--rate={self.RATE}", "--channels=1", "--latency-msec=20"],
                                            env=dict(os.environ, **server.env), stdout=output,
                                            stderr=subprocess.DEVNULL, start_new_session=True)
        server.processes.append(self.process)

    def _samples(self):
        try:
            with open(self.path, "rb") as f:
                data = f.read()
        except OSError:
            data = b""
        return array.array("h", data[:len(data) // 2 * 2])

    def mark(self):
        """The number of samples recorded so far."""
        return len(self._samples())

    def levels(self, since=0, block=0.05):
        """RMS (0..1) of each whole block of `block` seconds recorded after sample `since`."""
        samples = self._samples()[since:]
        n = int(self.RATE * block)
        return [math.sqrt(sum(x * x for x in samples[i:i + n]) / n) / 32768
                for i in range(0, len(samples) - n + 1, n)]

    def stop(self):
        _stop(self.process)
