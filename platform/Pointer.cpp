/*
 * Reads the left button's state straight from the X server over the toolkit's own xcb connection,
 * so a press or release still waiting in Qt's queue is already seen; without an X11 connection or
 * without a reply, Qt's last known button state answers.
 */
#include "platform/Pointer.h"

#include <QGuiApplication>
#include <xcb/xcb.h>

#include <cstdlib>

#include "platform/X11Session.h"

bool LeftButtonHeld()
{
  xcb_connection_t* connection = ToolkitX11Connection();
  if (!connection)
    return QGuiApplication::mouseButtons() & Qt::LeftButton;
  const xcb_screen_t* screen = ToolkitX11Screen(connection);
  xcb_query_pointer_reply_t* reply =
      xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr);
  if (!reply)
    return QGuiApplication::mouseButtons() & Qt::LeftButton;
  const bool held = reply->mask & XCB_BUTTON_MASK_1;
  std::free(reply);
  return held;
}
