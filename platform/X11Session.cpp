#include "platform/X11Session.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <memory>

bool UseX11Session()
{
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  // The toolkit aborts when its platform cannot start: ask the display first.
  // A reached display keeps this connection until the process ends: as a bare server's
  // only client, closing it would reset the server just as the toolkit connects.
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool reached = xcb_connection_has_error(connection) == 0;
  if (!reached) {
    xcb_disconnect(connection);
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr, "ZadiZAPlayer needs an X server or XWayland: cannot open the X display \"%s\"\n",
                 display ? display : "");
  }
  return reached;
}

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
  const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 1, static_cast<uint16_t>(strlen(name)), name);
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(xcb_intern_atom_reply(connection, cookie, nullptr),
                                                                   &free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The window that `window`'s _NET_SUPPORTING_WM_CHECK names, or none.
xcb_window_t CheckWindow(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t check)
{
  const auto cookie = xcb_get_property(connection, 0, window, check, XCB_ATOM_WINDOW, 0, 1);
  std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(xcb_get_property_reply(connection, cookie, nullptr),
                                                                    &free);
  if (!reply || reply->type != XCB_ATOM_WINDOW || xcb_get_property_value_length(reply.get()) < 4)
    return XCB_WINDOW_NONE;
  return *static_cast<xcb_window_t*>(xcb_get_property_value(reply.get()));
}

}  // namespace

xcb_connection_t* ToolkitX11Connection()
{
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

const xcb_screen_t* ToolkitX11Screen(xcb_connection_t* connection)
{
  return xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
}

bool WindowManagerRunning()
{
  xcb_connection_t* connection = ToolkitX11Connection();
  if (!connection)
    return false;
  const xcb_window_t root = ToolkitX11Screen(connection)->root;
  const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
  if (check == XCB_ATOM_NONE)
    return false;
  // A manager that left may leave the root's entry behind: its window must name itself.
  const xcb_window_t announced = CheckWindow(connection, root, check);
  return announced != XCB_WINDOW_NONE && CheckWindow(connection, announced, check) == announced;
}
