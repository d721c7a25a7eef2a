#!/usr/bin/env python3
"""The skinned caption and frame of the main window on the real screen: pixels
from the skin, the close button where the skin puts it, hover, and a click that
acts on the release over the same button only; texts without a contour the skin
does not ask for, the program's icon, the frame on all four sides while a clip
plays, the system menu, and a caption click that never starts a move."""
import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_harness as pt  # noqa: E402

WINDOW = (286, 134, 467, 385)  # the designed place and size
FRAME, CAPTION = 3, 21
STATIONS = f"{pt.BUILD}/demo.mp4\nDemo\nClip\n"


def blackbox_globals(wanted="GLOBALINFO"):
    """The values of a section (GLOBALINFO unless named) of the BlackBox skin beside the program."""
    values, section = {}, None
    with open(os.path.join(pt.BUILD, "Skins", "BlackBox", "Options.dat")) as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                section = line
            elif section == f"[{wanted}]" and "=" in line:
                key, _, value = line.partition("=")
                values[key] = value
    return values


def close_button():
    """The close button's screen rectangle as the skin lays it out: right to left
    from BIRIGHT, one frame of "BICONCLOSE" wide, placed by BIVALIGN and BITOP."""
    g = blackbox_globals()
    left, top, right, bottom, frames = (int(v) for v in g["BICONCLOSE"][1:].split()[:5])
    width, height = (right - left) // frames, bottom - top
    x = WINDOW[2] - int(g["BIRIGHT"]) - FRAME - width
    centre = CAPTION // 2 + FRAME // 2
    y = FRAME + int(g["BITOP"]) if int(g["BIVALIGN"]) == 1 else centre - height // 2
    return (WINDOW[0] + x, WINDOW[1] + y, width, height)


def middle(area):
    return area[0] + area[2] // 2, area[1] + area[3] // 2


def skin_rgb(value):
    """A skin colour (0x00BBGGRR) as an RGB triple."""
    value = int(value)
    return value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF


def share_of(pixels, colour):
    return sum(1 for p in pixels if p == colour) / max(1, len(pixels))


def near_black(pixels):
    """Pixels darker than any face of the skin: what a black text contour leaves."""
    return sum(1 for p in pixels if max(p) < 16)


def frame_sides(colour):
    """Share of each frame side in `colour`."""
    x, y, w, h = WINDOW
    sides = {"top": (x, y, w, FRAME), "left": (x, y, FRAME, h), "right": (x + w - FRAME, y, FRAME, h),
             "bottom": (x, y + h - FRAME, w, FRAME)}
    return {name: share_of(pt.grab(side), colour) for name, side in sides.items()}


def drag(x, y):
    """Presses at (x, y), moves the mouse by (50, 40) in five steps and releases."""
    pt.run("xdotool", "mousemove", str(x), str(y), "mousedown", "1")
    # A window manager takes the move over from where the pointer is when it gets
    # the request: give it that moment, as a hand holding the button does.
    time.sleep(0.3)
    for step in range(1, 6):
        pt.run("xdotool", "mousemove", str(x + 10 * step), str(y + 8 * step))
        time.sleep(0.05)
    pt.run("xdotool", "mouseup", "1")


def wm_running():
    return "window id" in pt.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False)


class CaptionTest(unittest.TestCase):
    def start(self, skins=True):
        program = pt.Program(STATIONS, skins=skins)
        self.addCleanup(program.stop)
        window = pt.wait_for(lambda: pt.find_window(pt.CAPTION))
        self.assertIsNotNone(window, "the main window did not appear; " + program.diagnosis())
        self.assertTrue(pt.wait_for(lambda: pt.viewable(window)), "the main window was never shown")
        pt.run("xdotool", "mousemove", "600", "700")  # away from the caption
        time.sleep(1.5)
        return program, window

    def test_caption_and_frame_come_from_the_skin(self):
        caption = (WINDOW[0], WINDOW[1], WINDOW[2], FRAME + CAPTION)
        frame = (WINDOW[0], WINDOW[1] + 100, FRAME, 200)
        program, _ = self.start(skins=True)
        skinned = pt.grab(caption), pt.grab(frame)
        program.stop()
        program, _ = self.start(skins=False)
        plain = pt.grab(caption), pt.grab(frame)
        self.assertGreater(pt.changed_share(skinned[0], plain[0]), 0.05, "the caption looks as without a skin")
        self.assertNotEqual(skinned[1], plain[1], "the frame looks as without a skin")

    def test_caption_follows_the_activation(self):
        _, window = self.start()
        caption = (WINDOW[0], WINDOW[1], WINDOW[2], FRAME + CAPTION)
        pt.run("xdotool", "windowfocus", "--sync", window, check=False)
        time.sleep(0.5)
        active = pt.grab(caption)
        other = subprocess.Popen(["xmessage", "-geometry", "+0+600", "other window"])
        self.addCleanup(other.kill)
        helper = pt.wait_for(lambda: pt.find_window("^xmessage$"))
        self.assertIsNotNone(helper, "no second window to activate")
        pt.wait_for(lambda: pt.viewable(helper))
        pt.run("xdotool", "windowfocus", "--sync", helper, check=False)
        time.sleep(0.7)
        inactive = pt.grab(caption)
        self.assertGreater(pt.changed_share(active, inactive), 0.02,
                           "the caption did not change when the window lost the focus")
        colour = pt.grab((WINDOW[0] + 100, WINDOW[1], 1, 1))[0]
        for side, share in frame_sides(colour).items():
            self.assertGreater(share, 0.95, f"the inactive frame's {side} side is not in the frame colour")
        pt.run("xdotool", "windowfocus", "--sync", window, check=False)
        time.sleep(0.7)
        self.assertEqual(pt.grab(caption), active, "the active caption did not come back")

    def test_close_button_hovers_and_closes_on_release_over_it(self):
        program, window = self.start()
        button = close_button()
        x, y = middle(button)
        normal = pt.grab(button)
        pt.run("xdotool", "mousemove", str(x), str(y))
        time.sleep(0.5)
        self.assertGreater(pt.changed_share(normal, pt.grab(button)), 0.2, "hovering did not change the button")

        # A press moved off the button before the release does nothing.
        pt.run("xdotool", "mousedown", "1")
        time.sleep(0.3)
        pt.run("xdotool", "mousemove", str(x - 200), str(y + 150))
        time.sleep(0.3)
        pt.run("xdotool", "mouseup", "1")
        time.sleep(1.0)
        self.assertIsNone(program.process.poll(), "a press moved off the close button closed the window")
        self.assertTrue(pt.viewable(window))
        self.assertEqual(pt.geometry(window)[:2], WINDOW[:2], "the press moved the window")

        pt.run("xdotool", "mousemove", str(x), str(y))
        time.sleep(0.3)
        pt.run("xdotool", "mousedown", "1")
        time.sleep(0.5)
        self.assertIsNone(program.process.poll(), "the window closed on the press")
        pt.run("xdotool", "mouseup", "1")
        self.assertTrue(pt.wait_for(lambda: program.process.poll() is not None, timeout=10),
                        "a click on the close button did not close the window")

    def test_texts_icon_and_frame_before_and_while_playing(self):
        program, window = self.start()
        icon = (WINDOW[0] + FRAME + int(blackbox_globals()["BILEFT"]), WINDOW[1] + CAPTION // 2 + FRAME // 2 - 8, 16, 16)
        texts = {"caption": (icon[0] + 20, WINDOW[1] + FRAME + 2, 280, CAPTION - 4),
                 ">": (WINDOW[0] + 3 + 352 + 12, WINDOW[1] + 24 + 296 + 8 + 12, 25, 25)}
        for name, place in texts.items():
            self.assertEqual(near_black(pt.grab(place)), 0, f"the {name} text has a black contour")
        # The icon's blue play triangle and rim (#3d9bff) in the caption's icon slot.
        blue = sum(1 for r, g, b in pt.grab(icon) if abs(r - 0x3d) + abs(g - 0x9b) + abs(b - 0xff) < 90)
        self.assertGreater(blue, 10, "no program icon in the caption")
        icons = pt.run("xprop", "-id", window, "_NET_WM_ICON", check=False)
        self.assertIn("Icon (32 x 32)", icons, "no icon for the window manager and the task bar")

        colour = pt.grab((WINDOW[0] + 100, WINDOW[1], 1, 1))[0]
        for side, share in frame_sides(colour).items():
            self.assertGreater(share, 0.95, f"before playing the frame's {side} side is not in the frame colour")
        video = (WINDOW[0] + 3, WINDOW[1] + 24, 461, 280)
        still = pt.grab(video)
        pt.key(window, "space")
        self.assertTrue(pt.wait_for(lambda: pt.changed_share(still, pt.grab(video)) > 0.3, timeout=15),
                        "the clip did not start; " + program.diagnosis())
        time.sleep(1.0)
        for side, share in frame_sides(colour).items():
            self.assertGreater(share, 0.95, f"while playing the frame's {side} side is not in the frame colour")

    def test_system_menu_opens_skinned_and_closes_the_window(self):
        program, window = self.start()
        menu_colour = skin_rgb(blackbox_globals("MENUITEM")["COLOR"])
        x, y = WINDOW[0] + 150, WINDOW[1] + FRAME + CAPTION // 2
        below = (x + 4, y + 4, 60, 30)
        closed = pt.grab(below)
        pt.run("xdotool", "mousemove", str(x), str(y), "click", "3")
        self.assertTrue(pt.wait_for(lambda: share_of(pt.grab(below), menu_colour) > 0.3, timeout=5),
                        "no skinned system menu after a right click on the caption")
        pt.run("xdotool", "key", "Escape")
        self.assertTrue(pt.wait_for(lambda: pt.grab(below) == closed, timeout=5), "Escape did not close the menu")

        # Alt+Space and the first entry, move: the arrow keys move the window until Enter.
        def open_with_keys(origin):
            under_icon = (origin[0] + FRAME + 4, origin[1] + FRAME + CAPTION + 4, 60, 30)
            pt.run("xdotool", "windowfocus", "--sync", window, check=False)
            pt.run("xdotool", "key", "alt+space")
            self.assertTrue(pt.wait_for(lambda: share_of(pt.grab(under_icon), menu_colour) > 0.3, timeout=5),
                            "no system menu on Alt+Space")
        open_with_keys(WINDOW)
        pt.run("xdotool", "key", "Down", "Return", "Right", "Right", "Down", "Return")
        moved = (WINDOW[0] + 16, WINDOW[1] + 8)
        self.assertTrue(pt.wait_for(lambda: pt.geometry(window)[:2] == moved, timeout=5),
                        f"the window is at {pt.geometry(window)[:2]} after moving it with the keys")
        open_with_keys(moved)
        pt.run("xdotool", "key", "Up", "Return")  # the last entry: close
        self.assertTrue(pt.wait_for(lambda: program.process.poll() is not None, timeout=10),
                        "choosing close in the system menu did not close the window")

    def test_a_caption_click_never_starts_a_move_under_a_window_manager(self):
        manager = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        # The screen outlives the test: no window manager may seem to stay on it.
        self.addCleanup(pt.run, "xprop", "-root", "-remove", "_NET_SUPPORTING_WM_CHECK", check=False)
        self.addCleanup(manager.wait)
        self.addCleanup(manager.terminate)
        self.assertTrue(pt.wait_for(wm_running, timeout=10), "openbox did not start")
        _, window = self.start()
        before = pt.geometry(window)[:2]
        x, y = before[0] + 150, before[1] + FRAME + CAPTION // 2
        pt.run("xdotool", "mousemove", str(x), str(y))
        time.sleep(0.5)
        pt.run("xdotool", "click", "1")  # press and release together
        for step in range(1, 6):
            time.sleep(0.3)
            pt.run("xdotool", "mousemove", str(x + 20 * step), str(y + 15 * step))
        time.sleep(0.5)
        self.assertEqual(pt.geometry(window)[:2], before, "the window followed the mouse after a click")

        drag(x, y)  # a press held while the mouse moves still moves it
        self.assertTrue(pt.wait_for(lambda: pt.geometry(window)[:2] == (before[0] + 50, before[1] + 40), timeout=3),
                        f"window at {pt.geometry(window)[:2]} after dragging its caption under openbox")

    def test_dragging_the_caption_moves_the_window(self):
        _, window = self.start()
        drag(WINDOW[0] + 150, WINDOW[1] + FRAME + CAPTION // 2)
        self.assertTrue(pt.wait_for(lambda: pt.geometry(window)[:2] == (WINDOW[0] + 50, WINDOW[1] + 40), timeout=3),
                        f"window at {pt.geometry(window)[:2]} after dragging its caption")


if __name__ == "__main__":
    result = unittest.main(exit=False, verbosity=2).result
    failed = len(result.failures) + len(result.errors)
    print(f"{result.testsRun - failed} passed, {failed} failed")
    sys.exit(1 if failed else 0)
