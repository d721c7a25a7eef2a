#!/usr/bin/env python3
"""The program on real desktop parts, each test starting its own (tests/tools/desktop.py):
no X display at all; weston with Xwayland and a session that asks for Wayland;
openbox with xfce4-panel; a PulseAudio null sink whose monitor is recorded; no sound server.
Run one group: desktops_test.py <TestClass>."""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "tools"))
import desktop  # noqa: E402
import program_harness as pt  # noqa: E402

BUILD = pt.BUILD
# The sine of the test clip has the amplitude 1/8: an RMS of 0.0884 at the library's level 100.
FULL_RMS = 0.0884
SILENT = 0.0003


def make_clip(directory, seconds=12, container="mp4"):
    """A moving picture with a steady 440 Hz sine, so the level heard is easy to measure."""
    path = os.path.join(directory, f"sine.{container}")
    subprocess.run(["ffmpeg", "-v", "error", "-f", "lavfi", "-i", f"testsrc=size=320x240:rate=25:duration={seconds}",
                    "-f", "lavfi", "-i", f"sine=frequency=440:sample_rate=48000:duration={seconds}",
                    "-c:v", "mpeg2video" if container == "ts" else "mpeg4", "-c:a", "mp2" if container == "ts" else "aac",
                    "-shortest", path], check=True)
    return path


class DesktopTest(unittest.TestCase):
    """Sets the display of the parts a test started for itself and its tools."""

    def use_display(self, display):
        saved = os.environ.get("DISPLAY")
        os.environ["DISPLAY"] = display
        self.addCleanup(lambda: os.environ.__setitem__("DISPLAY", saved) if saved else os.environ.pop("DISPLAY", None))

    def part(self, part):
        self.addCleanup(part.close)
        return part

    def start(self, stations, env=None):
        program = pt.Program(stations, env=env)
        self.addCleanup(program.stop)
        self.program = program
        window = pt.wait_for(lambda: pt.find_window(pt.CAPTION), timeout=30)
        self.assertIsNotNone(window, "the main window did not appear; " + program.diagnosis())
        self.assertTrue(pt.wait_for(lambda: pt.viewable(window)), "the main window was never shown")
        time.sleep(1.0)
        return window


class NoDisplayTest(DesktopTest):
    def test_without_an_x_display_one_line_and_a_failure_exit(self):
        for display in (None, ":9997"):
            with self.subTest(display=display):
                env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
                if display:
                    env["DISPLAY"] = display
                env.update(QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY="wayland-none", XDG_SESSION_TYPE="wayland")
                result = subprocess.run([os.path.join(BUILD, "ZadiZAPlayer")], env=env, capture_output=True, text=True,
                                        timeout=30)
                self.assertEqual(result.returncode, 1, result.stderr)
                lines = result.stderr.splitlines()
                self.assertEqual(len(lines), 1, result.stderr)
                self.assertIn("X server", lines[0])


class WestonTest(DesktopTest):
    """A Wayland session: weston drawing into an Xvfb screen, Xwayland for X11 clients,
    qt6-wayland installed and QT_QPA_PLATFORM=wayland exported."""

    def test_runs_on_xwayland_and_fills_the_whole_output(self):
        host = self.part(desktop.Xvfb("1024x600"))
        weston = self.part(desktop.Weston(host.display, host.size))
        self.use_display(weston.display)
        clip = make_clip(self.program_dir())
        window = self.start(f"{clip}\nSine\nClip\n", env=dict(weston.env, QT_QPA_PLATFORM="wayland"))
        pt.key(window, "space")
        time.sleep(3.0)  # the toolkit on Wayland crashed within about a second of showing
        self.assertIsNone(self.program.process.poll(), self.program.diagnosis())

        before = pt.geometry(window)
        pt.key(window, "Return")
        self.assertTrue(pt.wait_for(lambda: pt.geometry(window) == (0, 0, 1024, 600), timeout=10),
                        f"full screen geometry {pt.geometry(window)}")
        self.assertTrue(pt.wait_for(lambda: (1024, 594, 0, 0) in pt.child_windows(window), timeout=5))
        # What weston shows, read back from the screen it draws into: the moving test
        # picture covers its panel at the top and reaches the bottom rows.
        os.environ["DISPLAY"] = host.display
        for area in ((0, 0, 1024, 30), (0, 560, 1024, 30)):
            self.assertTrue(pt.wait_for(lambda: pt.distinct_colours(pt.grab(area)) > 6, timeout=10),
                            f"no picture at {area}")
        os.environ["DISPLAY"] = weston.display

        # weston's window manager puts a window without decorations that leaves full
        # screen off by the 32 px margin of the frame it keeps for it.
        pt.key(window, "Escape")

        def back():
            x, y, width, height = pt.geometry(window)
            return (width, height) == before[2:] and abs(x - before[0]) <= 32 and abs(y - before[1]) <= 32
        self.assertTrue(pt.wait_for(back, timeout=10), f"window geometry {pt.geometry(window)}, before {before}")

    def program_dir(self):
        directory = tempfile.mkdtemp(prefix="zz-clip-")
        self.addCleanup(shutil.rmtree, directory, True)
        return directory


class WindowManagerTest(DesktopTest):
    """Window managers with xfce4-panel's strip of 27 rows at the top of the screen."""

    def test_xfwm4(self):
        self.check_full_screen_and_escape("xfwm4")

    def test_openbox(self):
        self.check_full_screen_and_escape("openbox")

    def check_full_screen_and_escape(self, kind):
        screen = self.part(desktop.Xvfb("1366x768"))
        wm = self.part(desktop.WindowManager(screen.display, kind))
        self.use_display(screen.display)
        panel_strip = (0, 0, 1366, wm.work_area(screen.display)[1])
        self.assertGreater(panel_strip[3], 0)
        panel_look = pt.grab(panel_strip)
        window = self.start(f"{BUILD}/demo.mp4\nDemo\nClip\n")

        # Where the user put it, by the window manager.
        pt.run("xdotool", "windowmove", "--sync", window, "486", "284")
        self.assertTrue(pt.wait_for(lambda: pt.geometry(window)[:2] == (486, 284), timeout=5))
        pt.key(window, "Escape")  # in the window mode it stays put
        self.assertEqual(pt.geometry(window), (486, 284, 467, 385))

        pt.key(window, "space")
        pt.key(window, "Return")
        self.assertTrue(pt.wait_for(lambda: pt.geometry(window) == (0, 0, 1366, 768), timeout=10),
                        f"full screen geometry {pt.geometry(window)}")
        self.assertIn("_NET_WM_STATE_FULLSCREEN", pt.run("xprop", "-id", window, "_NET_WM_STATE"))
        self.assertTrue(pt.wait_for(lambda: (1366, 762, 0, 0) in pt.child_windows(window), timeout=5))
        # The video lies over the panel's strip.
        self.assertTrue(pt.wait_for(lambda: pt.changed_share(panel_look, pt.grab(panel_strip)) > 0.5, timeout=10),
                        "the desktop's panel still shows over the full-screen video")
        # The strip at the bottom edge brings the control panel at the place the layout gives it.
        control = (1366 // 2 - 461 // 2, 768 - 98, 461, 68)
        hidden = pt.grab(control)
        pt.run("xdotool", "mousemove", "683", "766", "sleep", "0.2", "mousemove", "690", "767")
        self.assertTrue(pt.wait_for(lambda: pt.changed_share(hidden, pt.grab(control)) > 0.3, timeout=5),
                        "the control panel did not come at the bottom")

        pt.key(window, "Escape")
        self.assertTrue(pt.wait_for(lambda: pt.geometry(window) == (486, 284, 467, 385), timeout=10),
                        f"after Esc the window is at {pt.geometry(window)}, not where it was")
        self.assertNotIn("_NET_WM_STATE_FULLSCREEN", pt.run("xprop", "-id", window, "_NET_WM_STATE"))


class SoundTest(DesktopTest):
    """The level on a private PulseAudio null sink, recorded from its monitor."""

    def setUp(self):
        screen = self.part(desktop.Xvfb("1366x768"))
        self.use_display(screen.display)
        self.pulse = self.part(desktop.PulseServer())
        self.recorder = self.pulse.recorder()
        self.directory = tempfile.mkdtemp(prefix="zz-sound-")
        self.addCleanup(shutil.rmtree, self.directory, True)

    def audible(self, since, blocks=10, timeout=20):
        """The levels from the first audible block after sample `since` on, once `blocks`
        more were recorded; and their median, without the first (partly filled) block."""
        def found():
            levels = self.recorder.levels(since)
            first = next((i for i, level in enumerate(levels) if level > SILENT), None)
            return levels[first:] if first is not None and len(levels) - first > blocks else None
        levels = pt.wait_for(found, timeout=timeout)
        self.assertIsNotNone(levels, "no sound reached the sink")
        middle = sorted(levels[1:blocks + 1])
        return middle[len(middle) // 2], levels[:blocks + 1]

    def loudest(self, since, blocks=40, timeout=20):
        """The loudest of the first `blocks` blocks recorded after sample `since`."""
        levels = pt.wait_for(lambda: (lambda found: found if len(found) >= blocks else None)(
            self.recorder.levels(since)), timeout=timeout)
        self.assertIsNotNone(levels, "nothing reached the sink")
        return max(levels[:blocks])

    def assertLevel(self, level, window_volume, what):
        expected = FULL_RMS * (window_volume * 2 / 100) ** 3  # the sound server's cubic volume scale
        self.assertAlmostEqual(level, expected, delta=expected * 0.25 + 0.0005, msg=what)

    def test_a_file_plays_at_the_windows_volume_from_its_first_block(self):
        window = self.start(f"{make_clip(self.directory)}\nSine\nClip\n", env=self.pulse.env)
        pt.key(window, "space")
        level, levels = self.audible(0)
        self.assertLevel(level, 30, "the start")
        self.assertLess(max(levels), FULL_RMS * 0.6 ** 3 * 1.3, f"louder blocks at the start: {levels}")

    def test_a_stream_keeps_volume_and_mute_across_keys_and_a_reopen(self):
        server = pt.StallingServer(make_clip(self.directory, seconds=20, container="ts"), share=0.3)
        self.addCleanup(server.stop)
        window = self.start(f"{server.url}\nSine\nStream\n", env=self.pulse.env)
        pt.key(window, "space")
        level, levels = self.audible(0)
        self.assertLevel(level, 30, "the start")
        self.assertLess(max(levels), FULL_RMS * 0.6 ** 3 * 1.3, f"louder blocks at the start: {levels}")

        pt.key(window, "Down")
        time.sleep(0.3)
        level, _ = self.audible(self.recorder.mark())
        self.assertLevel(level, 20, "after Down")
        mute = (286 + 3 + 172 + 14, 134 + 24 + 296 + 28 + 14)
        pt.run("xdotool", "mousemove", *map(str, mute), "click", "1")
        time.sleep(0.3)
        self.assertLess(self.loudest(self.recorder.mark()), SILENT, "heard after mute")

        self.assertTrue(pt.wait_for(lambda: len(server.requests) >= 2, timeout=40), "the stalled stream was not reopened")
        self.assertLess(self.loudest(self.recorder.mark()), SILENT, "the reopened stream is heard while muted")

        pt.run("xdotool", "mousemove", *map(str, mute), "click", "1")
        level, _ = self.audible(self.recorder.mark())
        self.assertLevel(level, 20, "after unmute")


class QuietTest(DesktopTest):
    def test_without_a_sound_server_the_librarys_messages_stay_few(self):
        screen = self.part(desktop.Xvfb("1366x768"))
        self.use_display(screen.display)
        directory = tempfile.mkdtemp(prefix="zz-quiet-")
        self.addCleanup(shutil.rmtree, directory, True)
        config = os.path.join(directory, "client.conf")
        with open(config, "w") as f:
            f.write("autospawn = no\n")
        window = self.start(f"{make_clip(directory)}\nSine\nClip\n",
                            env={"PULSE_SERVER": "unix:" + os.path.join(directory, "none"), "PULSE_CLIENTCONFIG": config})
        before = self.output_lines()
        started = time.monotonic()
        pt.key(window, "space")
        time.sleep(6.0)
        added = self.output_lines()[len(before):]
        # Five a second and a count line, and a few of the toolkit's own.
        seconds = time.monotonic() - started + 1
        self.assertLessEqual(len(added), 6 * seconds + 5, "\n".join(added[:20]))
        self.assertTrue(any("left out" in line for line in added), "\n".join(added[:20]))

    def output_lines(self):
        self.program.output.seek(0)
        return self.program.output.read().decode(errors="replace").splitlines()


if __name__ == "__main__":
    result = unittest.main(exit=False, verbosity=2).result
    failed = len(result.failures) + len(result.errors)
    print(f"{result.testsRun - failed} passed, {failed} failed")
    sys.exit(1 if failed else 0)
