#!/usr/bin/env python3
"""The whole program as a user meets it: its window, a bad station list, the watchdog
on a stalling stream, and the keys for volume, play, full screen and stop."""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from program_harness import (BUILD, CAPTION, SCREEN, ProgramTestCase, StallingServer, changed_share,
                             child_windows, distinct_colours, find_window, geometry, grab, key, run,
                             steady_grab, viewable, wait_for)


class ProgramTest(ProgramTestCase):
    def test_window_opens_with_its_designed_size(self):
        self.start(f"{BUILD}/demo.mp4\nDemo\nClip\n")
        window = self.main_window()
        self.assertEqual(run("xdotool", "getwindowname", window).strip(),
                         "ZadiZAPlayer - http://www.zadiza.cz - Hrajeme svobodnou hudbu ...")
        x, y, width, height = geometry(window)
        self.assertEqual((width, height), (467, 385))
        self.assertEqual((x, y), (286, 134))
        # The video panel's own native window sits in the client area under a 21 px caption.
        self.assertTrue(wait_for(lambda: (465, 297, 3, 24) in child_windows(window), timeout=5),
                        f"video window at {child_windows(window)}")

    def test_bad_station_list_shows_an_error_box_and_then_the_window(self):
        self.start("a\nb\nc\n\n")
        box = wait_for(lambda: find_window("^ZadiZAPlayer$", "--onlyvisible"))
        self.assertIsNotNone(box, "no error box titled ZadiZAPlayer")
        self.assertFalse(viewable(find_window(CAPTION)), "the main window showed before the box was answered")
        run("xdotool", "windowfocus", "--sync", box, check=False)
        run("xdotool", "key", "Return")  # through XTEST, to the focused box
        window = self.main_window()
        self.assertEqual(geometry(window)[2:], (467, 385))

    def test_watchdog_reopens_a_stream_that_stalls(self):
        clip = os.path.join(tempfile.mkdtemp(prefix="zz-stream-"), "live.ts")
        self.addCleanup(shutil.rmtree, os.path.dirname(clip), True)
        subprocess.run(["ffmpeg", "-v", "error", "-i", os.path.join(BUILD, "demo.mp4"), "-c", "copy",
                        "-f", "mpegts", clip], check=True)
        server = StallingServer(clip)
        self.addCleanup(server.stop)
        self.start(f"{server.url}\nLive\nStalling\n")
        window = self.main_window()
        key(window, "space")
        self.assertTrue(wait_for(lambda: len(server.requests) >= 1, timeout=10), "the stream was never opened")
        self.assertTrue(wait_for(lambda: len(server.requests) >= 2, timeout=30), "the stalled stream was not reopened")
        self.assertGreater(server.requests[1] - server.requests[0], 3.0, "reopened before the stream stalled")
        self.assertTrue(wait_for(lambda: len(server.requests) >= 3, timeout=30), "no further reopening")
        print("requests after", [round(t - server.requests[0], 1) for t in server.requests], "s", file=sys.stderr)

    def test_keys_play_fill_the_screen_and_stop(self):
        self.start(f"{BUILD}/demo.mp4\nDemo\nClip\n")
        window = self.main_window()
        video = (286 + 3 + 100, 134 + 24 + 60, 260, 160)  # inside the window's video area
        # The volume keys first: the clip plays for 20 s only.
        gauge = (286 + 3 + 160, 134 + 24 + 296 + 4, 9, 53)
        before = steady_grab(gauge)
        key(window, "Up")
        key(window, "Up")
        louder = steady_grab(gauge)
        self.assertNotEqual(before, louder, "the gauge did not follow Up")
        key(window, "Down")
        key(window, "Down")
        self.assertEqual(steady_grab(gauge), before, "Down did not bring the gauge back")

        key(window, "space")
        playing = wait_for(lambda: distinct_colours(grab(video)) > 8, timeout=15)
        self.assertTrue(playing, "no moving picture after Space")
        run("import", "-window", "root", os.path.join(BUILD, "program-playing.png"), check=False)

        key(window, "Return")
        screen_w, screen_h = (int(v) for v in SCREEN.split("x"))
        self.assertTrue(wait_for(lambda: geometry(window) == (0, 0, screen_w, screen_h), timeout=5),
                        f"full screen geometry {geometry(window)}")
        self.assertTrue(wait_for(lambda: (screen_w, screen_h - 6, 0, 0) in child_windows(window), timeout=5))
        run("import", "-window", "root", os.path.join(BUILD, "program-fullscreen.png"), check=False)

        key(window, "Escape")
        self.assertTrue(wait_for(lambda: geometry(window)[2:] == (467, 385), timeout=5))
        self.assertTrue(wait_for(lambda: (461, 297, 3, 24) in child_windows(window), timeout=5))

        def moves():
            moving = grab(video)
            time.sleep(0.5)
            return changed_share(moving, grab(video)) > 0.004
        # Leaving full screen resizes the video output: give it a moment to go on.
        self.assertTrue(wait_for(moves, timeout=6, step=0), "the picture does not move while playing")
        key(window, "space")
        time.sleep(0.5)
        still = grab(video)
        time.sleep(1.0)
        self.assertLess(changed_share(still, grab(video)), 0.001, "the picture still moves after the second Space")

        # Stopped, the video output is switched off: the standing picture must still come
        # back whenever the area is drawn anew, in full screen and back in the window.
        time.sleep(1.0)
        key(window, "Return")
        self.assertTrue(wait_for(lambda: geometry(window) == (0, 0, screen_w, screen_h), timeout=5))
        middle = (screen_w // 2 - 150, screen_h // 2 - 100, 300, 200)
        self.assertTrue(wait_for(lambda: distinct_colours(grab(middle)) > 8, timeout=5),
                        "the stopped picture is black in full screen")
        run("import", "-window", "root", os.path.join(BUILD, "program-stopped-fullscreen.png"), check=False)
        key(window, "Escape")
        self.assertTrue(wait_for(lambda: geometry(window)[2:] == (467, 385), timeout=5))
        self.assertTrue(wait_for(lambda: distinct_colours(grab(video)) > 8, timeout=5),
                        "the stopped picture is black back in the window")


if __name__ == "__main__":
    result = unittest.main(exit=False, verbosity=2).result
    failed = len(result.failures) + len(result.errors)
    print(f"{result.testsRun - failed} passed, {failed} failed")
    sys.exit(1 if failed else 0)
