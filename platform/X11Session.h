#pragma once
// The program's windows are X11 windows: the media library draws video only into
// an X11 window, and a toolkit on Wayland hands it none. So the program always runs
// on X11, through XWayland on a Wayland session.

// Makes the toolkit use X11 whatever the session asks for (before the application
// object exists). False, after one line on stderr, when no X display can be reached.
bool UseX11Session();

// A window manager runs on the display (it announces itself on the root window):
// window states are then its business, not plain geometry. Needs the application object.
bool WindowManagerRunning();
