#pragma once
// The program's windows are X11 windows: the media library draws video only into
// an X11 window, and a toolkit on Wayland hands it none. So the program always runs
// on X11, through XWayland on a Wayland session.

// Makes the toolkit use X11 whatever the session asks for (before the application
// object exists). False, after one line on stderr, when no X display can be reached.
bool UseX11Session();

struct xcb_connection_t;
struct xcb_screen_t;

// The toolkit's own connection to the X server and its first screen; null when the
// application object does not exist or does not run on X11.
xcb_connection_t* ToolkitX11Connection();
const xcb_screen_t* ToolkitX11Screen(xcb_connection_t* connection);

// A window manager runs on the display (it announces itself on the root window):
// window states are then its business, not plain geometry. Needs the application object.
bool WindowManagerRunning();
